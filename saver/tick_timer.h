#pragma once
// The frame timer: a thread that runs one tick, then waits the period again,
// so the period is the requested one plus the drawing time and ticks never
// pile up. The tick gate is open whenever no tick runs; cancelling waits for
// it, so whatever the tick uses is never freed under it.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace saver {

// A manual-reset event.
class TickGate {
public:
  void wait();  // until signalled
  void reset();
  void signal();

private:
  std::mutex m_mutex;
  std::condition_variable m_changed;
  bool m_open = true;
};

class TickTimer {
public:
  TickTimer() = default;
  ~TickTimer() { cancel(); }
  TickTimer(const TickTimer&) = delete;
  TickTimer& operator=(const TickTimer&) = delete;

  // The first tick comes one period from now.
  void start(std::chrono::milliseconds period, std::function<void()> tick);
  // No tick starts after this returns, and none is running.
  void cancel();

private:
  void run();

  std::chrono::milliseconds m_period{33};
  std::function<void()> m_tick;
  TickGate m_gate;
  std::mutex m_mutex;
  std::condition_variable m_wake;
  bool m_cancelled = false;
  std::thread m_thread;
};

}  // namespace saver
