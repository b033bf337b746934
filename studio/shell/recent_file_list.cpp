/*
 * Keeps up to four project paths, newest first, and reads and writes them through a Profile under
 * keys File1 to File4.
 */
#include "studio/shell/recent_file_list.h"

#include <algorithm>

namespace studio {
namespace {

constexpr const char* kSection = "Recent File List";

std::string keyFor(int index) { return "File" + std::to_string(index + 1); }

}  // namespace

void RecentFileList::load(const Profile& profile) {
  m_paths.clear();
  for (int i = 0; i < kSize; ++i) {
    std::string path = profile.getString(kSection, keyFor(i));
    // Empty keys are skipped, so gaps in the file close up.
    if (!path.empty()) m_paths.push_back(path);
  }
}

void RecentFileList::save(Profile& profile) const {
  for (int i = 0; i < kSize; ++i) {
    // Unused keys are written empty, which clears entries left over from a longer list.
    profile.writeString(kSection, keyFor(i), i < int(m_paths.size()) ? m_paths[i] : "");
  }
}

void RecentFileList::add(const std::string& path) {
  if (path.empty()) return;
  m_paths.erase(std::remove(m_paths.begin(), m_paths.end(), path), m_paths.end());
  m_paths.insert(m_paths.begin(), path);
  // With A, B, C, D, adding C gives C, A, B, D. Adding E then gives E, C, A, B.
  if (int(m_paths.size()) > kSize) m_paths.resize(kSize);
}

void RecentFileList::remove(int index) {
  if (index >= 0 && index < int(m_paths.size())) m_paths.erase(m_paths.begin() + index);
}

}  // namespace studio
