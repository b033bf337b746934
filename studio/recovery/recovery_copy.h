#pragma once
// A recovery copy's bytes: a short text header naming the project file it
// belongs to and when it was made, then the project exactly as a save writes
// it.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/wintypes.h"

namespace studio {

struct RecoveryCopyHeader {
  std::string projectPath;  // UTF-8, absolute; empty for an untitled project
  std::int64_t madeAt = 0;  // seconds since 1970 (UTC)
};

// The header is never longer than this.
inline constexpr std::size_t kLongestRecoveryHeader = 8192;

std::vector<BYTE> recoveryCopyBytes(const RecoveryCopyHeader& header,
                                    const std::vector<BYTE>& project);

// Reads the header at the start of bytes. False for anything that is not a
// whole header of ours; else *projectStart is where the project begins.
bool parseRecoveryHeader(const BYTE* bytes, std::size_t size, RecoveryCopyHeader* header,
                         std::size_t* projectStart);

}  // namespace studio
