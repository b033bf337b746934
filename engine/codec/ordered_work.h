#pragma once
// Runs numbered jobs on the calling thread and one helper thread while the
// caller takes the results strictly in order, so the output is the same as
// one thread's. The helper runs at most a few jobs ahead to bound memory.

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace codec {

template <class Result>
class OrderedWork {
public:
  OrderedWork(std::size_t count, std::function<Result(std::size_t)> job)
      : m_job(std::move(job)), m_results(count) {
    if (count > 1 && std::thread::hardware_concurrency() > 1) {
      m_helper = std::thread([this] { helpOut(); });
    }
  }
  ~OrderedWork() {
    {
      std::lock_guard lock(m_mutex);
      m_next = m_results.size();  // nothing more is handed out
    }
    m_changed.notify_all();
    if (m_helper.joinable()) m_helper.join();
  }
  OrderedWork(const OrderedWork&) = delete;
  OrderedWork& operator=(const OrderedWork&) = delete;

  // The result of job index; call with 0, 1, 2, ... in turn.
  Result take(std::size_t index) {
    std::unique_lock lock(m_mutex);
    while (!m_results[index]) {
      if (mayStart()) {
        runOne(lock);
      } else {
        m_changed.wait(lock);
      }
    }
    Result result = std::move(*m_results[index]);
    m_results[index].reset();
    m_taken = index + 1;
    m_changed.notify_all();
    return result;
  }

private:
  static constexpr std::size_t kAhead = 8;

  bool mayStart() const { return m_next < m_results.size() && m_next < m_taken + kAhead; }

  // Runs the next job without holding the lock.
  void runOne(std::unique_lock<std::mutex>& lock) {
    const std::size_t index = m_next++;
    lock.unlock();
    Result result = m_job(index);
    lock.lock();
    m_results[index] = std::move(result);
    m_changed.notify_all();
  }

  void helpOut() {
    std::unique_lock lock(m_mutex);
    while (true) {
      m_changed.wait(lock, [&] { return m_next >= m_results.size() || mayStart(); });
      if (m_next >= m_results.size()) return;
      runOne(lock);
    }
  }

  std::function<Result(std::size_t)> m_job;
  std::vector<std::optional<Result>> m_results;
  std::mutex m_mutex;
  std::condition_variable m_changed;
  std::size_t m_next = 0;
  std::size_t m_taken = 0;
  std::thread m_helper;
};

}  // namespace codec
