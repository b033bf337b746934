/*
 * Makes an empty hidden file with mkstemp beside the target, lets the caller write it by
 * temporaryPath, and renames it over the target on commit; the destructor deletes it unless commit
 * succeeded. create must come before commit, since commit fails while no temporary exists.
 */
#include "video/output_file.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

namespace video {

OutputFile::OutputFile(std::string target) : m_target(std::move(target)) {}

OutputFile::~OutputFile() {
  if (!m_committed && !m_temporary.empty()) std::remove(m_temporary.c_str());
}

bool OutputFile::create(std::string& error) {
  const std::filesystem::path target(m_target);
  // A path ending in a separator, such as "out/", has an empty file name and is refused.
  if (target.filename().empty()) {
    error = m_target + ": not a file name";
    return false;
  }
  // Hidden, so a file manager does not show the half-written file.
  std::string hidden(".");
  hidden += target.filename().string();
  hidden += ".XXXXXX";
  // The temporary sits in the target's own folder, so the rename stays on one file system.
  const std::string name = (target.parent_path() / hidden).string();
  std::vector<char> buffer(name.begin(), name.end());
  buffer.push_back('\0');
  // mkstemp rewrites the XXXXXX in place, hence the writable copy.
  const int descriptor = ::mkstemp(buffer.data());
  if (descriptor < 0) {
    error = m_target + ": cannot write in its folder (" + std::strerror(errno) + ")";
    return false;
  }
  ::close(descriptor);
  m_temporary = buffer.data();
  return true;
}

bool OutputFile::commit(std::string& error) {
  if (m_temporary.empty()) {
    error = m_target + ": nothing was written";
    return false;
  }
  // mkstemp makes the file private; an exported video is meant to be shared.
  std::error_code ignored;
  // A failed permission change is ignored: the file is still committed.
  std::filesystem::permissions(m_temporary, std::filesystem::perms(0644), ignored);
  if (std::rename(m_temporary.c_str(), m_target.c_str()) != 0) {
    error = m_target + ": cannot be replaced (" + std::strerror(errno) + ")";
    return false;
  }
  m_committed = true;
  return true;
}

}  // namespace video
