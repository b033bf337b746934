#pragma once
// A lock file held open under an advisory lock for as long as the object
// lives. The system lets go of the lock when the process ends, however it
// ends, so a lock that can be taken belongs to nobody alive: a lock left by a
// killed program is taken over without asking.

#include <string>

namespace studio {

class HeldLock {
public:
  enum class Outcome { Taken, HeldByOther, Failed };

  HeldLock() = default;
  ~HeldLock() { release(); }
  HeldLock(HeldLock&& other) noexcept;
  // Lets go of the lock held before.
  HeldLock& operator=(HeldLock&& other) noexcept;

  // Creates or takes over the file at path and writes text into it. A
  // symbolic link or anything but a plain file in its place is refused.
  Outcome take(const std::string& path, const std::string& text, std::string* error);
  // Removes the file and lets go of the lock.
  void release();
  bool held() const { return m_fd >= 0; }
  const std::string& path() const { return m_path; }

private:
  int m_fd = -1;
  std::string m_path;
};

// The start of the lock file's text, at most limit bytes; empty when it cannot be read.
std::string readLockText(const std::string& path, std::size_t limit = 4096);

}  // namespace studio
