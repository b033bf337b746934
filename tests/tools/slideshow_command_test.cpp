// tavrin-tool slideshow: a whole show from pictures and folders in one go.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/cast/memberdata.h"
#include "engine/render/tavengine.h"
#include "engine/score/framedata.h"
#include "engine/score/labeldata.h"
#include "platform/wave_fixture.h"
#include "studio/studio_fixture.h"
#include "tools/picture_failure_words.h"
#include "tools/picture_list.h"
#include "tools/project_file.h"
#include "tools/tool_run.h"

namespace {

namespace fs = std::filesystem;
using tool_test::tool;

// Each test gets its own scratch folder. photo writes a 16 x 12 single-colour PNG, creating its
// folders, and the colour then identifies that picture among the cast members the tool makes.
class SlideshowCommand : public testing::Test {
protected:
  void SetUp() override {
    m_dir = studio_test::scratchDir(std::string("slideshow-tool-") +
                                    testing::UnitTest::GetInstance()->current_test_info()->name());
  }
  void TearDown() override { fs::remove_all(m_dir); }

  std::string path(const std::string& name) const { return (fs::path(m_dir) / name).string(); }
  // A small picture whose colour tells which one it is.
  std::string photo(const std::string& name, std::uint32_t rgb) {
    fs::create_directories(fs::path(path(name)).parent_path());
    studio_test::writeFile(path(name), studio_test::solidPng(16, 12, rgb));
    return path(name);
  }
  // Opening detects the kind of container and loading fills the engine; a failing ASSERT returns
  // only from this helper.
  void load(const std::string& file, CTavEngine& engine) {
    tool::ContainerFile container;
    std::string error;
    ASSERT_TRUE(tool::openContainerFile(file, container, error)) << error;
    ASSERT_TRUE(tool::loadContainer(container, engine, error)) << error;
  }
  // The colour of each member in cast order.
  static std::vector<std::uint32_t> memberColours(const CTavEngine& engine) {
    std::vector<std::uint32_t> colours;
    for (int slot = 0; slot < memberdata::kSlots; ++slot) {
      const HBITMAP picture = engine.cast->GetMember(slot);
      if (!picture) break;
      const BYTE* p = picture->row(0);
      colours.push_back(std::uint32_t(p[2]) << 16 | std::uint32_t(p[1]) << 8 | p[0]);
    }
    return colours;
  }

