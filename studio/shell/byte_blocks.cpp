/*
 * Reads little-endian u32 values with bounds checks, writes a length-prefixed block by filling in
 * its length afterwards, and splits a two-part undo snapshot after checking both lengths.
 */
#include "studio/shell/byte_blocks.h"

namespace studio {

bool readU32(const std::vector<BYTE>& bytes, std::size_t offset, std::uint32_t* value) {
  // The offset test comes first so size minus offset cannot wrap; for example, 6 bytes at offset 3
  // leave 3, which fails.
  if (offset > bytes.size() || bytes.size() - offset < 4) return false;
  *value = std::uint32_t(bytes[offset]) | std::uint32_t(bytes[offset + 1]) << 8 |
           std::uint32_t(bytes[offset + 2]) << 16 | std::uint32_t(bytes[offset + 3]) << 24;
  return true;
}

void writeLengthPrefixed(CFile& file, const std::function<std::int64_t()>& producer) {
  const std::int64_t start = file.GetPosition();
  const BYTE zero[4] = {};
  file.Write(zero, 4);
  std::int64_t length = producer();
  std::int64_t end = file.GetPosition();
  // The producer's count is cut to 32 bits for the field.
  const std::uint32_t value = std::uint32_t(length);
  const BYTE field[4] = {BYTE(value), BYTE(value >> 8), BYTE(value >> 16), BYTE(value >> 24)};
  file.Seek(start, CFile::begin);
  file.Write(field, 4);
  // Returns to the block's end so later writes follow it.
  file.Seek(end, CFile::begin);
}

bool splitSnapshot(const std::vector<BYTE>& snapshot, SnapshotParts* parts) {
  std::uint32_t a = 0;
  std::uint32_t b = 0;
  // A successful read proves at least 4 bytes, so size minus 4 cannot wrap; A must leave room only
  // within the block.
  if (!readU32(snapshot, 0, &a) || a > snapshot.size() - 4) return false;
  const std::size_t second = 4 + std::size_t(a);
  // Example: a 10-byte block with A = 2 puts B at offset 6, and B may be at most 10 - 6 - 4 = 0.
  if (!readU32(snapshot, second, &b) || b > snapshot.size() - second - 4) return false;
  parts->frameLength = a;
  parts->groupOffset = second + 4;
  parts->groupLength = b;
  return true;
}

}  // namespace studio
