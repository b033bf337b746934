/*
 * Finds and prepares the folder for recovery copies. recoveryFolderPath places tavrin/recovery
 * under the XDG state folder or under ~/.local/state. makePrivateFolder creates that folder and
 * its parent with mode 0700 and checks that both belong to the user.
 */
#include "studio/recovery/state_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace studio {

std::string recoveryFolderPath(const std::string& stateHome, const std::string& home) {
  namespace fs = std::filesystem;
  fs::path base;
  if (!stateHome.empty() && fs::path(stateHome).is_absolute()) {
    base = stateHome;
  } else if (!home.empty() && fs::path(home).is_absolute()) {
    // With HOME=/home/u and no state home, the result is /home/u/.local/state/tavrin/recovery.
    base = fs::path(home) / ".local" / "state";
  } else {
    return {};
  }
  return (base / "tavrin" / "recovery").string();
}

bool makePrivateFolder(const std::string& path, std::string* error) {
  namespace fs = std::filesystem;
  const fs::path folder(path);
  std::error_code ignored;
  // Parents the user may share (~/.local/state) keep the usual permissions;
  // only our own folders are made private.
  fs::create_directories(folder.parent_path().parent_path(), ignored);
  for (const fs::path& own : {folder.parent_path(), folder}) {
    if (::mkdir(own.c_str(), 0700) != 0 && errno != EEXIST) {
      *error = own.string() + ": " + std::strerror(errno);
      return false;
    }
    struct stat st;
    // lstat, not stat, so a symbolic link in the folder's place is seen as a link and refused.
    if (::lstat(own.c_str(), &st) != 0) {
      *error = own.string() + ": " + std::strerror(errno);
      return false;
    }
    if (!S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) {
      *error = own.string() + ": not a folder of this user";
      return false;
    }
    // Group or other permission bits left on an existing folder are cleared.
    if ((st.st_mode & 077) != 0 && ::chmod(own.c_str(), 0700) != 0) {
      *error = own.string() + ": " + std::strerror(errno);
      return false;
    }
  }
  return true;
}

}  // namespace studio
