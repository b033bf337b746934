/*
 * Opens the file, refuses an empty or over-limit length, and reads every byte in one call.
 */
#include "engine/codec/whole_file.h"

#include <cstdint>

#include "platform/file.h"

namespace codec {

bool readWholeFile(const std::string& path, std::size_t limit, std::vector<BYTE>* bytes) {
  CFile file;
  if (!file.Open(path, CFile::modeRead)) return false;
  const std::int64_t length = file.GetLength();
  if (length <= 0 || std::uint64_t(length) > limit) return false;
  bytes->resize(std::size_t(length));
  // A short read gives false, with bytes left at the resized length.
  return file.Read(bytes->data(), UINT(length)) == UINT(length);
}

}  // namespace codec
