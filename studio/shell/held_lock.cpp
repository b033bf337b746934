/*
 * Takes an exclusive, non-blocking flock on a plain lock file, writes the owner text into it and
 * keeps the descriptor open in a HeldLock until release or destruction. take first lets go of any
 * lock held, then opens, checks, locks and confirms that the path still names the locked file
 * before writing. release removes the file before closing, so the name is gone while the lock
 * still stands. readLockText lets another process read the text without locking.
 */
#include "studio/shell/held_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace studio {
namespace {

// Formats a message as the path, a colon and the system's text for the error number.
std::string reason(const std::string& path, int error) {
  return path + ": " + std::strerror(error);
}

// Loops because write may put fewer bytes than asked; EINTR retries, and a zero or failed write
// returns false.
bool writeAll(int fd, const std::string& text) {
  std::size_t put = 0;
  while (put < text.size()) {
    ssize_t n = ::write(fd, text.data() + put, text.size() - put);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    put += std::size_t(n);
  }
  return true;
}

}  // namespace

HeldLock::HeldLock(HeldLock&& other) noexcept : m_fd(other.m_fd), m_path(std::move(other.m_path)) {
  other.m_fd = -1;
}

HeldLock& HeldLock::operator=(HeldLock&& other) noexcept {
  if (this != &other) {
    release();
    m_fd = other.m_fd;
    m_path = std::move(other.m_path);
    other.m_fd = -1;
  }
  return *this;
}

HeldLock::Outcome HeldLock::take(const std::string& path, const std::string& text,
                                 std::string* error) {
  release();
  // Another program may remove the file between our open and our lock; then
  // the lock is on a file nobody sees, and we start again.
  for (int attempt = 0; attempt < 5; ++attempt) {
    // O_NOFOLLOW refuses a symbolic link as the last component; O_CREAT makes the file with mode
    // 0644 when it is absent.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
      *error = reason(path, errno);
      return Outcome::Failed;
    }
    struct stat opened;
    // A directory, FIFO or device opened in its place is rejected with EINVAL.
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
      ::close(fd);
      *error = reason(path, EINVAL);
      return Outcome::Failed;
    }
    // LOCK_NB makes a lock held through another descriptor fail at once with EWOULDBLOCK instead
    // of waiting.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      const int cause = errno;
      ::close(fd);
      if (cause == EWOULDBLOCK) return Outcome::HeldByOther;
      *error = reason(path, cause);
      return Outcome::Failed;
    }
    struct stat named;
    // After locking, the name must still lead to the same inode and device; if a holder unlinked
    // it, as release does, or replaced it, the loop opens again, up to five times.
    if (::lstat(path.c_str(), &named) != 0 || named.st_ino != opened.st_ino ||
        named.st_dev != opened.st_dev) {
      ::close(fd);
      continue;
    }
    // The old text is cut first, so a shorter text leaves no tail; on failure the file is unlinked
    // while still locked.
    if (::ftruncate(fd, 0) != 0 || !writeAll(fd, text)) {
      *error = reason(path, errno);
      ::unlink(path.c_str());
      ::close(fd);
      return Outcome::Failed;
    }
    m_fd = fd;
    m_path = path;
    return Outcome::Taken;
  }
  *error = reason(path, EAGAIN);
  return Outcome::Failed;
}

void HeldLock::release() {
  if (m_fd < 0) return;
  // Removed while still held, so nobody takes a lock that is about to vanish.
  ::unlink(m_path.c_str());
  ::close(m_fd);
  m_fd = -1;
  m_path.clear();
}

std::string readLockText(const std::string& path, std::size_t limit) {
  // O_NONBLOCK keeps the open from waiting on a FIFO placed at the path; the fstat check then
  // reads only a plain file.
  int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return {};
  struct stat st;
  std::string text;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
    text.resize(limit);
    // A single read, so the text may be shorter than the file even below limit; a failed read
    // gives an empty string.
    ssize_t n = ::read(fd, text.data(), limit);
    text.resize(n > 0 ? std::size_t(n) : 0);
  }
  ::close(fd);
  return text;
}

}  // namespace studio
