// The --idle-watch mode against a session bus of the test's own whose
// service answers as GNOME or KDE would.

#include "saver/linux/idle_watch.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "fake_desktop_bus.h"
#include "idle_install_run.h"
#include "saver_runner.h"

namespace {

using saver::DesktopIdle;
using saver_test::FakeDesktopBus;

// One minute in milliseconds, matching an --idle-watch argument of 1.
constexpr std::uint64_t kMinute = 60000;

TEST(IdleTriggerTest, StartsOncePerIdleStretchAndNeverWhenHeldAwakeOrLocked) {
  struct Step {
    std::optional<std::uint64_t> idleMs;
    bool inhibited;
    bool locked;
    bool starts;
  };
  const Step steps[] = {
      {std::nullopt, false, false, false},  // nothing answered
      {kMinute - 1, false, false, false},   // not yet idle long enough
      {kMinute, true, false, false},        // a video player holds the session
      {kMinute, false, true, false},        // the lock screen is up
      {kMinute + 5, false, false, true},
      {3 * kMinute, false, false, false},  // the saver ended; no one came back
      {500, false, false, false},          // someone did
      {2 * kMinute, false, false, true},
  };
  // The trigger keeps state between calls. After it starts once, a longer idle time does not start
  // it again (3 minutes gives false) until the idle time falls back (500 ms). Then two minutes
  // starts it again.
  saver::IdleTrigger trigger(1);
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    const Step& step = steps[i];
    EXPECT_EQ(trigger.shouldStart({step.idleMs, step.inhibited, step.locked, {}}), step.starts)
        << "step " << i;
  }
}

struct BusCase {
  FakeDesktopBus::Desktop desktop;
  std::uint64_t idleMs;
  bool inhibited;
  bool locked;
};

TEST(DesktopIdleTest, ReadsIdleTimeInhibitionAndLockFromGnomeAndKde) {
  // 123456789012 ms does not fit in 32 bits, so only the GNOME case's 64-bit reply can carry it.
  // The KDE values stay small.
  const BusCase cases[] = {
      {FakeDesktopBus::Desktop::Gnome, 0, false, false},
      {FakeDesktopBus::Desktop::Gnome, 5 * kMinute + 17, true, false},
      {FakeDesktopBus::Desktop::Gnome, 123456789012ULL, false, true},
      {FakeDesktopBus::Desktop::Kde, 42, false, false},
      {FakeDesktopBus::Desktop::Kde, 7 * kMinute, true, false},
      {FakeDesktopBus::Desktop::Kde, 9 * kMinute, false, true},
  };
  for (const BusCase& c : cases) {
    SCOPED_TRACE(std::to_string(int(c.desktop)) + " " + std::to_string(c.idleMs));
    saver_test::TestFolder folder;
    // Each case gets a new daemon, so names claimed for the previous desktop are gone.
    FakeDesktopBus bus;
    std::string reason;
    ASSERT_TRUE(bus.start(folder.path, c.desktop, reason)) << reason;
    bus.set(c.idleMs, c.inhibited, c.locked);
    ::setenv("DBUS_SESSION_BUS_ADDRESS", bus.address().c_str(), 1);
    std::string error;
    // connect() finds the bus through DBUS_SESSION_BUS_ADDRESS, which is set just above.
    const auto session = saver::SessionBus::connect(error);
    ASSERT_TRUE(session) << error;
    const DesktopIdle state = saver::askDesktop(*session);
    EXPECT_EQ(state.idleMs, c.idleMs) << state.error;
    EXPECT_EQ(state.inhibited, c.inhibited);
    EXPECT_EQ(state.locked, c.locked);
    EXPECT_TRUE(state.error.empty()) << state.error;
  }
  ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
}

TEST(DesktopIdleTest, ADesktopWithoutAnIdleMonitorIsAnErrorNotAnIdleTime) {
  saver_test::TestFolder folder;
  FakeDesktopBus bus;
  std::string reason;
  // Desktop::None owns no names, so the idle-time question gets an error and no number comes back.
  ASSERT_TRUE(bus.start(folder.path, FakeDesktopBus::Desktop::None, reason)) << reason;
  ::setenv("DBUS_SESSION_BUS_ADDRESS", bus.address().c_str(), 1);
  std::string error;
  const auto session = saver::SessionBus::connect(error);
  ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
  // The address is unset before this assertion, so a failure here does not leave it set for later
  // tests.
  ASSERT_TRUE(session) << error;
  const DesktopIdle state = saver::askDesktop(*session);
  EXPECT_FALSE(state.idleMs);
  EXPECT_NE(state.error.find("idle monitor"), std::string::npos) << state.error;
}

TEST(DesktopIdleTest, NoSessionBusIsAClearError) {
  ::setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus", 1);
  std::string error;
  // An address that cannot exist; the error has to name it.
  EXPECT_FALSE(saver::SessionBus::connect(error));
  ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
  EXPECT_NE(error.find("/nonexistent/bus"), std::string::npos) << error;
}

// The watcher's children, from /proc.
std::string childrenOf(int pid) {
  // The main thread's children file lists the pids of its children, separated by spaces. The line
  // stays empty while there are none.
  std::ifstream in("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/children");
  std::string children;
  std::getline(in, children);
  return children;
}

