#pragma once
// The most recently used projects, newest first, kept in the settings file
// under "Recent File List" as "File1" to "File4".

#include <string>
#include <vector>

#include "studio/shell/profile.h"

namespace studio {

class RecentFileList {
public:
  static constexpr int kSize = 4;

  void load(const Profile& profile);
  void save(Profile& profile) const;

  // Puts the path first, dropping an older entry of the same path and the
  // oldest entry beyond four.
  void add(const std::string& path);
  void remove(int index);

  const std::vector<std::string>& paths() const { return m_paths; }

private:
  std::vector<std::string> m_paths;
};

}  // namespace studio
