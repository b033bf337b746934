/*
 * Names the running user, host and process in a lock file beside the project and reads such text
 * back. ProjectLock::claim builds the text with currentLockOwner and lockOwnerText, and HeldLock
 * takes the file at projectLockPath. parseLockOwner and lockedProjectQuestion turn another
 * holder's text into the question put to the user.
 */
#include "studio/shell/project_lock.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace studio {
namespace {

constexpr std::size_t kLongestField = 256;

bool printable(const std::string& value) {
  // Values must be 1 to 256 bytes with no control characters, so a CR or other control byte from a
  // foreign file is refused.
  if (value.empty() || value.size() > kLongestField) return false;
  for (unsigned char c : value) {
    if (c < 0x20 || c == 0x7f) return false;
  }
  return true;
}

}  // namespace

LockOwner currentLockOwner() {
  LockOwner owner;
  // The account name comes from the password database; without an entry, the numeric effective
  // user id is used instead.
  if (const passwd* entry = ::getpwuid(::geteuid())) owner.user = entry->pw_name;
  if (owner.user.empty()) owner.user = std::to_string(::geteuid());
  char host[256] = {};
  // One byte is held back so the name stays terminated even when gethostname truncates it.
  if (::gethostname(host, sizeof host - 1) == 0) owner.machine = host;
  if (owner.machine.empty()) owner.machine = "localhost";
  owner.process = long(::getpid());
  return owner;
}

std::string lockOwnerText(const LockOwner& owner) {
  return "user=" + owner.user + "\nmachine=" + owner.machine +
         "\nprocess=" + std::to_string(owner.process) + "\n";
}

std::optional<LockOwner> parseLockOwner(const std::string& text) {
  LockOwner owner;
  std::istringstream lines(text);
  std::string line;
  int fields = 0;
  while (std::getline(lines, line)) {
    const std::size_t equals = line.find('=');
    // Any line without '=' makes the whole text foreign.
    if (equals == std::string::npos) return std::nullopt;
    const std::string key = line.substr(0, equals);
    const std::string value = line.substr(equals + 1);
    if (!printable(value)) return std::nullopt;
    if (key == "user") {
      owner.user = value;
    } else if (key == "machine") {
      owner.machine = value;
    } else if (key == "process") {
      // At most ten digits and no sign; a zero process is refused by the positive check below.
      if (value.size() > 10 || value.find_first_not_of("0123456789") != std::string::npos) {
        return std::nullopt;
      }
      owner.process = std::strtol(value.c_str(), nullptr, 10);
    } else {
      return std::nullopt;
    }
    // A repeated key counts twice, so with exactly three lines a duplicate leaves one field unset
    // and the checks below refuse it.
    ++fields;
  }
  if (fields != 3 || owner.user.empty() || owner.machine.empty() || owner.process <= 0) {
    return std::nullopt;
  }
  return owner;
}

std::string projectLockPath(const std::string& projectPath) {
  const std::filesystem::path path(projectPath);
  std::string name = ".";
  name += path.filename().string();
  name += ".lock";
  // For /work/show.tav the lock is /work/.show.tav.lock; a bare file name gives .show.tav.lock in
  // the current folder.
  return (path.parent_path() / name).string();
}

std::string lockedProjectQuestion(const std::string& fileName,
                                  const std::optional<LockOwner>& owner) {
  std::string text = fileName + " は他のタヴリンで開かれています。";
  if (owner) {
    text += "\n(ユーザー: " + owner->user + "、コンピューター: " + owner->machine +
            "、プロセス: " + std::to_string(owner->process) + ")";
  }
  return text + "\n読み取り専用で開きますか?";
}

ProjectLock::Claim ProjectLock::claim(const std::string& projectPath) {
  // Claiming the project already held keeps the lock without reopening or rewriting the file.
  if (holds(projectPath)) return Claim::Taken;
  // The new lock is taken in a separate object, so a project held elsewhere leaves the current
  // lock in place.
  HeldLock next;
  std::string error;
  switch (next.take(projectLockPath(projectPath), lockOwnerText(currentLockOwner()), &error)) {
    case HeldLock::Outcome::HeldByOther:
      return Claim::HeldByOther;
    case HeldLock::Outcome::Failed:
      // A failure lets go of the old project's lock, since the new project opens without one.
      m_lock.release();
      return Claim::Unlockable;
    case HeldLock::Outcome::Taken:
      break;
  }
  // Moving in releases the previous lock first, which removes its file.
  m_lock = std::move(next);
  return Claim::Taken;
}

}  // namespace studio
