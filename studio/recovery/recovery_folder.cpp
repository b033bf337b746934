/*
 * Manages the folder of recovery copies with POSIX calls. open makes the folder private and picks
 * a copy name from the process id plus a random suffix. It then takes a lock file beside that name
 * and keeps it in m_lock. Copies and locks pair by extension, name.tavrec with name.lock.
 * leftCopies lists other runs' copies whose lock can be taken, reading only their headers.
 * readCopy reads a whole copy, and keepAside moves one into a damaged subfolder.
 */
#include "studio/recovery/recovery_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>

#include "studio/recovery/state_folder.h"

namespace studio {
namespace {

namespace fs = std::filesystem;

constexpr const char* kCopyExtension = ".tavrec";
constexpr const char* kLockExtension = ".lock";
// Larger than any project the cast can hold; a bigger file is not ours.
constexpr std::int64_t kLargestCopy = std::int64_t(2) << 30;

std::string lockPathOf(const std::string& copy) {
  // The stem stays and the extension changes, so "/r/12-ab.tavrec" gives "/r/12-ab.lock".
  return fs::path(copy).replace_extension(kLockExtension).string();
}

std::string newRunName() {
  std::random_device random;
  char suffix[9];
  // Eight hex digits of a 32-bit random value; the buffer holds them plus the terminator.
  std::snprintf(suffix, sizeof suffix, "%08x", unsigned(random()));
  // The name joins the pid and the suffix, as in "4321-0a1b2c3d".
  return std::to_string(::getpid()) + "-" + suffix;
}

// Opens a plain file of the folder without following a link.
int openPlainFile(const std::string& file, std::string* error, struct stat* st) {
  // O_NONBLOCK keeps the open from waiting on a FIFO in the folder, which fstat then refuses as
  // not regular.
  int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    *error = std::strerror(errno);
    return -1;
  }
  if (::fstat(fd, st) != 0 || !S_ISREG(st->st_mode)) {
    ::close(fd);
    *error = "not a plain file";
    return -1;
  }
  return fd;
}

bool readFully(int fd, BYTE* out, std::size_t size) {
  std::size_t got = 0;
  while (got < size) {
    ssize_t n = ::read(fd, out + got, size - got);
    // EINTR retries; end of file before size bytes, or any other error, fails.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    got += std::size_t(n);
  }
  return true;
}

}  // namespace

bool RecoveryFolder::open(std::string* error) {
  if (!makePrivateFolder(m_folder, error)) return false;
  const std::string copy = (fs::path(m_folder) / (newRunName() + kCopyExtension)).string();
  // The lock file holds this run's pid, and any outcome except Taken makes open fail.
  if (m_lock.take(lockPathOf(copy), std::to_string(::getpid()) + "\n", error) !=
      HeldLock::Outcome::Taken) {
    // take may leave error empty, so a reason is supplied here.
    if (error->empty()) *error = lockPathOf(copy) + ": in use";
    return false;
  }
  m_ownCopy = copy;
  // Dead locks are swept only once this run's own lock is held.
  removeDeadLocks();
  return true;
}

void RecoveryFolder::removeDeadLocks() const {
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(m_folder, error)) {
    if (entry.path().extension() != kLockExtension) continue;
    const std::string copy = fs::path(entry.path()).replace_extension(kCopyExtension).string();
    // symlink_status checks the copy path itself, so a link in its place also counts as a copy and
    // keeps its lock.
    if (fs::exists(fs::symlink_status(copy))) continue;
    // A lock nobody holds and no copy beside it: a run that was killed
    // before it had changes to keep. Taking it removes it.
    HeldLock dead;
    std::string ignored;
    dead.take(entry.path().string(), {}, &ignored);
  }
}

std::vector<LeftCopy> RecoveryFolder::leftCopies() const {
  std::vector<LeftCopy> left;
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(m_folder, error)) {
    const std::string file = entry.path().string();
    // This run's own copy is never offered.
    if (entry.path().extension() != kCopyExtension || file == m_ownCopy) continue;
    // A lock we can take belongs to nobody alive; taking it also removes it.
    HeldLock owner;
    std::string ignored;
    // A lock held by another run means that run is alive, so its copy is skipped; a lock taken
    // here is released at once.
    if (owner.take(lockPathOf(file), {}, &ignored) == HeldLock::Outcome::HeldByOther) continue;
    owner.release();

    LeftCopy copy;
    copy.file = file;
    std::string why;
    struct stat st;
    int fd = openPlainFile(file, &why, &st);
    // A copy that cannot be opened as a plain file is left out of the list.
    if (fd < 0) continue;
    copy.modifiedAt = std::int64_t(st.st_mtime);
    // Only the first kLongestRecoveryHeader bytes are read, or fewer for a shorter file; a copy
    // whose header does not parse is still listed, as not readable.
    std::vector<BYTE> start(std::min<std::size_t>(std::size_t(st.st_size), kLongestRecoveryHeader));
    std::size_t projectStart = 0;
    copy.readable = readFully(fd, start.data(), start.size()) &&
                    parseRecoveryHeader(start.data(), start.size(), &copy.header, &projectStart);
    ::close(fd);
    left.push_back(std::move(copy));
  }
  // Newest first, by header time, or by file time for an unreadable copy; equal times are ordered
  // by file name.
  std::sort(left.begin(), left.end(), [](const LeftCopy& a, const LeftCopy& b) {
    const std::int64_t at = a.readable ? a.header.madeAt : a.modifiedAt;
    const std::int64_t bt = b.readable ? b.header.madeAt : b.modifiedAt;
    return at != bt ? at > bt : a.file < b.file;
  });
  return left;
}

bool RecoveryFolder::readCopy(const std::string& file, RecoveryCopyHeader* header,
                              std::vector<BYTE>* project, std::string* error) {
  struct stat st;
  int fd = openPlainFile(file, error, &st);
  if (fd < 0) return false;
  // Checked before the buffer for the whole file is allocated.
  if (st.st_size > kLargestCopy) {
    ::close(fd);
    *error = "too large";
    return false;
  }
  std::vector<BYTE> bytes(std::size_t(st.st_size));
  const bool read = readFully(fd, bytes.data(), bytes.size());
  ::close(fd);
  std::size_t projectStart = 0;
  if (!read || !parseRecoveryHeader(bytes.data(), bytes.size(), header, &projectStart)) {
    *error = "not a recovery copy";
    return false;
  }
  // The project is everything after the header.
  project->assign(bytes.begin() + std::ptrdiff_t(projectStart), bytes.end());
  return true;
}

bool RecoveryFolder::remove(const std::string& file) { return ::unlink(file.c_str()) == 0; }

std::string RecoveryFolder::keepAside(const std::string& file) const {
  const fs::path aside = fs::path(m_folder) / "damaged";
  std::string error;
  // An empty result means the damaged folder could not be made or the rename failed; in either
  // case the copy stays where it was.
  if (!makePrivateFolder(aside.string(), &error)) return {};
  const fs::path target = aside / fs::path(file).filename();
  if (::rename(file.c_str(), target.c_str()) != 0) return {};
  return target.string();
}

}  // namespace studio
