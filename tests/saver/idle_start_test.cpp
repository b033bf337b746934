// install-saver --idle xss-lock end to end: the entries the tool writes,
// run as the session would run them, start the saver when X says the
// session is idle.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "idle_install_run.h"
#include "saver_runner.h"
#include "x_server.h"

namespace {

namespace fs = std::filesystem;
using saver_test::runTool;
using saver_test::SaverProcess;

constexpr unsigned long kGreen = 0x00FF00;

TEST(IdleStartTest, XssLockStartsTheInstalledSaverWhenXSaysTheSessionIsIdle) {
  saver_test::TestFolder folder;
  if (::access("/usr/bin/xss-lock", X_OK) != 0) GTEST_SKIP() << "needs xss-lock";
  saver_test::XServer x;
  std::string reason;
  if (!x.start(folder.path, {"-screen", "0", "640x480x24"}, reason)) {
    if (reason == "needs Xvfb") GTEST_SKIP() << reason;
    FAIL() << reason;
  }
  const std::string saver = folder.path + "/quarter.scr";
  saver_test::makeQuarterSaverFile(saver, 64, 48, 0xFF0000, 0x00FF00);
  const std::string home = folder.path + "/home";
  ASSERT_EQ(
      runTool({"install-saver", saver, "--idle", "xss-lock", "--minutes", "2"}, folder.path, home),
      0);
  const fs::path autostart = fs::path(home) / ".config/autostart";
  const std::string installed = home + "/.local/bin/quarter.scr";
  ASSERT_TRUE(fs::exists(installed));
  EXPECT_EQ(saver_test::execWords(autostart / "tavrin-saver-idle-time.desktop"),
            (std::vector<std::string>{"xset", "s", "120"}));
  const std::vector<std::string> lock =
      saver_test::execWords(autostart / "tavrin-saver-xss-lock.desktop");
  ASSERT_EQ(lock, (std::vector<std::string>{"xss-lock", "--", installed, "/s"}));

  // The session's own start of xss-lock; X is then told one second, not two
  // minutes, so the test is quick.
  SaverProcess watcher("/usr/bin/xss-lock", {lock.begin() + 1, lock.end()}, folder.path,
                       {{"DISPLAY", x.name()}, {"SDL_VIDEODRIVER", ""}, {"HOME", home}});
  XSetScreenSaver(x.display(), 1, 1, DontPreferBlanking, AllowExposures);
  XSync(x.display(), False);
  EXPECT_TRUE(x.shows(DefaultRootWindow(x.display()), 100, 80, kGreen)) << watcher.errors();

  ASSERT_EQ(runTool({"install-saver", saver, "--idle", "xss-lock", "--remove"}, folder.path, home),
            0);
  EXPECT_FALSE(fs::exists(autostart / "tavrin-saver-xss-lock.desktop"));
  EXPECT_FALSE(fs::exists(autostart / "tavrin-saver-idle-time.desktop"));
  EXPECT_FALSE(fs::exists(installed));
}

}  // namespace
