// tavrin-tool info, render and resave on projects and screen savers the
// tests write, including a Japanese file name.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/cast/memberdata.h"
#include "engine/codec/container.h"
#include "engine/render/tavengine.h"
#include "engine/score/framedata.h"
#include "tools/tool_run.h"

namespace {

namespace fs = std::filesystem;

using tool_test::tool;
using tool_test::ToolResult;

std::vector<BYTE> readAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class ProjectCommands : public testing::Test {
protected:
  void SetUp() override {
    // The folder name joins the process id and the test's own name, so separate tests and
    // simultaneous runs never share files; TearDown removes the whole folder again.
    m_dir =
        fs::temp_directory_path() / ("tavrin-tool-" + std::to_string(::getpid()) + "-" +
                                     testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(m_dir);
    // A red 40 x 20 member on track 1 at frame 0, moving right to frame 10.
    HBITMAP red = Bitmap::create(40, 20, 24);
    // Every pixel gets bytes 0, 0, 255 at offset 3 * x in its row; the render test reads the same
    // pixel back as 0x0000FF in 0x00BBGGRR form.
    for (int y = 0; y < 20; ++y) {
      for (int x = 0; x < 40; ++x) {
        BYTE* p = red->row(y) + 3 * x;
        p[0] = 0, p[1] = 0, p[2] = 255;
      }
    }
    // The bitmap is encoded into memory and loaded through SetMember, the same path a bitmap file
    // takes; the handle is freed once it has been encoded.
    CMemFile image;
    memberdata::BMPWrite(&image, red, nullptr, 0);
    DeleteObject(red);
    // Slot 0 is the member the score cells below call member 1, since cast slots count from 0 and
    // cell.member from 1.
    m_engine.cast->SetMember(0, image.bytes().data(), image.bytes().size(), 0);
    m_engine.cast->SetTextValue(1, "\x93\xfa\x96\x7b");  // 日本
    // These bytes are not a wave, and sizeof includes the terminating zero; info is still expected
    // to list the entry by its name.
    const char sound[] = "not a wave";
    m_engine.cast->wave[2].Open(sound, sizeof sound);
    m_engine.cast->wave[2].SetWavName("\x89\xb9");  // 音
    // Two key cells on track 1: frame 0 at x 50 with flags 1 (the straight link kind in the low
    // two bits), and frame 10 at x 150. At frame 5 the centre lies halfway, (50 + 150) / 2 = 100,
    // so the 40-wide member covers x 80 to 120.
    for (auto [frame, x, flags] : {std::tuple{0, 50, 1}, {10, 150, 0}}) {
      itemdata cell;
      cell.member = 1;
      cell.frame = frame;
      cell.x = x;
      cell.y = 40;
      cell.width = 40;
      cell.height = 20;
      cell.flags = flags;
      m_engine.score->Set(1, &cell);
    }
    labeldata label;
    std::strcpy(label.name, "\x8a\x4a\x8e\x6e");  // 開始
    label.frame = 0;
    m_engine.score->LabelSet(&label);
    *m_engine.settings = ProjectSettings{320, 240, 0x00FF00, 1, 2, 1000};
    // The project's file name is not ASCII, so every command in these tests also runs on a
    // non-ASCII path.
    m_project = (m_dir / "作品.nap").string();
    save(m_project);
  }
  void TearDown() override { fs::remove_all(m_dir); }

  // A failing ASSERT here returns only from save, not from the caller; gtest still marks the test
  // as failed.
  void save(const std::string& path) {
    CFile file;
    ASSERT_TRUE(file.Open(path, CFile::modeCreate | CFile::modeWrite));
    ASSERT_TRUE(codec::writeProject(m_engine, *m_engine.settings, file));
  }

  // A copy of the project cut to the given share of its bytes.
  std::string cutCopy(const std::string& name, double share) {
    // Worked example: a 1000-byte project at share 0.6 keeps its first 600 bytes; the cast to
    // size_t drops any fraction.
    std::vector<BYTE> bytes = readAll(m_project);
    bytes.resize(std::size_t(double(bytes.size()) * share));
    const std::string path = (m_dir / name).string();
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                std::streamsize(bytes.size()));
    return path;
  }

  fs::path m_dir;
  CTavEngine m_engine;
  std::string m_project;
};

TEST_F(ProjectCommands, InfoDescribesTheProject) {
  // Each expected fragment is found as plain text in the output, so the tool's spacing and quoting
  // must match exactly.
  const ToolResult run = tool({"info", m_project});
  ASSERT_EQ(run.code, 0) << run.err;
  // "x": 150 comes from the second key cell, the names from the sound and the label, and the five
  // -1 jump entries from a label that sets no jumps.
  for (const char* expected :
       {"\"width\": 320", "\"backColor\": 65280", "\"tag\": \"P_DT\"", "\"tag\": \"LBL_\"",
        "\"type\": \"bitmap\"", "\"type\": \"text\"", "\"name\": \"音\"", "\"name\": \"開始\"",
        "\"jump\": [-1, -1, -1, -1, -1]", "\"x\": 150", "\"groups\": []"}) {
    EXPECT_NE(run.out.find(expected), std::string::npos) << expected << "\n" << run.out;
  }
}

TEST_F(ProjectCommands, InfoReadsAnExportedScreenSaver) {
  CTavEngine config;
  const std::string saver = (m_dir / "saver.scr").string();
  CFile file;
  ASSERT_TRUE(file.Open(saver, CFile::modeCreate | CFile::modeWrite));
  // The runtime passed in is 5000 bytes of 0x55; info has to find the CONG chunk after those
  // bytes.
  const std::vector<BYTE> runtime(5000, 0x55);
  ASSERT_TRUE(codec::writeScreenSaver(m_engine, *m_engine.settings, *config.cast, runtime, file));
  // Closing flushes the written bytes before the tool opens the same path.
  file.Close();
  const ToolResult run = tool({"info", saver});
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_NE(run.out.find("\"tag\": \"CONG\""), std::string::npos);
}

TEST_F(ProjectCommands, RenderDrawsWhatTheScreenSaverShows) {
  const std::string out = (m_dir / "frame.bmp").string();
  // The BMP is checked by loading it as a cast member: loading must succeed and the size must be
  // the stage's 320 x 240.
  const ToolResult run = tool({"render", m_project, "--frame", "5", "--out", out});
  ASSERT_EQ(run.code, 0) << run.err;
  CTavEngine check;
  const std::vector<BYTE> bytes = readAll(out);
  ASSERT_TRUE(check.cast->SetMember(0, bytes.data(), bytes.size(), 0));
  EXPECT_EQ(check.cast->GetMemberSize(0), CSize(320, 240));
  HBITMAP picture = check.cast->GetMember(0);
  // Reads a pixel from the decoded bitmap's raw bits, using its bit depth and row stride.
  auto pixel = [&](int x, int y) {
    return memberdata::GetDibPixel(picture->bits(), x, y, picture->bitsPerPixel(),
                                   picture->stride());
  };
  // Halfway along its path the member is centred at x = 100.
  EXPECT_EQ(pixel(100, 40), 0x0000FFu);   // red, as 0x00BBGGRR
  EXPECT_EQ(pixel(300, 200), 0x00FF00u);  // the background colour
  // x = 50 is left of the member, which spans 80 to 120 at frame 5, so the background shows there.
  EXPECT_EQ(pixel(50, 40), 0x00FF00u);

  // The folder for numbered frames is made when missing.
  const fs::path frames = m_dir / "frames" / "first";
  // --frames A:B includes both ends: 0:3 writes four files with six-digit numbers and no
  // frame-000004. The trailing slash marks the output as a folder, and both missing levels are
  // created.
  const ToolResult many =
      tool({"render", m_project, "--frames", "0:3", "--out", frames.string() + "/"});
  ASSERT_EQ(many.code, 0) << many.err;
  EXPECT_TRUE(fs::exists(frames / "frame-000000.png"));
  EXPECT_TRUE(fs::exists(frames / "frame-000003.png"));
  EXPECT_FALSE(fs::exists(frames / "frame-000004.png"));
}

TEST_F(ProjectCommands, ResaveGivesTheSameBytes) {
  const std::string out = (m_dir / "again.nap").string();
  const ToolResult run = tool({"resave", m_project, out});
  ASSERT_EQ(run.code, 0) << run.err;
  // Byte-for-byte equality means reading and then writing a complete project neither loses nor
  // reorders anything.
  EXPECT_EQ(readAll(out), readAll(m_project));
}

TEST_F(ProjectCommands, InfoSaysWhetherTheFileIsWhole) {
  const ToolResult whole = tool({"info", m_project});
  ASSERT_EQ(whole.code, 0) << whole.err;
  EXPECT_NE(whole.out.find("\"complete\": true"), std::string::npos) << whole.out;
  EXPECT_NE(whole.out.find("\"problems\": []"), std::string::npos) << whole.out;

  // A 60 percent copy still gives exit code 0, but info reports the file as incomplete: the stream
  // ends early, one chunk is cut and LBL_ is missing outright. The LBL_ fragment includes a
  // newline and six spaces, so it depends on the output's exact layout.
  const ToolResult cut = tool({"info", cutCopy("cut.nap", 0.6)});
  ASSERT_EQ(cut.code, 0) << cut.err;
  for (const char* expected : {"\"complete\": false", "\"problem\": \"ends-early\"",
                               "\"problem\": \"cut\"", "\"chunk\": \"LBL_\",\n      \"problem\": \"missing\""}) {
    EXPECT_NE(cut.out.find(expected), std::string::npos) << expected << "\n" << cut.out;
  }
}

TEST_F(ProjectCommands, DamagedFilesWarnOnceAndAreNotResavedOverThemselves) {
  const std::string cut = cutCopy("cut.nap", 0.6);
  const std::vector<BYTE> cutBytes = readAll(cut);
  auto lines = [](const std::string& text) { return std::count(text.begin(), text.end(), '\n'); };

  const std::string picture = (m_dir / "frame.png").string();
  const ToolResult render = tool({"render", cut, "--frame", "0", "--out", picture});
  EXPECT_EQ(render.code, 0) << render.err;
  // Exactly one stderr line: the damage warning is printed once, prefixed with the path, and the
  // picture is still written.
  EXPECT_EQ(lines(render.err), 1) << render.err;
  EXPECT_NE(render.err.find(cut + ": warning: the file is damaged"), std::string::npos);
  EXPECT_TRUE(fs::exists(picture));

  const std::string elsewhere = (m_dir / "rescued.nap").string();
  const ToolResult resave = tool({"resave", cut, elsewhere});
  EXPECT_EQ(resave.code, 0) << resave.err;
  EXPECT_EQ(lines(resave.err), 1) << resave.err;
  // Resaving elsewhere keeps what could be read, and the new file counts as complete.
  EXPECT_NE(tool({"info", elsewhere}).out.find("\"complete\": true"), std::string::npos);

  // The same file, also under another spelling of its path.
  const std::string samePath = (m_dir / "." / "cut.nap").string();
  // Both spellings are refused, so the tool recognises the same file behind different path text;
  // it exits 1, hints at --force and leaves the bytes unchanged.
  for (const std::string& target : {cut, samePath}) {
    const ToolResult refused = tool({"resave", cut, target});
    EXPECT_EQ(refused.code, 1) << target;
    EXPECT_NE(refused.err.find("--force"), std::string::npos) << refused.err;
    EXPECT_EQ(readAll(cut), cutBytes);
  }
  const ToolResult forced = tool({"resave", cut, cut, "--force"});
  EXPECT_EQ(forced.code, 0) << forced.err;
  // A forced overwrite writes the same bytes as the resave to another path.
  EXPECT_EQ(readAll(cut), readAll(elsewhere));

  // Commands that edit a project in place refuse a damaged one; export warns.
  const std::string again = cutCopy("cut2.nap", 0.6);
  const std::vector<BYTE> againBytes = readAll(again);
  // import edits the project in place, so it stops with exit code 1 after the warning and changes
  // nothing. export writes a new file, so it carries on after a single warning line.
  const ToolResult import = tool({"import", again, picture});
  EXPECT_EQ(import.code, 1);
  EXPECT_NE(import.err.find("warning: the file is damaged"), std::string::npos) << import.err;
  EXPECT_EQ(readAll(again), againBytes);
  const ToolResult exported = tool({"export", again, "--out", (m_dir / "cut.scr").string()});
  EXPECT_EQ(exported.code, 0) << exported.err;
  EXPECT_EQ(lines(exported.err), 1) << exported.err;

  // A whole file may be resaved over itself without a word.
  const ToolResult whole = tool({"resave", m_project, m_project});
  EXPECT_EQ(whole.code, 0);
  EXPECT_EQ(whole.err, "");
}

// Exit code 2 marks a bad command line (missing words, wrong option values, unknown command), and
// 1 a file that cannot be read or written; each message must contain its fragment.
TEST_F(ProjectCommands, ErrorsNameTheFileAndTheFault) {
  const std::string text = (m_dir / "notes.txt").string();
  std::ofstream(text) << "hello";
  struct Case {
    std::vector<std::string> words;
    int code;
    std::string message;
  };
  // The two cases under notes.txt fail because a regular file cannot be a parent folder; the
  // message names the path that was asked for.
  const Case cases[] = {
      {{"info"}, 2, "expected one FILE"},
      {{"info", text}, 1, text + ": not a project"},
      {{"info", (m_dir / "missing.nap").string()}, 1, "cannot open"},
      {{"render", m_project, "--out", "x.bmp"}, 2, "--frame"},
      {{"render", m_project, "--frame", "-1", "--out", "x.bmp"}, 2, "whole number"},
      {{"render", m_project, "--frame", "1", "--out", "x.gif"}, 2, ".bmp or .png"},
      {{"render", m_project, "--frames", "5:2", "--out", "dir/"}, 2, "A:B"},
      {{"render", m_project, "--frames", "0:1", "--out", text + "/frames/"}, 1, text + "/frames/"},
      {{"render", m_project, "--frame", "1", "--out", text + "/x.png"}, 1, text + "/x.png: "},
      {{"resave", m_project}, 2, "expected IN and OUT"},
      {{"resave", text, "out.nap"}, 1, "not a project"},
      {{"frobnicate"}, 2, "unknown command"},
  };
  for (const Case& c : cases) {
    const ToolResult run = tool(c.words);
    EXPECT_EQ(run.code, c.code) << c.words[0];
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }
}

}  // namespace
