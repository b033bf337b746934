#pragma once
// A session bus of the test's own (dbus-daemon) with a service on it that
// answers as GNOME or KDE does about idleness, inhibition and the lock
// screen, from a thread of its own.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "saver_runner.h"

struct DBusConnection;
struct DBusMessage;

namespace saver_test {

class FakeDesktopBus {
public:
  enum class Desktop { None, Gnome, Kde };

  // False (reason says why) when dbus-daemon is missing or did not start.
  bool start(const std::string& folder, Desktop desktop, std::string& reason);
  ~FakeDesktopBus();

  const std::string& address() const { return m_address; }
  void set(std::uint64_t idleMs, bool inhibited, bool locked);
  // Waits until the idle time has been asked for `count` times in all.
  bool waitForIdleQuestions(int count);
  int idleQuestions();

private:
  void serve();
  DBusMessage* answer(DBusMessage* call);

  std::unique_ptr<SaverProcess> m_daemon;
  std::string m_address;
  Desktop m_desktop = Desktop::None;
  DBusConnection* m_connection = nullptr;
  std::thread m_thread;
  std::atomic<bool> m_stop{false};
  std::mutex m_mutex;
  std::condition_variable m_asked;
  std::uint64_t m_idleMs = 0;
  bool m_inhibited = false;
  bool m_locked = false;
  int m_idleQuestions = 0;
};

}  // namespace saver_test
