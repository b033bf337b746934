#pragma once
// One editor per project: a lock file beside the open project names the user,
// machine and process holding it, so a second copy of the program can warn
// before two copies overwrite each other's work.

#include <optional>
#include <string>

#include "studio/shell/held_lock.h"

namespace studio {

struct LockOwner {
  std::string user;
  std::string machine;
  long process = 0;
};

// The running program as a lock names it.
LockOwner currentLockOwner();
std::string lockOwnerText(const LockOwner& owner);
// Nothing when the text is not a lock file's (foreign, cut short, too long).
std::optional<LockOwner> parseLockOwner(const std::string& text);

// The hidden lock file beside the project.
std::string projectLockPath(const std::string& projectPath);

// The question when the project is open elsewhere; owner when it could be read.
std::string lockedProjectQuestion(const std::string& fileName,
                                  const std::optional<LockOwner>& owner);

class ProjectLock {
public:
  enum class Claim { Taken, HeldByOther, Unlockable };

  // Takes the lock of the project at path, letting go of the one held before.
  // Unlockable when no lock file can be made there (a read-only folder): the
  // project opens all the same.
  Claim claim(const std::string& projectPath);
  void release() { m_lock.release(); }
  bool holds(const std::string& projectPath) const {
    return m_lock.held() && m_lock.path() == projectLockPath(projectPath);
  }

private:
  HeldLock m_lock;
};

}  // namespace studio
