// tavrin-tool new, import and wizard: whole projects made from the command
// line, the sample scripts, and the slideshow recipe end to end.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/cast/memberdata.h"
#include "engine/render/tavengine.h"
#include "engine/score/framedata.h"
#include "studio/studio_fixture.h"
#include "tools/project_file.h"
#include "tools/tool_run.h"

namespace {

namespace fs = std::filesystem;
using tool_test::tool;
using tool_test::ToolResult;

// The sample wizard scripts are found by walking up two folders from the test data folder into
// resources/scripts; the snow, edge and slideshow tests run them from here.
const fs::path kScripts = fs::path(TAVRIN_TEST_DATA) / ".." / ".." / "resources" / "scripts";

// Each test runs the tool in a scratch folder of its own, named after the test, so no file carries
// over from one test to the next.
class WizardCommands : public testing::Test {
protected:
  void SetUp() override {
    m_dir = studio_test::scratchDir(std::string("tool-") +
                                    testing::UnitTest::GetInstance()->current_test_info()->name());
  }
  // Removes the whole scratch folder, with every project, picture and frame the test wrote.
  void TearDown() override { fs::remove_all(m_dir); }

  std::string path(const std::string& name) const { return (fs::path(m_dir) / name).string(); }
  // Because this ASSERT sits in a helper, a failure returns only from the helper; the test itself
  // goes on, with the tool's error text in the message.
  void expectOk(const ToolResult& run) { ASSERT_EQ(run.code, 0) << run.err; }
  // Both steps must succeed; some tests load a second file into the same engine, and the checks
  // after that see the second file's settings.
  void load(const std::string& file, CTavEngine& engine) {
    tool::ContainerFile container;
    std::string error;
    ASSERT_TRUE(tool::openContainerFile(file, container, error)) << error;
    ASSERT_TRUE(tool::loadContainer(container, engine, error)) << error;
  }
  // A project with pictures of the given sizes in slots 0 onwards.
  std::string projectWithPictures(const std::vector<std::pair<int, int>>& sizes) {
    // The project always has this name, so the helper works once per test: a second new would find
    // the file and end with code 1.
    const std::string project = path("project.nap");
    expectOk(tool({"new", project}));
    std::vector<std::string> words{"import", project};
    // All pictures go to one import call, in index order, so their sizes land in the cast in the
    // order given.
    for (std::size_t i = 0; i < sizes.size(); ++i) {
      const std::string picture = path(std::to_string(i) + ".bmp");
      studio_test::writeFile(picture,
                             studio_test::solidBmp(sizes[i].first, sizes[i].second, 0x808080));
      words.push_back(picture);
    }
    expectOk(tool(words));
    return project;
  }
  // Stored cells of a track, in frame order.
  static std::vector<itemdata> storedCells(const CTavEngine& engine, int track) {
    std::vector<itemdata> cells;
    // Frames run from 0 up to and including the track's last used frame.
    for (int frame = 0; frame <= int(engine.score->GetUsedFrame(track)); ++frame) {
      const itemdata cell = engine.score->Get(track, frame);
      // Only cells holding a member or group that were written as keys count; in-between cells
      // marked interpolated are left out, so each wizard point appears once.
      if ((cell.member || cell.group) && !cell.interpolated) cells.push_back(cell);
    }
    return cells;
  }

