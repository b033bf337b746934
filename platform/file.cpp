/*
 * Wraps a POSIX descriptor in CFile, which records failures in the object instead of throwing;
 * open, read and write retry on EINTR. SafeSaveFile builds on it: open() creates a dot-named
 * temporary beside the target with mkstemps, and the caller writes through file(). commit() then
 * syncs, closes and renames the temporary over the target, and finally syncs the folder. Any
 * failure before the rename deletes the temporary and leaves the target as it was, and the
 * destructor deletes it when no commit succeeded.
 */
#include "platform/file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <new>

CFile::~CFile() { CFile::Close(); }

// Opening always closes first and clears the failure flag, so a reused CFile starts fresh;
// lastError keeps its earlier value.
bool CFile::Open(const std::string& path, unsigned flags) {
  Close();
  m_failed = false;
  int oflags = O_RDONLY;
  // Read-write wins when both mode bits are set, and with neither the file opens read-only.
  // modeCreate also truncates an existing file.
  if (flags & modeReadWrite) {
    oflags = O_RDWR;
  } else if (flags & modeWrite) {
    oflags = O_WRONLY;
  }
  if (flags & modeCreate) oflags |= O_CREAT | O_TRUNC;
  int fd;
  do {
    // O_CLOEXEC keeps the descriptor out of child processes. On creation, mode 0666 is reduced by
    // the umask.
    fd = ::open(path.c_str(), oflags | O_CLOEXEC, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    setFailed(errno);
    return false;
  }
  m_fd = fd;
  m_path = path;
  return true;
}

void CFile::Close() {
  if (m_fd < 0) return;
  // close() must not be retried on EINTR: the descriptor is gone either way.
  if (::close(m_fd) != 0 && errno != EINTR) setFailed(errno);
  m_fd = -1;
}

bool CFile::IsOpen() const { return m_fd >= 0; }

// Loops until count bytes arrive or the file ends, so a short result means end of file or an
// error; failed() tells them apart.
UINT CFile::Read(void* buffer, UINT count) {
  if (m_fd < 0) {
    setFailed();
    return 0;
  }
  auto* out = static_cast<char*>(buffer);
  UINT got = 0;
  while (got < count) {
    ssize_t n = ::read(m_fd, out + got, count - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      setFailed();
      break;
    }
    if (n == 0) break;  // end of file
    got += UINT(n);
  }
  return got;
}

// Repeats until every byte is written, since write() may accept fewer than asked.
bool CFile::Write(const void* buffer, UINT count) {
  if (m_fd < 0) {
    setFailed();
    return false;
  }
  const auto* in = static_cast<const char*>(buffer);
  UINT put = 0;
  while (put < count) {
    ssize_t n = ::write(m_fd, in + put, count - put);
    if (n < 0) {
      if (errno == EINTR) continue;
      setFailed(errno);
      return false;
    }
    put += UINT(n);
  }
  return true;
}

std::int64_t CFile::Seek(std::int64_t offset, SeekPosition from) {
  if (m_fd < 0) return -1;
  int whence = from == begin ? SEEK_SET : from == current ? SEEK_CUR : SEEK_END;
  // lseek refuses a negative target with EINVAL and leaves the position alone.
  off_t position = ::lseek(m_fd, off_t(offset), whence);
  return position < 0 ? -1 : std::int64_t(position);
}

std::int64_t CFile::GetPosition() const {
  if (m_fd < 0) return -1;
  off_t position = ::lseek(m_fd, 0, SEEK_CUR);
  return position < 0 ? -1 : std::int64_t(position);
}

std::int64_t CFile::GetLength() const {
  struct stat st;
  if (m_fd < 0 || ::fstat(m_fd, &st) != 0) return -1;
  return std::int64_t(st.st_size);
}

bool CFile::Flush() {
  // There is no buffer of our own: flushing means reaching the disk.
  if (m_fd < 0 || ::fsync(m_fd) != 0) {
    setFailed(m_fd < 0 ? EBADF : errno);
    return false;
  }
  return true;
}

namespace {

std::string errorText(const std::string& path, int error) {
  return path + ": " + std::strerror(error);
}

// For example, "a/b.txt" gives "a", "/b.txt" gives "/" and "b.txt" gives ".".
std::string folderOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The process's file creation mask, read without changing it (umask() would
// race with other threads creating files).
mode_t currentUmask() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    // The value after "Umask:" is octal. If the line or the file is missing, 022 is assumed.
    if (line.rfind("Umask:", 0) == 0) return mode_t(std::strtoul(line.c_str() + 6, nullptr, 8));
  }
  return 022;
}

}  // namespace

SafeSaveFile::SafeSaveFile(std::string target) : m_target(std::move(target)) {}

bool SafeSaveFile::fail(const std::string& path, int error) {
  m_error = errorText(path, error);
  m_errorNumber = error;
  return false;
}

SafeSaveFile::~SafeSaveFile() {
  m_file.Close();
  if (!m_committed && !m_temporary.empty()) ::unlink(m_temporary.c_str());
}

bool SafeSaveFile::open() {
  // A second open() is refused while a temporary exists.
  if (!m_temporary.empty()) return false;
  std::size_t slash = m_target.rfind('/');
  std::string name = slash == std::string::npos ? m_target : m_target.substr(slash + 1);
  // A target ending in '/' names no file.
  if (name.empty()) return fail(m_target, EISDIR);
  std::string folder = folderOf(m_target);
  // For example, target "/d/save.dat" gives "/d/.save.dat.XXXXXX.tmp". The 4 tells mkstemps that
  // the ".tmp" suffix follows the six X's, and the root folder avoids a doubled slash.
  std::string pattern = (folder == "/" ? std::string() : folder) + "/." + name + ".XXXXXX.tmp";
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  int fd = ::mkstemps(buffer.data(), 4);
  if (fd < 0) return fail(m_target, errno);
  m_temporary = buffer.data();
  // mkstemps makes the file private; give it the target's permissions, or
  // those of a newly created file.
  struct stat st;
  mode_t mode =
      ::stat(m_target.c_str(), &st) == 0 ? (st.st_mode & 07777) : (0666 & ~currentUmask());
  ::fchmod(fd, mode);
  ::close(fd);
  // The mkstemps descriptor was closed, so the file is reopened through CFile to gain its failure
  // tracking.
  if (!m_file.Open(m_temporary, CFile::modeReadWrite)) {
    fail(m_temporary, errno);
    ::unlink(m_temporary.c_str());
    m_temporary.clear();
    return false;
  }
  return true;
}

bool SafeSaveFile::commit() {
  if (m_committed || m_temporary.empty()) return false;
  // A write failure recorded earlier fails the commit even when the flush succeeds, and Close()
  // can record one too.
  bool written = m_file.IsOpen() && !m_file.failed() && m_file.Flush();
  m_file.Close();
  if (!written || m_file.failed()) {
    // When the file gave no error number, EIO is reported.
    fail(m_target, m_file.lastError() != 0 ? m_file.lastError() : EIO);
    ::unlink(m_temporary.c_str());
    m_temporary.clear();
    return false;
  }
  // rename replaces the target in one step, so a reader sees either the old file or the new one.
  if (::rename(m_temporary.c_str(), m_target.c_str()) != 0) {
    fail(m_target, errno);
    ::unlink(m_temporary.c_str());
    m_temporary.clear();
    return false;
  }
  // From here on the save counts as committed, and the folder sync below ignores its own failure.
  m_committed = true;
  // Make the rename itself durable; the data already is.
  int dir = ::open(folderOf(m_target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}
