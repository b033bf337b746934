/*
 * Runs a private dbus-daemon, connects to it and claims the GNOME or KDE service names, then
 * answers idle-time, inhibition and lock questions from a background thread using the state given
 * to set(). start() must succeed before the other calls mean anything. The serving thread, set(),
 * idleQuestions() and waitForIdleQuestions() share the values under m_mutex. Each idle-time
 * question raises a counter and wakes any waiter. The destructor stops and joins the thread before
 * it closes the connection.
 */
#include "fake_desktop_bus.h"

#include <dbus/dbus.h>
#include <unistd.h>

#include <chrono>
#include <cstring>

namespace saver_test {

namespace {

// True only for a method call on interface.member whose object path is exactly `path`.
bool is(DBusMessage* call, const char* path, const char* interface, const char* member) {
  return dbus_message_is_method_call(call, interface, member) &&
         std::strcmp(dbus_message_get_path(call), path) == 0;
}

// The bool is copied into a dbus_bool_t because dbus_message_append_args reads the value through a
// pointer of D-Bus's own boolean type.
DBusMessage* booleanReply(DBusMessage* call, bool value) {
  DBusMessage* reply = dbus_message_new_method_return(call);
  dbus_bool_t v = value;
  dbus_message_append_args(reply, DBUS_TYPE_BOOLEAN, &v, DBUS_TYPE_INVALID);
  return reply;
}

}  // namespace

bool FakeDesktopBus::start(const std::string& folder, Desktop desktop, std::string& reason) {
  // Reason is left set so the caller can report why no bus exists.
  if (::access("/usr/bin/dbus-daemon", X_OK) != 0) {
    reason = "needs dbus-daemon";
    return false;
  }
  m_desktop = desktop;
  // An abstract socket: a test folder's path can be too long for a socket's.
  static int buses = 0;
  // The pid plus a per-process counter gives every bus its own name, even across test processes
  // running at once; for example, pid 4321's second bus ends in "-4321-2".
  m_address = "unix:abstract=tavrin-test-bus-" + std::to_string(::getpid()) + "-" +
              std::to_string(++buses);
  // --nofork keeps the daemon as the child process itself rather than a detached one.
  m_daemon = std::make_unique<SaverProcess>(
      "/usr/bin/dbus-daemon",
      std::vector<std::string>{"--session", "--nofork", "--address=" + m_address}, folder);
  DBusError error;
  dbus_error_init(&error);
  // The daemon needs time to start listening, so this retries up to 200 times at 25 ms, about 5 s
  // in all. The error is freed each round so it can be reused.
  for (int i = 0; i < 200 && !m_connection; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
    m_connection = dbus_connection_open_private(m_address.c_str(), &error);
    dbus_error_free(&error);
  }
  // A private connection must say Hello through dbus_bus_register before it can own names. The
  // daemon's error output goes into the reason.
  if (!m_connection || !dbus_bus_register(m_connection, &error)) {
    reason = "dbus-daemon did not start: " + m_daemon->errors();
    dbus_error_free(&error);
    return false;
  }
  const char* gnome[] = {"org.gnome.Mutter.IdleMonitor", "org.gnome.SessionManager",
                         "org.gnome.ScreenSaver"};
  const char* kde[] = {"org.freedesktop.ScreenSaver", "org.freedesktop.PowerManagement"};
  // Name requests use flags 0 and their results are ignored. Desktop::None claims no names at all,
  // so every question to it gets the unknown-method error.
  if (desktop == Desktop::Gnome)
    for (const char* name : gnome) dbus_bus_request_name(m_connection, name, 0, nullptr);
  if (desktop == Desktop::Kde)
    for (const char* name : kde) dbus_bus_request_name(m_connection, name, 0, nullptr);
  // The thread starts only after registration and names, so serve() works on a ready connection.
  m_thread = std::thread([this] { serve(); });
  return true;
}

FakeDesktopBus::~FakeDesktopBus() {
  // serve() checks m_stop between reads that block at most 50 ms, so the join returns soon after.
  // The connection is closed only after the join, because the thread is still using it until then.
  m_stop = true;
  if (m_thread.joinable()) m_thread.join();
  if (m_connection) {
    dbus_connection_close(m_connection);
    dbus_connection_unref(m_connection);
  }
}

// All three values change under one lock, so an answer never mixes old and new state.
void FakeDesktopBus::set(std::uint64_t idleMs, bool inhibited, bool locked) {
  std::lock_guard lock(m_mutex);
  m_idleMs = idleMs;
  m_inhibited = inhibited;
  m_locked = locked;
}

int FakeDesktopBus::idleQuestions() {
  std::lock_guard lock(m_mutex);
  return m_idleQuestions;
}

// The count is a running total, so callers pass the current total plus how many more they want.
// Returns false after 30 s without it.
bool FakeDesktopBus::waitForIdleQuestions(int count) {
  std::unique_lock lock(m_mutex);
  return m_asked.wait_for(lock, std::chrono::seconds(30), [&] { return m_idleQuestions >= count; });
}

void FakeDesktopBus::serve() {
  // The loop also ends when dbus_connection_read_write reports the connection closed.
  while (!m_stop && dbus_connection_read_write(m_connection, 50)) {
    while (DBusMessage* call = dbus_connection_pop_message(m_connection)) {
      // Only method calls get a reply; signals such as NameAcquired are dropped.
      if (dbus_message_get_type(call) == DBUS_MESSAGE_TYPE_METHOD_CALL) {
        DBusMessage* reply = answer(call);
        dbus_connection_send(m_connection, reply, nullptr);
        dbus_message_unref(reply);
      }
      dbus_message_unref(call);
    }
  }
}

// GNOME answers at its own names; KDE answers the idle time at /ScreenSaver
// only (as older versions do), in milliseconds, and inhibition through its
// power manager.
DBusMessage* FakeDesktopBus::answer(DBusMessage* call) {
  std::lock_guard lock(m_mutex);
  const bool gnome = m_desktop == Desktop::Gnome;
  if (gnome && is(call, "/org/gnome/Mutter/IdleMonitor/Core", "org.gnome.Mutter.IdleMonitor",
                  "GetIdletime")) {
    // The counter rises before the reply is sent, so a waiter can wake slightly ahead of the asker
    // getting its answer.
    ++m_idleQuestions;
    m_asked.notify_all();
    DBusMessage* reply = dbus_message_new_method_return(call);
    dbus_uint64_t idle = m_idleMs;
    dbus_message_append_args(reply, DBUS_TYPE_UINT64, &idle, DBUS_TYPE_INVALID);
    return reply;
  }
  if (!gnome && is(call, "/ScreenSaver", "org.freedesktop.ScreenSaver", "GetSessionIdleTime")) {
    ++m_idleQuestions;
    m_asked.notify_all();
    DBusMessage* reply = dbus_message_new_method_return(call);
    // The KDE answer is 32 bits, so idle times above 4294967295 ms wrap here.
    dbus_uint32_t idle = dbus_uint32_t(m_idleMs);
    dbus_message_append_args(reply, DBUS_TYPE_UINT32, &idle, DBUS_TYPE_INVALID);
    return reply;
  }
  if (gnome && is(call, "/org/gnome/SessionManager", "org.gnome.SessionManager", "IsInhibited")) {
    dbus_uint32_t flags = 0;
    // If the flags cannot be read they stay 0, and the reply is false.
    dbus_message_get_args(call, nullptr, DBUS_TYPE_UINT32, &flags, DBUS_TYPE_INVALID);
    // The reply is true only when the caller's flags include the bit worth 8.
    return booleanReply(call, m_inhibited && (flags & 8) != 0);
  }
  if (!gnome && is(call, "/org/freedesktop/PowerManagement/Inhibit",
                   "org.freedesktop.PowerManagement.Inhibit", "HasInhibit"))
    return booleanReply(call, m_inhibited);
  if (gnome && is(call, "/org/gnome/ScreenSaver", "org.gnome.ScreenSaver", "GetActive"))
    return booleanReply(call, m_locked);
  if (!gnome &&
      is(call, "/org/freedesktop/ScreenSaver", "org.freedesktop.ScreenSaver", "GetActive"))
    return booleanReply(call, m_locked);
  // Anything else, including questions meant for the other desktop's names, gets an unknown-method
  // error.
  return dbus_message_new_error(call, DBUS_ERROR_UNKNOWN_METHOD, "no such method here");
}

}  // namespace saver_test
