#include "saver/linux/desktop_idle.h"

#include <initializer_list>

namespace saver {

namespace {

const BusMethod kMutterIdle = {"org.gnome.Mutter.IdleMonitor", "/org/gnome/Mutter/IdleMonitor/Core",
                               "org.gnome.Mutter.IdleMonitor", "GetIdletime"};
// KDE answers at both paths; its value is in milliseconds although the
// interface's draft says seconds. Read as milliseconds, a desktop that sends
// seconds starts the saver late, never early.
const BusMethod kFreedesktopIdle = {"org.freedesktop.ScreenSaver", "/org/freedesktop/ScreenSaver",
                                    "org.freedesktop.ScreenSaver", "GetSessionIdleTime"};
const BusMethod kFreedesktopIdleShort = {"org.freedesktop.ScreenSaver", "/ScreenSaver",
                                         "org.freedesktop.ScreenSaver", "GetSessionIdleTime"};

const BusMethod kGnomeInhibited = {"org.gnome.SessionManager", "/org/gnome/SessionManager",
                                   "org.gnome.SessionManager", "IsInhibited"};
constexpr std::uint32_t kInhibitIdle = 8;
const BusMethod kPowerInhibited = {"org.freedesktop.PowerManagement",
                                   "/org/freedesktop/PowerManagement/Inhibit",
                                   "org.freedesktop.PowerManagement.Inhibit", "HasInhibit"};

const BusMethod kGnomeLocked = {"org.gnome.ScreenSaver", "/org/gnome/ScreenSaver",
                                "org.gnome.ScreenSaver", "GetActive"};
const BusMethod kFreedesktopLocked = {"org.freedesktop.ScreenSaver", "/org/freedesktop/ScreenSaver",
                                      "org.freedesktop.ScreenSaver", "GetActive"};

// The first answer of the methods in turn; Missing when none is there.
BusReply firstAnswer(SessionBus& bus, std::initializer_list<const BusMethod*> methods,
                     std::optional<std::uint32_t> argument = std::nullopt) {
  BusReply reply{BusReply::Kind::Missing, 0, "nothing answers"};
  for (const BusMethod* method : methods) {
    reply = bus.call(*method, argument);
    if (reply.kind != BusReply::Kind::Missing) return reply;
  }
  return reply;
}

}  // namespace

DesktopIdle askDesktop(SessionBus& bus) {
  DesktopIdle state;
  const BusReply idle = firstAnswer(bus, {&kMutterIdle, &kFreedesktopIdle, &kFreedesktopIdleShort});
  if (idle.kind != BusReply::Kind::Value) {
    state.error = idle.kind == BusReply::Kind::Missing
                      ? "the desktop has no idle monitor on the session bus"
                      : idle.error;
    return state;
  }
  state.idleMs = idle.value;
  // A failed question counts as a yes: better no saver than one over a film.
  const BusReply gnomeInhibited = bus.call(kGnomeInhibited, kInhibitIdle);
  const BusReply inhibited =
      gnomeInhibited.kind == BusReply::Kind::Missing ? bus.call(kPowerInhibited) : gnomeInhibited;
  state.inhibited = inhibited.kind == BusReply::Kind::Failed ||
                    (inhibited.kind == BusReply::Kind::Value && inhibited.value != 0);
  const BusReply locked = firstAnswer(bus, {&kGnomeLocked, &kFreedesktopLocked});
  state.locked = locked.kind == BusReply::Kind::Failed ||
                 (locked.kind == BusReply::Kind::Value && locked.value != 0);
  if (inhibited.kind == BusReply::Kind::Failed) state.error = inhibited.error;
  if (locked.kind == BusReply::Kind::Failed) state.error = locked.error;
  return state;
}

}  // namespace saver