  std::string m_dir;
};

// Expected order: a.png and b.png by name, then the subfolder's inner.PNG, then extra.png, which
// was given after the folder. notes.txt holds no picture and is left out.
TEST_F(SlideshowCommand, FoldersAreWalkedInNameOrderAndEveryPictureIsPlaced) {
  photo("photos/b.png", 0x00FF00);
  photo("photos/a.png", 0xFF0000);
  photo("photos/c/inner.PNG", 0x0000FF);
  studio_test::writeFile(path("photos/notes.txt"), {'x'});
  photo("extra.png", 0x808080);
  const std::string show = path("show.nap");
  const auto run = tool({"slideshow", path("photos"), path("extra.png"), "--out", show, "--size",
                         "320x240", "--seconds", "2", "--change-seconds", "0.5"});
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_NE(run.out.find("4 pictures"), std::string::npos) << run.out;

  CTavEngine engine;
  load(show, engine);
  EXPECT_EQ(memberColours(engine),
            (std::vector<std::uint32_t>{0xFF0000, 0x00FF00, 0x0000FF, 0x808080}));
  // Every cell is centred on the stage (160, 120) and stretched to its full 320 x 240.
  EXPECT_EQ(std::pair(engine.settings->width, engine.settings->height), std::pair(320, 240));
  // 2 s are 61 frames at speed 1; each picture holds from its period's start.
  for (int i = 0; i < 4; ++i) {
    // Picture i starts at frame 61 * i, so the fourth starts at 183; the last used frame on track
    // 0 is 4 * 61 - 1 = 243.
    const itemdata cell = engine.score->Get(1, 61 * i);
    EXPECT_EQ(std::tuple(cell.member, cell.x, cell.y, cell.width, cell.height),
              std::tuple(i + 1, 160, 120, 320, 240));
  }
  EXPECT_EQ(engine.score->GetUsedFrame(0), 4 * 61 - 1);
  // A project already there is kept.
  EXPECT_EQ(tool({"slideshow", path("extra.png"), "--out", show}).code, 1);
}

// The 101 names run from 1000 to 1100, so name order and number order agree. The limit is checked
// before anything is written: exit code 2 and no output file.
TEST_F(SlideshowCommand, MoreThanAHundredPicturesAreRefusedSayingHowManyFit) {
  for (int i = 0; i < 101; ++i) photo("many/" + std::to_string(1000 + i) + ".png", 0x102030);
  const auto run = tool({"slideshow", path("many"), "--out", path("many.scr")});
  EXPECT_EQ(run.code, 2);
  EXPECT_NE(run.err.find("101 pictures were given, but only 100 fit"), std::string::npos)
      << run.err;
  EXPECT_FALSE(fs::exists(path("many.scr")));
}

// Seed 7 twice must give the same order and seed 8 a different one. Sorting shows that shuffling
// only reorders the eight members, which differ in their red byte, 0x10 to 0x80.
TEST_F(SlideshowCommand, AShuffleWithASeedGivesTheSameOrderEachTime) {
  std::vector<std::string> words{"slideshow"};
  for (int i = 0; i < 8; ++i)
    words.push_back(photo(std::to_string(i) + ".png", 0x100000u * std::uint32_t(i + 1)));
  std::vector<std::vector<std::uint32_t>> orders;
  for (const char* seed : {"7", "7", "8"}) {
    // The output names shuffled0 to shuffled2 come from the number of orders collected so far.
    const std::string out = path(std::string("shuffled") + std::to_string(orders.size()) + ".nap");
    auto run = words;
    run.insert(run.end(), {"--out", out, "--shuffle", "--seed", seed});
    const auto result = tool(run);
    ASSERT_EQ(result.code, 0) << result.err;
    // The tool prints the seed as --seed N, so a shuffled run can be repeated.
    EXPECT_NE(result.out.find(std::string("--seed ") + seed), std::string::npos);
    CTavEngine engine;
    load(out, engine);
    orders.push_back(memberColours(engine));
  }
  EXPECT_EQ(orders[0], orders[1]);
  EXPECT_NE(orders[0], orders[2]);
  auto sorted = orders[0];
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<std::uint32_t>{0x100000, 0x200000, 0x300000, 0x400000, 0x500000,
                                                0x600000, 0x700000, 0x800000}));
}

TEST_F(SlideshowCommand, AScreenSaverWithMusicStartingAtTheFirstFrame) {
  const std::string music = path("song.wav");
  studio_test::writeFile(music, wavefixture::pcmWave(1, 8000, 8, 800));
  const std::string saver = path("show.scr");
  // The .scr ending makes a screen saver; the same arguments with .nap make a project, and an
  // ending of neither kind is refused.
  const auto run =
      tool({"slideshow", photo("a.png", 0xFF0000), photo("b.png", 0x0000FF), "--out", saver,
            "--music", music, "--effect", "7", "--background-colour", "202020"});
  ASSERT_EQ(run.code, 0) << run.err;
  tool::ContainerFile container;
  std::string error;
  ASSERT_TRUE(tool::openContainerFile(saver, container, error)) << error;
  EXPECT_EQ(container.kind, codec::ContainerKind::ScreenSaver);
  EXPECT_TRUE(fs::status(saver).permissions() != fs::perms::none);
  CTavEngine engine;
  ASSERT_TRUE(tool::loadContainer(container, engine, error)) << error;
  // The music goes into wave slot 0, and the label at frame 0 refers to it as sound 1.
  EXPECT_TRUE(engine.cast->wave[0].Get());
  EXPECT_EQ(engine.score->LabelGet(0).sound, 1);
  EXPECT_EQ(engine.settings->backColor, 0x202020);
  // The change uses the effect asked for.
  const int changeStart = 152 - 30;
  // Expected flags: the straight link kind plus effect 7 shifted into the transition bits, 7 * 256
  // = 1792.
  EXPECT_EQ(engine.score->Get(1, changeStart).flags, kLinkStraight | 7 * 256);
}

