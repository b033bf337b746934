/*
 * Runs a worker thread that carries out the newest request for this run's copy, either writing its
 * whole bytes through SafeSaveFile or unlinking the file. Callers set m_wanted, m_removal and
 * m_pending under the mutex and wake the thread. finish waits on m_idle until nothing is pending
 * or in progress. The destructor lets the thread complete any pending request before joining it.
 */
#include "studio/recovery/recovery_writer.h"

#include <unistd.h>

#include <cerrno>

#include "platform/file.h"

namespace studio {
namespace {

bool writeDurably(const std::string& path, const std::vector<BYTE>& bytes) {
  SafeSaveFile target(path);
  if (!target.open()) return false;
  // CFile takes at most 4 GiB at once; copies are far smaller.
  return target.file().Write(bytes.data(), UINT(bytes.size())) && target.commit();
}

}  // namespace

RecoveryWriter::RecoveryWriter(std::string copyPath)
    : m_path(std::move(copyPath)), m_thread([this] { run(); }) {}

RecoveryWriter::~RecoveryWriter() {
  {
    std::lock_guard lock(m_mutex);
    m_stopping = true;
  }
  m_wake.notify_one();
  m_thread.join();
}

void RecoveryWriter::write(std::vector<BYTE> bytes) {
  {
    std::lock_guard lock(m_mutex);
    m_wanted = std::move(bytes);
    m_removal = false;
    m_pending = true;
  }
  m_wake.notify_one();
}

void RecoveryWriter::remove() {
  {
    std::lock_guard lock(m_mutex);
    m_wanted.clear();
    m_removal = true;
    m_pending = true;
  }
  m_wake.notify_one();
}

bool RecoveryWriter::finish() {
  std::unique_lock lock(m_mutex);
  m_idle.wait(lock, [this] { return !m_pending && !m_busy; });
  return !m_lastFailed;
}

bool RecoveryWriter::failed() {
  std::lock_guard lock(m_mutex);
  return m_lastFailed;
}

void RecoveryWriter::run() {
  std::unique_lock lock(m_mutex);
  for (;;) {
    m_wake.wait(lock, [this] { return m_pending || m_stopping; });
    // With nothing pending, only stopping ends the loop, so a request handed over before
    // destruction is still carried out.
    if (!m_pending) break;
    const std::vector<BYTE> wanted = std::move(m_wanted);
    const bool removal = m_removal;
    m_wanted.clear();
    m_pending = false;
    m_busy = true;
    // The mutex is released during the disk work, so write and remove can queue a newer request
    // meanwhile.
    lock.unlock();
    const bool done =
        removal ? (::unlink(m_path.c_str()) == 0 || errno == ENOENT) : writeDurably(m_path, wanted);
    lock.lock();
    m_busy = false;
    m_lastFailed = !done;
    // A request queued during the work keeps finish waiting until it too is done.
    if (!m_pending) m_idle.notify_all();
  }
  m_idle.notify_all();
}

}  // namespace studio
