// The exported screen saver run as a program: a runtime-plus-block file made
// by the test, started with the dummy video driver.

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <thread>

#include <sys/stat.h>

#include "engine/render/render_fixture.h"
#include "saver_fixture.h"
#include "saver_runner.h"

namespace {

using namespace render_test;
using saver_test::SaverProcess;

// The runtime writes this text to its error output when the file holds no valid block. The tests
// search saver.errors() for it.
constexpr const char kInvalid[] = "このファイルは不正です。";

// 100 used frames of a small stage, labels at 10, 20 and 50.
void linkProject(CTavEngine& engine) {
  engine.settings->width = 64;
  engine.settings->height = 48;
  putMember(*engine.cast, 0, makePicture(4, 4, 0x00FF00));
  storeCell(*engine.score, 1, cellOf(1, 0, 10, 10, 4, 4));
  storeCell(*engine.score, 1, cellOf(1, 100, 10, 10, 4, 4));
  // Labels 10, 20 and 50 take the links at indexes 0, 1 and 2 when a test gives links.
  saver_test::setLabel(*engine.score, 10, "empty");
  saver_test::setLabel(*engine.score, 20, "refused");
  saver_test::setLabel(*engine.score, 50, "web");
}

TEST(SaverProcessTest, SigtermEndsPlaybackWithinASecond) {
  saver_test::TestFolder folder;
  const std::string program = folder.path + "/test.scr";
  saver_test::makeSaverFile(program, linkProject);
  SaverProcess saver(program, {"/s"}, folder.path);
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  int status = -1;
  // Still running after 500 ms shows that playback started instead of the program exiting at once.
  ASSERT_FALSE(saver.waitExit(0, status)) << saver.errors();
  saver.signal(SIGTERM);
  ASSERT_TRUE(saver.waitExit(1000, status));
  EXPECT_EQ(status, 0);
  EXPECT_EQ(saver.errors().find(kInvalid), std::string::npos) << saver.errors();
}

TEST(SaverProcessTest, AFileWithoutABlockSaysSoAndPlaysAnEmptyProject) {
  saver_test::TestFolder folder;
  const std::string program = folder.path + "/damaged.scr";
  std::vector<BYTE> bytes = saver_test::readBytes(TAVRIN_RUNTIME_IMAGE);
  // Twelve bytes that do not form a valid block header: eight marker bytes that do not match, then
  // a zero length.
  bytes.insert(bytes.end(), {'V', 'O', 'D', 'A', '_', 'X', 'X', 'X', 0, 0, 0, 0});
  saver_test::writeBytes(program, bytes, true);
  SaverProcess saver(program, {"/s"}, folder.path);
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  int status = -1;
  // The program does not exit; it reports the bad file and keeps running with an empty project.
  ASSERT_FALSE(saver.waitExit(0, status));
  EXPECT_NE(saver.errors().find(kInvalid), std::string::npos) << saver.errors();
  saver.signal(SIGTERM);
  ASSERT_TRUE(saver.waitExit(1000, status));
}

TEST(SaverProcessTest, AWebLinkAtFrameFiftyOpensAndEndsTheSaver) {
  saver_test::TestFolder folder;
  const std::string program = folder.path + "/links.scr";
  // Frame 10 has no link, frame 20's file link is refused, and frame 50's web link is opened and
  // ends the saver.
  saver_test::makeSaverFile(program, linkProject,
                            {"", "file:///etc/passwd", "http://example.org/?a=1&b=2"});
  // A stand-in for the desktop's handler records what it was given.
  const std::string bin = folder.path + "/bin";
  std::filesystem::create_directories(bin);
  const std::string opened = folder.path + "/opened.txt";
  // The script appends each argument followed by '|'. One URL followed by a single bar therefore
  // shows it got exactly one argument, with & and ? intact.
  std::ofstream(bin + "/xdg-open") << "#!/bin/sh\nprintf '%s|' \"$@\" >> '" << opened << "'\n";
  ::chmod((bin + "/xdg-open").c_str(), 0755);

  // Putting the script's folder first on PATH makes the saver's xdg-open lookup find the script.
  SaverProcess saver(program, {"/s"}, folder.path,
                     {{"PATH", bin + ":" + std::string(std::getenv("PATH"))}});
  int status = -1;
  // Frame 50 at 33 ms a frame, with room for a slow machine.
  ASSERT_TRUE(saver.waitExit(20000, status)) << saver.errors();
  EXPECT_EQ(status, 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the handler runs on its own
  const std::vector<BYTE> text = saver_test::readBytes(opened);
  EXPECT_EQ(std::string(text.begin(), text.end()), "http://example.org/?a=1&b=2|");
  // Frame 20's file link is refused, and the refusal is reported on the error output.
  EXPECT_NE(saver.errors().find("refused"), std::string::npos) << saver.errors();
}

TEST(SaverProcessTest, AMissingWindowOrAPasswordChangeEndAtOnce) {
  saver_test::TestFolder folder;
  const std::string program = folder.path + "/test.scr";
  saver_test::makeSaverFile(program, linkProject);
  struct Case {
    std::vector<std::string> args;
    int status;
  };
  // With DISPLAY empty no window can open. /a and --help exit with 0, while /p and a window id
  // that is not a number exit with 1.
  for (const Case& c : {Case{{"/a", "12"}, 0}, Case{{"/p"}, 1}, Case{{"--window-id", "nope"}, 1},
                        Case{{"--help"}, 0}}) {
    SaverProcess saver(program, c.args, folder.path, {{"DISPLAY", ""}});
    int status = -1;
    ASSERT_TRUE(saver.waitExit(5000, status)) << c.args[0];
    EXPECT_EQ(status, c.status) << c.args[0];
    const std::string errors = saver.errors();
    // A run that exits with 0 writes no lines to the error output, and a failing one writes
    // exactly one.
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), c.status == 0 ? 0 : 1) << errors;
  }
}

}  // namespace
