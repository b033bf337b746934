// The runtime drawing into a window of another program, as XScreenSaver and
// preview areas ask, on an X server of the test's own.

#include <gtest/gtest.h>

#include <fstream>

#include <X11/Xlib.h>

#include <csignal>
#include <filesystem>
#include <map>

#include "saver_runner.h"
#include "x_server.h"

namespace {

using saver_test::SaverProcess;

// 24-bit pixel values as read back from the window. Black is what the runtime paints around a
// centred stage.
constexpr unsigned long kBlue = 0x0000FF, kGreen = 0x00FF00, kBlack = 0;

class ForeignWindowTest : public ::testing::Test {
protected:
  void SetUp() override {
    std::string reason;
    // Only a missing Xvfb skips the test; any other start failure fails it.
    if (!m_x.start(m_folder.path, {"-screen", "0", "640x480x24"}, reason)) {
      if (reason == "needs Xvfb") GTEST_SKIP() << reason;
      FAIL() << reason;
    }
    m_display = m_x.display();
    // A 320 x 240 grey window, mapped and synced so that it exists on the server before the saver
    // is given its id.
    m_window = XCreateSimpleWindow(m_display, DefaultRootWindow(m_display), 0, 0, 320, 240, 0, 0,
                                   0x808080);
    XMapWindow(m_display, m_window);
    XSync(m_display, False);
    m_program = m_folder.path + "/quarter.scr";
    // A 64 x 48 blue stage, its top-left quarter green.
    saver_test::makeQuarterSaverFile(m_program, 64, 48, 0xFF0000, 0x00FF00);
  }

  bool shows(int x, int y, unsigned long expected) { return m_x.shows(m_window, x, y, expected); }
  // Every saver runs on this test's own display. The XSCREENSAVER_WINDOW value is the window id
  // the -root form reads.
  std::map<std::string, std::string> env(const std::string& saverWindow = "") {
    return {{"DISPLAY", m_x.name()}, {"SDL_VIDEODRIVER", ""}, {"XSCREENSAVER_WINDOW", saverWindow}};
  }

  saver_test::TestFolder m_folder;
  saver_test::XServer m_x;
  Display* m_display = nullptr;
  Window m_window = 0;
  std::string m_program;
};

TEST_F(ForeignWindowTest, WindowIdStretchesTheStageAndFollowsAResize) {
  // The id is passed as hexadecimal with a 0x prefix, formatted by snprintf with %lx.
  SaverProcess saver(m_program,
                     {"--window-id", "0x" +
                                         [&] {
                                           char hex[32];
                                           std::snprintf(hex, sizeof hex, "%lx", m_window);
                                           return std::string(hex);
                                         }()},
                     m_folder.path, env());
  // Five times the stage: the green quarter covers 160 x 120.
  EXPECT_TRUE(shows(100, 80, kGreen)) << saver.errors();
  // The stretched stage covers the whole 320 x 240 window, so its last pixel lies in the blue
  // part.
  EXPECT_TRUE(shows(319, 239, kBlue));
  // The same process has to notice the new size by itself; nothing restarts it.
  XResizeWindow(m_display, m_window, 160, 120);
  XSync(m_display, False);
  // Two and a half times: 80 x 60.
  EXPECT_TRUE(shows(100, 80, kBlue));
  EXPECT_TRUE(shows(70, 50, kGreen));
  // A termination signal has to end the saver cleanly, with exit status 0 within one second.
  saver.signal(SIGTERM);
  int status = -1;
  ASSERT_TRUE(saver.waitExit(1000, status));
  EXPECT_EQ(status, 0) << saver.errors();
}

TEST_F(ForeignWindowTest, RootFormDrawsCentredIntoTheXScreenSaverWindow) {
  // A saved choice of the stage at its own size in the middle.
  const std::string config = m_folder.path + "/config";
  std::filesystem::create_directories(config + "/tavrin");
  std::ofstream(config + "/tavrin/screensaver.ini") << "fullscreen=0\nmouse=0\n";
  // For XScreenSaver the window id is passed in decimal.
  auto centred = env(std::to_string(m_window));
  centred["XDG_CONFIG_HOME"] = config;
  SaverProcess saver(m_program, {"-root"}, m_folder.path, centred);
  EXPECT_TRUE(shows(130, 100, kGreen)) << saver.errors();  // stage at (128, 96)
  // The centred stage spans 128 to 191 across and 96 to 143 down. Its green quarter ends at 159
  // and 119, so this point is blue.
  EXPECT_TRUE(shows(180, 130, kBlue));
  // Points outside the centred stage are black, not the window's grey.
  EXPECT_TRUE(shows(10, 10, kBlack));
  EXPECT_TRUE(shows(300, 200, kBlack));
}

TEST_F(ForeignWindowTest, AWindowThatDoesNotExistIsAOneLineError) {
  // An id for a window that was never created in this session.
  SaverProcess saver(m_program, {"--window-id", "0x7ffff0"}, m_folder.path, env());
  int status = -1;
  ASSERT_TRUE(saver.waitExit(5000, status));
  EXPECT_EQ(status, 1);
  const std::string errors = saver.errors();
  EXPECT_NE(errors.find("does not exist"), std::string::npos) << errors;
  // Exactly one newline means the whole error is a single line.
  EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
}

}  // namespace