bool waitForChild(int pid) {
  // Polls up to 600 times at 50 ms, about 30 s in all.
  for (int i = 0; i < 600 && childrenOf(pid).empty(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  return !childrenOf(pid).empty();
}

TEST(IdleWatchTest, StartsTheSaverOnlyWhenIdleLongEnoughUnheldAndUnlocked) {
  saver_test::TestFolder folder;
  FakeDesktopBus bus;
  std::string reason;
  ASSERT_TRUE(bus.start(folder.path, FakeDesktopBus::Desktop::Gnome, reason)) << reason;
  const std::string saver = folder.path + "/quarter.scr";
  saver_test::makeQuarterSaverFile(saver, 64, 48, 0xFF0000, 0x00FF00);
  // Set before the watcher starts, so its very first question already sees an idle time that is
  // too short.
  bus.set(kMinute - 1000, false, false);
  saver_test::SaverProcess watcher(saver, {"--idle-watch", "1"}, folder.path,
                                   {{"DBUS_SESSION_BUS_ADDRESS", bus.address()}});
  const int pid = watcher.pid();
  // Each state is held until a whole round of questions after it is answered.
  const struct {
    std::uint64_t idleMs;
    bool inhibited;
    bool locked;
  } held[] = {
      {kMinute - 1000, false, false}, {10 * kMinute, true, false}, {10 * kMinute, false, true}};
  for (const auto& state : held) {
    bus.set(state.idleMs, state.inhibited, state.locked);
    // Two more questions, not one: the next one may belong to a round whose other answers came
    // before this set().
    ASSERT_TRUE(bus.waitForIdleQuestions(bus.idleQuestions() + 2)) << watcher.errors();
    // An empty children list means the saver was not started.
    EXPECT_EQ(childrenOf(pid), "") << state.idleMs << state.inhibited << state.locked;
  }
  // Idle for ten minutes, not held and not locked, so the watcher should start the saver.
  bus.set(10 * kMinute, false, false);
  ASSERT_TRUE(waitForChild(pid)) << watcher.errors();

  // Ending the watcher ends the saver it started too.
  const int saverPid = std::stoi(childrenOf(pid));
  watcher.signal(SIGTERM);
  int status = -1;
  ASSERT_TRUE(watcher.waitExit(20000, status));
  EXPECT_EQ(status, 0) << watcher.errors();
  // Signal 0 only checks whether the process exists; the call fails once the saver is gone.
  EXPECT_NE(::kill(saverPid, 0), 0);
}

// install-saver --idle desktop as a user would: the autostart entry, run as
// the session runs it, starts the installed saver; --remove takes the entry
// and the program away, and the running watcher stops with them.
TEST(IdleWatchTest, TheDesktopFormStartsTheInstalledSaverAndRemoveStopsTheWatcher) {
  saver_test::TestFolder folder;
  FakeDesktopBus bus;
  std::string reason;
  // KDE this time, so the installed watcher is checked against the other desktop's answers too.
  ASSERT_TRUE(bus.start(folder.path, FakeDesktopBus::Desktop::Kde, reason)) << reason;
  const std::string saver = folder.path + "/quarter.scr";
  saver_test::makeQuarterSaverFile(saver, 64, 48, 0xFF0000, 0x00FF00);
  const std::string home = folder.path + "/home";
  ASSERT_EQ(saver_test::runTool({"install-saver", saver, "--idle", "desktop", "--minutes", "3"},
                                folder.path, home),
            0);
  const std::filesystem::path entry = home + "/.config/autostart/tavrin-saver-idle-watch.desktop";
  const std::string installed = home + "/.local/bin/quarter.scr";
  const std::vector<std::string> exec = saver_test::execWords(entry);
  // The number of minutes given to the installer is passed on to --idle-watch.
  ASSERT_EQ(exec, (std::vector<std::string>{installed, "--idle-watch", "3"}));

  // Exactly the three minutes asked for is enough to start the saver.
  bus.set(3 * kMinute, false, false);
  saver_test::SaverProcess watcher(exec[0], {exec.begin() + 1, exec.end()}, folder.path,
                                   {{"DBUS_SESSION_BUS_ADDRESS", bus.address()}});
  ASSERT_TRUE(waitForChild(watcher.pid())) << watcher.errors();
  // Someone comes back: the saver ends as on a key, and the watcher watches on.
  bus.set(0, false, false);
  ::kill(std::stoi(childrenOf(watcher.pid())), SIGTERM);
  // One more idle question after the saver ended shows that the watcher is still polling.
  ASSERT_TRUE(bus.waitForIdleQuestions(bus.idleQuestions() + 1)) << watcher.errors();

  ASSERT_EQ(saver_test::runTool({"install-saver", saver, "--idle", "desktop", "--remove"},
                                folder.path, home),
            0);
  EXPECT_FALSE(std::filesystem::exists(entry));
  EXPECT_FALSE(std::filesystem::exists(installed));
  int status = -1;
  // No signal is sent here: the watcher has to exit with status 0 by itself once its entry and
  // program are removed.
  ASSERT_TRUE(watcher.waitExit(20000, status)) << watcher.errors();
  EXPECT_EQ(status, 0) << watcher.errors();
}

}  // namespace
