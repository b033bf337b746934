// tavrin-tool export: a screen saver from a project, with the default or a
// chosen config-screen picture.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/cast/memberdata.h"
#include "engine/codec/container.h"
#include "engine/render/render_fixture.h"
#include "engine/render/tavengine.h"
#include "saver/embed/runtime_image.h"
#include "tools/commands.h"

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty vector.
std::vector<BYTE> readAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class ExportCommand : public testing::Test {
protected:
  void SetUp() override {
    m_dir =
        fs::temp_directory_path() / ("tavrin-export-" + std::to_string(::getpid()) + "-" +
                                     testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears any folder left by an earlier process with the same id and test name.
    fs::remove_all(m_dir);
    fs::create_directories(m_dir);
    // The project holds one 12x8 picture in slot 0, one cell using member 1 on track 2, and speed
    // 4. The speed checks after export depend on this value.
    CTavEngine engine;
    render_test::putMember(*engine.cast, 0, render_test::makePicture(12, 8, 0x00112233));
    render_test::storeCell(*engine.score, 2, render_test::cellOf(1, 0, 60, 40, 12, 8));
    engine.settings->speed = 4;
    // The project file appears only after open and a successful commit.
    SafeSaveFile out((m_dir / "project.nap").string());
    ASSERT_TRUE(out.open());
    ASSERT_TRUE(codec::writeProject(engine, *engine.settings, out.file()));
    ASSERT_TRUE(out.commit());
  }
  void TearDown() override { fs::remove_all(m_dir); }

  int run(std::vector<std::string> words) {
    std::ostringstream out;
    // The error stream is emptied on each call, so m_err holds only the last run's messages.
    m_err.str({});
    return tool::runTool(words, out, m_err);
  }
  std::string path(const char* name) const { return (m_dir / name).string(); }
  // The config picture of an exported file and its project's speed.
  CSize exportedPicture(const std::string& scr, int* speed = nullptr,
                        RuntimeTarget target = RuntimeTarget::Linux) {
    // An exported file is the runtime program followed by the data block. Any step that fails
    // gives an empty size.
    const std::vector<BYTE> bytes = readAll(scr);
    const std::size_t runtime = runtimeImage(target).size();
    if (bytes.size() < runtime) return {};
    CMemFile block(std::vector<BYTE>(bytes.begin() + long(runtime), bytes.end()));
    CTavEngine engine;
    codec::ReadOptions options;
    options.kind = codec::ContainerKind::ScreenSaver;
    if (codec::readContainer(engine, block, options) != codec::ReadOutcome::Loaded) return {};
    if (speed) *speed = engine.settings->speed;
    // readContainer has moved the read position, so the block is rewound before the config picture
    // is read from it.
    block.SeekToBegin();
    memberdata cast;
    if (!codec::readConfigPicture(cast, block) || !cast.GetMember(0)) return {};
    return cast.GetMemberSize(0);
  }

  fs::path m_dir;
  std::ostringstream m_err;
};

TEST_F(ExportCommand, WritesTheProjectWithTheDefaultOrTheChosenPicture) {
  int speed = 0;
  ASSERT_EQ(run({"export", path("project.nap"), "--out", path("plain.scr")}), 0) << m_err.str();
  // Without --config-picture, the default 400x110 picture is stored.
  EXPECT_EQ(exportedPicture(path("plain.scr"), &speed), CSize(400, 110));
  EXPECT_EQ(speed, 4);
  // The exported file must be executable, with mode 0755.
  EXPECT_EQ(fs::status(path("plain.scr")).permissions() & fs::perms::all, fs::perms(0755));

  render_test::Picture picture = render_test::makePicture(20, 10, 0x0000FF00);
  CMemFile bmp;
  memberdata::BMPWrite(&bmp, picture.get(), nullptr, 0);
  // A non-ASCII file name checks that the path reaches the tool intact.
  std::ofstream(path("絵.bmp"), std::ios::binary)
      .write(reinterpret_cast<const char*>(bmp.bytes().data()),
             std::streamsize(bmp.bytes().size()));
  ASSERT_EQ(run({"export", path("project.nap"), "--out", path("chosen.scr"), "--config-picture",
                 path("絵.bmp")}),
            0)
      << m_err.str();
  EXPECT_EQ(exportedPicture(path("chosen.scr")), CSize(20, 10));
}

TEST_F(ExportCommand, ForChoosesTheRuntimeTheFileStartsWith) {
  // Without a Windows runtime in the build there is nothing to compare against.
  if (runtimeImage(RuntimeTarget::Windows).empty())
    GTEST_SKIP() << "built without the Windows runtime";
  for (const RuntimeTarget target : {RuntimeTarget::Windows, RuntimeTarget::Linux}) {
    const std::string name = target == RuntimeTarget::Windows ? "windows" : "linux";
    const std::string out = path((name + ".scr").c_str());
    ASSERT_EQ(run({"export", path("project.nap"), "--out", out, "--for", name}), 0) << m_err.str();
    const std::vector<BYTE> bytes = readAll(out);
    const std::vector<unsigned char>& runtime = runtimeImage(target);
    ASSERT_GT(bytes.size(), runtime.size());
    // The file must begin with the whole runtime image of the chosen system.
    EXPECT_TRUE(std::equal(runtime.begin(), runtime.end(), bytes.begin())) << name;
    int speed = 0;
    EXPECT_EQ(exportedPicture(out, &speed, target), CSize(400, 110)) << name;
    EXPECT_EQ(speed, 4);
  }
  // The two programs are of different systems.
  EXPECT_EQ(runtimeImage(RuntimeTarget::Windows)[0], 'M');
  EXPECT_EQ(runtimeImage(RuntimeTarget::Linux)[1], 'E');
}

// Code 2 is for wrong arguments (no --out, no project, an unknown --for) and code 1 is for files
// that cannot be read or written. In every case old.scr keeps its bytes and the message carries
// the command prefix.
TEST_F(ExportCommand, RefusesBadInputWithoutTouchingTheTarget) {
  std::ofstream(path("old.scr")) << "previous";
  std::ofstream(path("not-a-picture.png")) << "text";
  const struct {
    std::vector<std::string> words;
    int code;
  } cases[] = {
      {{"export", path("project.nap")}, 2},
      {{"export", "--out", path("old.scr")}, 2},
      {{"export", path("missing.nap"), "--out", path("old.scr")}, 1},
      {{"export", path("project.nap"), "--out", path("old.scr"), "--config-picture",
        path("not-a-picture.png")},
       1},
      {{"export", path("project.nap"), "--out", path("old.scr"), "--config-picture",
        path("picture.gif")},
       1},
      {{"export", path("project.nap"), "--out", path("no-such-folder/new.scr")}, 1},
      {{"export", path("project.nap"), "--out", path("old.scr"), "--for", "macos"}, 2},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(run(c.words), c.code) << c.words.back();
    EXPECT_NE(m_err.str().find("tavrin-tool export: "), std::string::npos);
    EXPECT_EQ(readAll(path("old.scr")),
              (std::vector<BYTE>{'p', 'r', 'e', 'v', 'i', 'o', 'u', 's'}));
  }
}

}  // namespace
