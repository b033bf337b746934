/*
 * Reads and writes disk files through C runtime file descriptors, and saves files by writing a
 * temporary copy and then replacing the target. CFile turns its mode flags into _wopen flags,
 * moves data in chunks, and records each failure with setFailed() until the next Open.
 * SafeSaveFile must be opened, written through its CFile and then committed; commit() flushes,
 * closes and swaps the temporary in with replaceFile, and the destructor deletes the temporary
 * unless a commit succeeded.
 */
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <random>

#include "platform/file.h"
#include "platform/win32/system_files.h"

// Disk files through the C runtime's wide-path calls, always in binary mode.
using platform::win32::widePath;

CFile::~CFile() { CFile::Close(); }

bool CFile::Open(const std::string& path, unsigned flags) {
  Close();
  // Reset after Close(), so an error from closing the previous file does not carry over.
  m_failed = false;
  int oflags = _O_RDONLY;
  // Read-write is checked first, so it wins when both write flags are given.
  if (flags & modeReadWrite) {
    oflags = _O_RDWR;
  } else if (flags & modeWrite) {
    oflags = _O_WRONLY;
  }
  if (flags & modeCreate) oflags |= _O_CREAT | _O_TRUNC;
  // The permission bits apply only when _O_CREAT makes a new file.
  const int fd =
      _wopen(widePath(path).c_str(), oflags | _O_BINARY | _O_NOINHERIT, _S_IREAD | _S_IWRITE);
  if (fd < 0) {
    setFailed();
    return false;
  }
  m_fd = fd;
  m_path = path;
  return true;
}

void CFile::Close() {
  if (m_fd < 0) return;
  // The descriptor is dropped even when closing fails, so the object never closes it twice.
  if (_close(m_fd) != 0) setFailed();
  m_fd = -1;
}

bool CFile::IsOpen() const { return m_fd >= 0; }

// Returns fewer bytes than asked at end of file or on error; only an error marks the file failed.
UINT CFile::Read(void* buffer, UINT count) {
  if (m_fd < 0) {
    setFailed();
    return 0;
  }
  auto* out = static_cast<char*>(buffer);
  UINT got = 0;
  while (got < count) {
    // The C runtime reads at most INT_MAX bytes at a time.
    const unsigned chunk = std::min<unsigned>(count - got, 1u << 30);
    const int n = _read(m_fd, out + got, chunk);
    if (n < 0) {
      setFailed();
      break;
    }
    if (n == 0) break;
    got += UINT(n);
  }
  return got;
}

bool CFile::Write(const void* buffer, UINT count) {
  if (m_fd < 0) {
    setFailed();
    return false;
  }
  const auto* in = static_cast<const char*>(buffer);
  UINT put = 0;
  while (put < count) {
    const unsigned chunk = std::min<unsigned>(count - put, 1u << 30);
    const int n = _write(m_fd, in + put, chunk);
    // A write of zero bytes counts as failure, or the loop would never end.
    if (n <= 0) {
      setFailed();
      return false;
    }
    put += UINT(n);
  }
  return true;
}

// For example, at position 4 with offset -10 from current, base is 4 and -10 < -4, so -1 comes
// back and the position stays 4.
std::int64_t CFile::Seek(std::int64_t offset, SeekPosition from) {
  if (m_fd < 0) return -1;
  const int whence = from == begin ? SEEK_SET : from == current ? SEEK_CUR : SEEK_END;
  const std::int64_t here = _telli64(m_fd);
  const std::int64_t base = from == begin ? 0 : from == current ? here : GetLength();
  // A target before the start leaves the position alone, as on Linux.
  if (here < 0 || base < 0 || offset < -base) return -1;
  return _lseeki64(m_fd, offset, whence);
}

std::int64_t CFile::GetPosition() const { return m_fd < 0 ? -1 : _telli64(m_fd); }

std::int64_t CFile::GetLength() const {
  struct _stati64 st;
  if (m_fd < 0 || _fstati64(m_fd, &st) != 0) return -1;
  return std::int64_t(st.st_size);
}

bool CFile::Flush() {
  // _commit pushes the runtime's writes to disk, not only to the system's buffers.
  if (m_fd < 0 || _commit(m_fd) != 0) {
    setFailed();
    return false;
  }
  return true;
}

namespace {

std::string errorText(const std::string& path, int error) {
  return path + ": " + std::strerror(error);
}

}  // namespace

SafeSaveFile::SafeSaveFile(std::string target) : m_target(std::move(target)) {}

SafeSaveFile::~SafeSaveFile() {
  m_file.Close();
  if (!m_committed && !m_temporary.empty()) _wunlink(widePath(m_temporary).c_str());
}

bool SafeSaveFile::open() {
  // A non-empty temporary name means open() already succeeded, so each object opens once.
  if (!m_temporary.empty()) return false;
  std::random_device random;
  // A name nobody else uses, in the target's folder so the rename stays on one disk.
  for (int attempt = 0; attempt < 16; ++attempt) {
    // Names take the form target.N.tmp with N below 1000000.
    const std::string name = m_target + "." + std::to_string(random() % 1000000) + ".tmp";
    // _O_EXCL makes creation fail with EEXIST on a taken name, which moves on to another draw.
    const int fd = _wopen(widePath(name).c_str(), _O_CREAT | _O_EXCL | _O_RDWR | _O_BINARY,
                          _S_IREAD | _S_IWRITE);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      m_error = errorText(m_target, errno);
      return false;
    }
    // The file is reopened through m_file, so m_file owns the descriptor that is written.
    _close(fd);
    m_temporary = name;
    if (m_file.Open(m_temporary, CFile::modeReadWrite)) return true;
    m_error = errorText(m_temporary, errno);
    _wunlink(widePath(m_temporary).c_str());
    m_temporary.clear();
    return false;
  }
  m_error = errorText(m_target, EEXIST);
  return false;
}

bool SafeSaveFile::commit() {
  if (m_committed || m_temporary.empty()) return false;
  // Flushing comes before closing, and failed() is read again after Close(), so a late close error
  // also stops the replace.
  const bool written = m_file.IsOpen() && !m_file.failed() && m_file.Flush();
  m_file.Close();
  if (!written || m_file.failed() ||
      !platform::win32::replaceFile(widePath(m_temporary), widePath(m_target))) {
    // Every failure here is reported as EIO; the temporary is removed now, so the destructor has
    // nothing to delete.
    m_error = errorText(m_target, EIO);
    _wunlink(widePath(m_temporary).c_str());
    m_temporary.clear();
    return false;
  }
  m_committed = true;
  return true;
}
