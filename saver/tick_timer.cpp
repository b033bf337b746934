/*
 * Runs ticks on one thread. run waits one period or until cancelled, closes the gate, runs the
 * tick and opens the gate again. cancel waits on that gate before joining.
 */
#include "saver/tick_timer.h"

namespace saver {

void TickGate::wait() {
  std::unique_lock lock(m_mutex);
  m_changed.wait(lock, [&] { return m_open; });
}

void TickGate::reset() {
  std::lock_guard lock(m_mutex);
  m_open = false;
}

void TickGate::signal() {
  {
    std::lock_guard lock(m_mutex);
    m_open = true;
  }
  m_changed.notify_all();
}

void TickTimer::start(std::chrono::milliseconds period, std::function<void()> tick) {
  // Stops and joins any earlier thread first, so only one ever runs.
  cancel();
  m_period = period;
  m_tick = std::move(tick);
  m_cancelled = false;
  m_thread = std::thread([this] { run(); });
}

void TickTimer::cancel() {
  {
    std::lock_guard lock(m_mutex);
    m_cancelled = true;
  }
  m_wake.notify_all();
  m_gate.wait();
  if (m_thread.joinable()) m_thread.join();
}

void TickTimer::run() {
  for (;;) {
    {
      std::unique_lock lock(m_mutex);
      // One shot, armed again only after the previous tick's work.
      const auto due = std::chrono::steady_clock::now() + m_period;
      // A cancel made during a tick is seen right after it, since the predicate is checked before
      // any wait.
      if (m_wake.wait_until(lock, due, [&] { return m_cancelled; })) return;
      m_gate.wait();
      m_gate.reset();
    }
    m_tick();
    m_gate.signal();
  }
}

}  // namespace saver
