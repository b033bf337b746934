#pragma once
// The runtime's --idle-watch mode for GNOME and KDE, started from the user's
// autostart folder: it asks the desktop every few seconds how long the
// session has been idle and starts the saver full screen after the minutes,
// unless an application holds the session awake or the lock screen is up.

#include <cstdint>
#include <ostream>

#include "saver/linux/desktop_idle.h"

namespace saver {

// One start per idle stretch: after the saver ends, someone must come back
// (the idle time drops below the minutes) before it starts again.
class IdleTrigger {
public:
  explicit IdleTrigger(int minutes) : m_thresholdMs(std::uint64_t(minutes) * 60000) {}
  // True when the saver should start now; it then waits for the next stretch.
  bool shouldStart(const DesktopIdle& state);

private:
  std::uint64_t m_thresholdMs;
  bool m_armed = true;
};

// Watches until SIGTERM or SIGINT, the session bus goes or the program's file
// is removed, running
// `program /s` as a child and waiting for it each time; an exit code.
int runIdleWatch(int minutes, const char* program, std::ostream& err);

}  // namespace saver
