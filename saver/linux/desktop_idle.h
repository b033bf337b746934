#pragma once
// What GNOME, KDE and other desktops say over the session bus about idleness:
// how long no one has touched the session, whether an application (a video
// player) holds it awake, and whether the lock screen or the desktop's own
// screen saver is up.

#include <cstdint>
#include <optional>
#include <string>

#include "saver/linux/session_bus.h"

namespace saver {

struct DesktopIdle {
  // None when no idle monitor answered; error says why.
  std::optional<std::uint64_t> idleMs;
  bool inhibited = false;
  bool locked = false;
  std::string error;
};

// GNOME's Mutter idle monitor first, then org.freedesktop.ScreenSaver (KDE
// and others). Inhibition and the lock are asked only of services present;
// the freedesktop one cannot be asked about inhibitors, so there it is the
// power manager's inhibitor list (KDE) where it runs.
DesktopIdle askDesktop(SessionBus& bus);

}  // namespace saver
