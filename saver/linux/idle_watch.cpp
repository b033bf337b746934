#include "saver/linux/idle_watch.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <string>

extern char** environ;

namespace saver {

namespace {

// Three small calls every few seconds cost the desktop next to nothing.
constexpr int kPollSeconds = 3;

volatile std::sig_atomic_t g_stop = 0;

extern "C" void requestStop(int) { g_stop = 1; }

// Without SA_RESTART, so a sleep or a wait ends at the signal.
void catchStopSignals() {
  struct sigaction action = {};
  action.sa_handler = requestStop;
  sigemptyset(&action.sa_mask);
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
}

void sleepUnlessStopped(int seconds) {
  timespec left = {seconds, 0};
  while (!g_stop && nanosleep(&left, &left) != 0 && errno == EINTR) {
  }
}

// install-saver --remove deletes the program; the watcher it started at login
// then stops too, instead of running a saver that is no longer installed.
bool programRemoved() {
  char target[4096];
  const ssize_t size = readlink("/proc/self/exe", target, sizeof target - 1);
  if (size <= 0) return false;
  const std::string path(target, std::size_t(size));
  const std::string mark = " (deleted)";
  return path.size() > mark.size() &&
         path.compare(path.size() - mark.size(), mark.size(), mark) == 0;
}

// Runs the saver and waits for it; a stop request is passed on to it.
void runSaver(const char* program, std::ostream& err) {
  char arg0[] = "tavrin_screensaver";
  char run[] = "/s";
  char* argv[] = {arg0, run, nullptr};
  pid_t child = -1;
  if (const int error = posix_spawn(&child, program, nullptr, nullptr, argv, environ); error != 0) {
    err << "tavrin_screensaver: cannot start the screen saver (error " << error << ")\n";
    return;
  }
  bool passedOn = false;
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    if (g_stop && !passedOn) {
      kill(child, SIGTERM);
      passedOn = true;
    }
  }
}

}  // namespace

bool IdleTrigger::shouldStart(const DesktopIdle& state) {
  if (!state.idleMs) return false;
  if (*state.idleMs < m_thresholdMs) {
    m_armed = true;
    return false;
  }
  if (!m_armed || state.inhibited || state.locked) return false;
  m_armed = false;
  return true;
}

int runIdleWatch(int minutes, const char* program, std::ostream& err) {
  catchStopSignals();
  std::string error;
  const auto bus = SessionBus::connect(error);
  if (!bus) {
    err << "tavrin_screensaver: " << error << "\n";
    return 1;
  }
  IdleTrigger trigger(minutes);
  std::string lastError;
  while (!g_stop && bus->connected() && !programRemoved()) {
    const DesktopIdle state = askDesktop(*bus);
    // Said once, not every few seconds.
    if (state.error != lastError && !state.error.empty())
      err << "tavrin_screensaver: " << state.error << "\n";
    lastError = state.error;
    if (trigger.shouldStart(state)) runSaver(program, err);
    sleepUnlessStopped(kPollSeconds);
  }
  return 0;
}

}  // namespace saver
