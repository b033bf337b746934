#pragma once
// Writes this run's recovery copy on a thread of its own, so the disk (and
// its flush) never holds up an edit. Only the newest wish counts: a copy
// handed over while an older one still waits replaces it.

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/wintypes.h"

namespace studio {

class RecoveryWriter {
public:
  explicit RecoveryWriter(std::string copyPath);
  ~RecoveryWriter();  // finishes what was handed over
  RecoveryWriter(const RecoveryWriter&) = delete;
  RecoveryWriter& operator=(const RecoveryWriter&) = delete;

  // The copy's whole bytes; written beside and renamed into place.
  void write(std::vector<BYTE> bytes);
  // Removes the copy.
  void remove();
  // Waits until everything handed over is on the disk; false when the last
  // write failed.
  bool finish();
  // The last write (or removal) done failed.
  bool failed();

private:
  void run();

  const std::string m_path;
  std::mutex m_mutex;
  std::condition_variable m_wake;
  std::condition_variable m_idle;
  // What the copy should become: these bytes, or removed.
  std::vector<BYTE> m_wanted;
  bool m_removal = false;
  bool m_pending = false;
  bool m_busy = false;
  bool m_stopping = false;
  bool m_lastFailed = false;
  std::thread m_thread;
};

}  // namespace studio
