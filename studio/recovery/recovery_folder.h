#pragma once
// The folder of recovery copies. Each running program claims a copy name of
// its own and holds a lock beside it while it runs; a copy whose lock nobody
// holds was left by a run that did not end cleanly.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/wintypes.h"
#include "studio/recovery/recovery_copy.h"
#include "studio/shell/held_lock.h"

namespace studio {

struct LeftCopy {
  std::string file;
  bool readable = false;  // the header could be read; header is set
  RecoveryCopyHeader header;
  std::int64_t modifiedAt = 0;  // the file's own time, for one that is not readable
};

class RecoveryFolder {
public:
  explicit RecoveryFolder(std::string folder) : m_folder(std::move(folder)) {}

  // Makes the folder (private to the user) and claims this run's copy name;
  // false, with the reason, when the folder cannot be used.
  bool open(std::string* error);
  const std::string& folder() const { return m_folder; }
  // Where this run writes its copy; empty until open succeeded.
  const std::string& ownCopyPath() const { return m_ownCopy; }

  // Copies no running program holds, newest first.
  std::vector<LeftCopy> leftCopies() const;
  // The header and project of a copy; false with a reason when it cannot be
  // read or is not a recovery copy.
  static bool readCopy(const std::string& file, RecoveryCopyHeader* header,
                       std::vector<BYTE>* project, std::string* error);
  static bool remove(const std::string& file);
  // Moves a damaged copy into the "damaged" folder, where it is never listed
  // again but stays for the user; the new path, empty when it could not move.
  std::string keepAside(const std::string& file) const;

private:
  void removeDeadLocks() const;

  std::string m_folder;
  std::string m_ownCopy;
  HeldLock m_lock;
};

}  // namespace studio