  std::string m_dir;
};

TEST_F(WizardCommands, NewWritesTheSettingsAndRefusesWhatTheDialogWouldDrop) {
  const std::string plain = path("plain.nap");
  expectOk(tool({"new", plain}));
  CTavEngine engine;
  load(plain, engine);
  // A default-constructed ProjectSettings gives the values new must write when no option is given.
  const ProjectSettings defaults;
  EXPECT_EQ(std::tuple(engine.settings->width, engine.settings->height, engine.settings->length,
                       engine.settings->speed, engine.settings->backColor),
            std::tuple(defaults.width, defaults.height, defaults.length, defaults.speed,
                       defaults.backColor));

  const std::string set = path("set.nap");
  expectOk(tool({"new", set, "--size", "1600x240", "--length", "10000", "--speed", "10",
                 "--background-colour", "#1A2B3C"}));
  load(set, engine);
  EXPECT_EQ(std::tuple(engine.settings->width, engine.settings->height, engine.settings->length,
                       engine.settings->speed, engine.settings->backColor),
            std::tuple(1600, 240, 10000, 10, 0x3C2B1A));

  // Each entry sits just past a value the run above accepts, or leaves a part out: 1600x240,
  // length 10000 and speed 10 pass, while 319 wide, 1201 high, no height, 999 or 10001 frames,
  // speed 0 or 11 and colours that are not six hex digits fail.
  const std::vector<std::vector<std::string>> refused = {
      {"--size", "319x480"},
      {"--size", "640x1201"},
      {"--size", "640"},
      {"--length", "999"},
      {"--length", "10001"},
      {"--speed", "0"},
      {"--speed", "11"},
      {"--background-colour", "12345"},
      {"--background-colour", "GG0000"},
  };
  for (const auto& option : refused) {
    std::vector<std::string> words{"new", path("refused.nap")};
    words.insert(words.end(), option.begin(), option.end());
    const ToolResult run = tool(words);
    // A refused option gives exit code 2, a single line on the error stream and no project file at
    // all.
    EXPECT_EQ(run.code, 2) << option[0] << " " << option[1];
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_FALSE(fs::exists(path("refused.nap")));
  }
  const auto before = studio_test::readFile(set);
  EXPECT_EQ(tool({"new", set}).code, 1);  // an existing project is never replaced
  EXPECT_EQ(studio_test::readFile(set), before);
}

TEST_F(WizardCommands, ImportFillsEmptySlotsAndNamesUnreadablePictures) {
  const std::string project = path("cast.nap");
  expectOk(tool({"new", project}));
  studio_test::writeFile(path("a.bmp"), studio_test::solidBmp(6, 4, 0xFF0000));
  studio_test::writeFile(path("b.PNG"), studio_test::solidPng(5, 3, 0x00FF00));
  studio_test::writeFile(path("broken.png"), {0x89, 'P', 'N', 'G', 1, 2, 3});
  studio_test::writeFile(path("c.bmp"), studio_test::solidBmp(2, 9, 0x0000FF));
  // Slot 3 is filled first so that the next import meets a taken slot.
  expectOk(tool({"import", project, path("a.bmp"), "--slot", "3"}));

  // Slot 3 is taken: b goes to 4, the broken picture is skipped, c to 5.
  const ToolResult run = tool({"import", project, path("b.PNG"), path("broken.png"),
                               path("missing.jpg"), path("c.bmp"), "--slot", "2"});
  // One bad file ends the run with code 1, yet the good files are still saved, and each bad file
  // is named in the error text.
  EXPECT_EQ(run.code, 1);
  EXPECT_NE(run.err.find("broken.png"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("missing.jpg"), std::string::npos) << run.err;
  CTavEngine engine;
  load(project, engine);
  // Starting at slot 2, b takes 2, the taken slot 3 keeps a, and c takes 4; neither the broken nor
  // the missing file uses a slot, so 5 and 0 stay empty with size 0x0.
  const std::pair<int, CSize> slots[] = {
      {2, CSize(5, 3)}, {3, CSize(6, 4)}, {4, CSize(2, 9)}, {5, CSize(0, 0)}, {0, CSize(0, 0)}};
  for (auto [slot, size] : slots) EXPECT_EQ(engine.cast->GetMemberSize(slot), size) << slot;

  // A start slot of 100 is refused as a bad option with code 2; a project that does not exist
  // fails with code 1.
  EXPECT_EQ(tool({"import", project, path("a.bmp"), "--slot", "100"}).code, 2);
  EXPECT_EQ(tool({"import", path("nothing.nap"), path("a.bmp")}).code, 1);
}

TEST_F(WizardCommands, ImportSortsFilesByContentAndFitsPicturesToTheStage) {
  const std::string project = path("sorted.nap");
  expectOk(tool({"new", project, "--size", "640x480"}));
  // Names that say nothing: the content decides.
  studio_test::writeFile(path("photo.dat"), studio_test::solidPng(1600, 800, 0x336699));
  fs::copy_file(fs::path(TAVRIN_TEST_DATA) / "tone.mp3", path("tone.mp3"));
  // The same sound is copied under a name with no extension, so only its content can mark it as
  // sound.
  fs::copy_file(fs::path(TAVRIN_TEST_DATA) / "tone.mp3", path("music"));
  studio_test::writeFile(path("notes.txt"), {'h', 'i'});
  const ToolResult run = tool(
      {"import", project, path("tone.mp3"), path("photo.dat"), path("notes.txt"), path("music")});
  // Only the text file is refused; the picture named .dat is taken, so its name never appears in
  // the error text.
  EXPECT_EQ(run.code, 1);
  EXPECT_NE(run.err.find("notes.txt"), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find("photo.dat"), std::string::npos) << run.err;
  CTavEngine engine;
  load(project, engine);
  // On the 640x480 stage the 1600x800 picture is scaled by 0.4 to 640x320, keeping its 2:1 shape.
  EXPECT_EQ(engine.cast->GetMemberSize(0), CSize(640, 320));
  int channels = 0, rate = 0, bits = 0, milliseconds = 0;
  // Sounds have slots apart from pictures: the two copies go to sound slots 0 and 1 in command
  // order, although the picture came between them.
  for (int slot : {0, 1}) {
    // Info returns 1 for a slot holding a sound; the tone must be mono, 22050 Hz, 16 bits and 250
    // ms within 60 ms either way.
    ASSERT_EQ(engine.cast->wave[slot].Info(&channels, &rate, &bits, &milliseconds), 1) << slot;
    EXPECT_EQ(std::make_tuple(channels, rate, bits), std::make_tuple(1, 22050, 16));
    EXPECT_NEAR(milliseconds, 250, 60);
  }
  EXPECT_STREQ(engine.cast->wave[0].GetWavName(), "tone.mp3");
  // There is no third sound: the text file added none.
  EXPECT_EQ(engine.cast->wave[2].Get(), 0);

  // With --keep-size the picture keeps its 1600x800 and takes the next free picture slot, 1.
  expectOk(tool({"import", project, path("photo.dat"), "--keep-size"}));
  CTavEngine kept;
  load(project, kept);
  EXPECT_EQ(kept.cast->GetMemberSize(1), CSize(1600, 800));
}

TEST_F(WizardCommands, WizardAnswersStepsAsTheDialogWouldAndSaves) {
  const std::string project = projectWithPictures({{20, 10}});
  const std::string script = path("place.pst");
  // Answers fill the script's steps in order; a step left without an answer keeps its start value,
  // and the number step starts at 33, which the cell's x shows.
  const std::string text =
      "<MEMBER>(m)[m] <TRACK>(t)[t] <FRAME>(f)[f] <INPUTNUM>(x)[x][d][33]"
      " <TIMELINE>[t][f][m][x][7]";
  studio_test::writeFile(script, std::vector<std::uint8_t>(text.begin(), text.end()));
  struct Case {
    std::vector<std::string> answers;
    int track, frame, x;
  };
  // A member answer of 0 puts member 1 in the cell and a track answer of 7 gives score track 8; 99
  // and 5000 are clamped to track 50 and frame 999, the last of a default 1000-frame project.
  const Case cases[] = {
      {{}, 1, 0, 33},                            // no answers: the start values
      {{"0", "7", "500"}, 8, 500, 33},           // the rest from their start values
      {{"0", "99", "5000", "-4"}, 50, 999, -4},  // clamped: last track, last frame
  };
  for (const Case& c : cases) {
    // Every case writes the same o.nap; the wizard replaces an existing output, unlike new.
    std::vector<std::string> words{"wizard", script, "--project", project, "--out", path("o.nap")};
    for (const std::string& answer : c.answers) words.insert(words.end(), {"--answer", answer});
    expectOk(tool(words));
    CTavEngine engine;
    load(path("o.nap"), engine);
    const itemdata cell = engine.score->Get(c.track, c.frame);
    EXPECT_EQ(cell.member, 1) << c.track;
    EXPECT_EQ(cell.x, c.x) << c.track;
    // The cell's width is the picture's own 20 pixels.
    EXPECT_EQ(cell.width, 20) << c.track;
  }
  const ToolResult missing =
      tool({"wizard", path("none.pst"), "--project", project, "--out", path("x.nap")});
  // A script that does not exist fails with code 1, is named in the error and leaves no output
  // file.
  EXPECT_EQ(missing.code, 1);
  EXPECT_NE(missing.err.find("none"), std::string::npos);
  EXPECT_FALSE(fs::exists(path("x.nap")));
  // An answer that is not a number is refused with code 2.
  EXPECT_EQ(
      tool({"wizard", script, "--project", project, "--out", path("x.nap"), "--answer", "a"}).code,
      2);
}

TEST_F(WizardCommands, SnowFallsFromAboveTheStageToBelowIt) {
  const std::string project = projectWithPictures({{16, 16}});
  // The checks below expect 12 flakes on score tracks 3 to 6, each falling for 40 frames.
  expectOk(tool({"wizard", (kScripts / "雪のように降らせる.pst").string(), "--project", project,
                 "--out", path("snow.nap"), "--answer", "0", "--answer", "2", "--answer", "4",
                 "--answer", "0", "--answer", "12", "--answer", "40"}));
  CTavEngine engine;
  load(path("snow.nap"), engine);
  int flakes = 0;
  for (int track = 1; track <= 50; ++track) {
    // Each flake is stored as three key cells: top, a middle point and bottom.
    const std::vector<itemdata> cells = storedCells(engine, track);
    EXPECT_EQ(cells.size() % 3, 0u) << track;
    EXPECT_TRUE(cells.empty() || (track >= 3 && track <= 6)) << track;  // tracks 2 to 5, 0-based
    for (std::size_t i = 0; i + 2 < cells.size(); i += 3) {
      ++flakes;
      // Positions are picture centres: the 16-pixel flake starts 8 above the stage's top edge and
      // ends 8 below its 480-pixel height.
      EXPECT_EQ(cells[i].y, -8);
      EXPECT_EQ(cells[i + 2].y, 480 + 8);
      EXPECT_EQ(cells[i + 2].frame - cells[i].frame, 40);
      EXPECT_EQ(cells[i].flags, 2);      // curve links...
      EXPECT_EQ(cells[i + 2].flags, 0);  // ...ending at the bottom
    }
  }
  EXPECT_EQ(flakes, 12);
}

TEST_F(WizardCommands, EdgeRunsAroundTheStageWithCurveLinks) {
  const std::string project = projectWithPictures({{40, 20}, {60, 30}});
  expectOk(tool({"wizard", (kScripts / "画面の縁を回る.pst").string(), "--project", project,
                 "--out", path("edge.nap"), "--answer", "1", "--answer", "3", "--answer", "10",
                 "--answer", "80", "--answer", "2"}));
  CTavEngine engine;
  load(path("edge.nap"), engine);
  const std::vector<itemdata> cells = storedCells(engine, 4);
  ASSERT_EQ(cells.size(), 17u);  // eight points a lap, and the way home
  for (std::size_t i = 0; i < cells.size(); ++i) {
    // Key cells are 10 frames apart from frame 10, so the 17th sits at frame 170.
    EXPECT_EQ(cells[i].frame, 10 + 10 * int(i));
    EXPECT_EQ(cells[i].member, 2);
    // Every cell but the last links to the next by a curve.
    EXPECT_EQ(cells[i].flags, i + 1 < cells.size() ? 2 : 0);
    // The 60x30 member's centre stays 30 from the left and right edges and 15 from the top and
    // bottom of the 640x480 stage: hence x of 30, 320 or 610 and y of 15, 240 or 465.
    EXPECT_TRUE(cells[i].x == 30 || cells[i].x == 320 || cells[i].x == 610) << i;
    EXPECT_TRUE(cells[i].y == 15 || cells[i].y == 240 || cells[i].y == 465) << i;
  }
  // The lap heads right along the top and then down the right side; the last cell is back at the
  // top-left corner.
  EXPECT_EQ(std::tuple(cells[2].x, cells[2].y), std::tuple(610, 15));
  EXPECT_EQ(std::tuple(cells[4].x, cells[4].y), std::tuple(610, 465));
  EXPECT_EQ(std::tuple(cells[16].x, cells[16].y), std::tuple(30, 15));
}

// The README's recipe: new, import, wizard with the slideshow; each picture
// then fills the stage in turn, fitted and centred.
TEST_F(WizardCommands, SlideshowRecipeShowsEachPictureInTurn) {
  const std::string show = path("写真.nap");
  expectOk(tool({"new", show, "--size", "320x240", "--length", "1000"}));
  const std::uint32_t colours[] = {0xFF0000, 0x00FF00, 0x0000FF};
  std::vector<std::string> import{"import", show};
  for (int i = 0; i < 3; ++i) {
    import.push_back(path("photo" + std::to_string(i) + ".png"));
    // Wide, tall and stage-shaped pictures.
    const std::pair<int, int> size[] = {{64, 32}, {30, 60}, {40, 30}};
    // On the 320x240 stage fitting scales 64x32 by 5 to 320x160, 30x60 by 4 to 120x240, and 40x30
    // by 8 to the full stage.
    studio_test::writeFile(import.back(),
                           studio_test::solidPng(size[i].first, size[i].second, colours[i]));
  }
  expectOk(tool(import));
  // The wizard writes its result over the very project it reads.
  expectOk(tool({"wizard", (kScripts / "スライドショー.pst").string(), "--project", show, "--out",
                 show, "--answer", "0", "--answer", "3", "--answer", "0", "--answer", "99999"}));

  // 90 frames shown, 30 changing: picture k holds from 120 k to 120 k + 89.
  for (int slide = 0; slide < 8; ++slide) {
    const std::string frame = path("frame" + std::to_string(slide) + ".bmp");
    // Frame 120 k + 45 is the middle of slide k's held frames; slides cycle through the three
    // pictures, so slide 7 shows picture 1 again.
    expectOk(tool({"render", show, "--frame", std::to_string(120 * slide + 45), "--out", frame}));
    const HBITMAP picture = memberdata::BMPRead(studio_test::readFile(frame).data(),
                                                studio_test::readFile(frame).size(), 0)
                                .source;
    ASSERT_NE(picture, nullptr);
    auto pixel = [&](int x, int y) {
      // The pixel's bytes are blue, green, red, so they are put back together as 0xRRGGBB to
      // compare with the colours.
      const BYTE* p = picture->row(y) + x * picture->bitsPerPixel() / 8;
      return std::uint32_t(p[2]) << 16 | std::uint32_t(p[1]) << 8 | p[0];
    };
    const std::uint32_t expected = colours[slide % 3];
    EXPECT_EQ(pixel(160, 120), expected) << slide;
    // Fitted: the wide one fills the width only, the tall one the height only.
    EXPECT_EQ(pixel(2, 120) == expected, slide % 3 != 1) << slide;
    // The tall picture, 120 wide from x 100, leaves x 2 uncovered; the wide one, 160 high from y
    // 40, leaves y 2 uncovered.
    EXPECT_EQ(pixel(160, 2) == expected, slide % 3 != 0) << slide;
    DeleteObject(picture);
  }
  // Half-way through a change both pictures are mixed.
  const std::string middle = path("middle.bmp");
  // Frame 105 lies halfway through the first change, frames 90 to 119, from red to green.
  expectOk(tool({"render", show, "--frame", "105", "--out", middle}));
  const HBITMAP mixed = memberdata::BMPRead(studio_test::readFile(middle).data(),
                                            studio_test::readFile(middle).size(), 0)
                            .source;
  ASSERT_NE(mixed, nullptr);
  const BYTE* centre = mixed->row(120) + 160 * mixed->bitsPerPixel() / 8;
  EXPECT_GT(centre[2], 40);  // red going
  EXPECT_GT(centre[1], 40);  // green coming
  DeleteObject(mixed);
}

// More pictures than the project holds: the command line says how many fit
// and how long the project must be; --yes agrees to lengthen it.
TEST_F(WizardCommands, SlideshowThatDoesNotFitSaysSoAndLengthensWhenAgreed) {
  // Sixteen stage-shaped pictures in a project of the default 1000 frames.
  const std::string project = projectWithPictures(std::vector<std::pair<int, int>>(16, {40, 30}));
  const std::vector<std::string> words{"wizard",    (kScripts / "スライドショー.pst").string(),
                                       "--project", project,
                                       "--answer",  "0",
                                       "--answer",  "16",
                                       "--answer",  "0",
                                       "--answer",  "99999"};
  auto refused = words;
  refused.insert(refused.end(), {"--out", path("refused.nap")});
  const ToolResult no = tool(refused);
  // Without --yes the run still succeeds: it reports on the error stream and saves the project at
  // its old length.
  expectOk(no);
  EXPECT_NE(no.err.find("メンバー 16 個のうち、置けるのは 9 個です。"), std::string::npos)
      << no.err;
  // Sixteen slides need 15 × 120 + 90 = 1890 frames: each earlier slide takes 120 frames and the
  // last only its 90 held ones.
  EXPECT_NE(no.err.find("1890 フレーム必要です"), std::string::npos) << no.err;
  CTavEngine engine;
  load(path("refused.nap"), engine);
  EXPECT_EQ(engine.settings->length, 1000);

  auto agreed = words;
  agreed.insert(agreed.end(), {"--out", path("agreed.nap"), "--yes"});
  expectOk(tool(agreed));
  load(path("agreed.nap"), engine);
  // Agreeing sets the length to exactly that figure, and the 16th picture shows at frame 1845, the
  // middle of slide 15.
  EXPECT_EQ(engine.settings->length, 1890);
  EXPECT_EQ(engine.score->Get(1, 15 * 120 + 45).member, 16);
}

}  // namespace