// Each of these command lines exits 2 before any picture is read: no --out, an ending of neither
// kind, no pictures, a change as long as the showing time, --seed without --shuffle, text where a
// number belongs, and effect 26. A missing input instead exits 1 and names it.
TEST_F(SlideshowCommand, ArgumentsThatMakeNoShowAreRefused) {
  const std::string a = photo("a.png", 0xFF0000);
  EXPECT_EQ(tool({"slideshow", a}).code, 2);                          // no --out
  EXPECT_EQ(tool({"slideshow", a, "--out", path("x.png")}).code, 2);  // neither kind
  EXPECT_EQ(tool({"slideshow", "--out", path("x.scr")}).code, 2);     // no pictures
  EXPECT_EQ(
      tool({"slideshow", a, "--out", path("x.scr"), "--seconds", "1", "--change-seconds", "1"})
          .code,
      2);
  EXPECT_EQ(tool({"slideshow", a, "--out", path("x.scr"), "--seed", "3"}).code, 2);
  EXPECT_EQ(tool({"slideshow", a, "--out", path("x.scr"), "--seconds", "abc"}).code, 2);
  EXPECT_EQ(tool({"slideshow", a, "--out", path("x.scr"), "--effect", "26"}).code, 2);  // no such
  const auto missing = tool({"slideshow", path("nowhere"), "--out", path("x.scr")});
  EXPECT_EQ(missing.code, 1);
  EXPECT_NE(missing.err.find("nowhere"), std::string::npos);
  EXPECT_FALSE(fs::exists(path("x.scr")));
}

// A PNG short by 20 bytes and five bytes of text each give their own reason. The message is the
// path, a colon and the tool's words for that failure; a good picture alongside does not save the
// run, and nothing is written.
TEST_F(SlideshowCommand, APictureThatCannotBeReadIsNamedWithTheReason) {
  const std::vector<BYTE> png = studio_test::solidPng(16, 12, 0x445566);
  studio_test::writeFile(path("cut.png"), std::vector<BYTE>(png.begin(), png.end() - 20));
  studio_test::writeFile(path("notes.png"), {'n', 'o', 't', 'e', 's'});
  const struct {
    const char* file;
    codec::PictureFailure failure;
  } cases[] = {
      {"cut.png", codec::PictureFailure::Truncated},
      {"notes.png", codec::PictureFailure::UnknownKind},
  };
  const std::string good = photo("good.png", 0xFF0000);
  for (const auto& each : cases) {
    SCOPED_TRACE(each.file);
    const auto run = tool({"slideshow", good, path(each.file), "--out", path("x.scr")});
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.err.find(path(each.file) + ": " + tool::pictureFailureWords(each.failure)),
              std::string::npos)
        << run.err;
    EXPECT_FALSE(fs::exists(path("x.scr")));
  }
}

TEST_F(SlideshowCommand, FoldersGiveTheFilesThatAreFoundToBePictures) {
  const std::string png = photo("mixed/a.txt", 0x123456);  // a picture by its content
  studio_test::writeFile(path("mixed/b.png"), {'n', 'o', 't'});
  studio_test::writeFile(path("mixed/c.bmp"), studio_test::solidBmp(4, 4, 0));
  std::string error;
  EXPECT_EQ(tool::collectPictures({path("mixed")}, error),
            (tool::PictureList{png, path("mixed/c.bmp")}));
  EXPECT_TRUE(error.empty()) << error;
}

}  // namespace
