// Recovery copies and project lock files that earlier runs (or anyone able to
// write there) left on disk.
#include <cstdlib>
#include <string>

#include "studio/recovery/recovery_copy.h"
#include "studio/shell/project_lock.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  studio::RecoveryCopyHeader header;
  std::size_t projectStart = 0;
  // A header that reads must leave the project inside the bytes.
  if (studio::parseRecoveryHeader(data, size, &header, &projectStart) && projectStart > size)
    std::abort();
  studio::parseLockOwner(std::string(reinterpret_cast<const char*>(data), size));
  return 0;
}
