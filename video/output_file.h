#pragma once
// A file written under a temporary name beside its target and renamed over
// it only when complete, so a failed or cancelled export leaves nothing
// half-written and never damages an existing file.

#include <string>

namespace video {

class OutputFile {
public:
  explicit OutputFile(std::string target);
  ~OutputFile();  // removes the temporary file unless committed
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // Creates the empty temporary file; false with the reason in error.
  bool create(std::string& error);
  const std::string& temporaryPath() const { return m_temporary; }
  // Renames the finished temporary file over the target.
  bool commit(std::string& error);

private:
  std::string m_target;
  std::string m_temporary;
  bool m_committed = false;
};

}  // namespace video
