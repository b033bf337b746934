#pragma once
// Little-endian lengths in clipboard blocks, checked against the bytes present.

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/file.h"

namespace studio {

// False when fewer than four bytes follow offset.
bool readU32(const std::vector<BYTE>& bytes, std::size_t offset, std::uint32_t* value);

// Reserves a u32, lets the producer append its bytes, then stores their count.
void writeLengthPrefixed(CFile& file, const std::function<std::int64_t()>& producer);

// The two parts of an undo snapshot (u32 A, A bytes, u32 B, B bytes); false
// when a length does not fit the block.
struct SnapshotParts {
  std::size_t frameOffset = 4;
  std::size_t frameLength = 0;
  std::size_t groupOffset = 0;
  std::size_t groupLength = 0;
};
bool splitSnapshot(const std::vector<BYTE>& snapshot, SnapshotParts* parts);

}  // namespace studio
