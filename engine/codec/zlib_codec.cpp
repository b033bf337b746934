// The engine's size-then-fill zlib operations. Each call keeps its own
// buffers, so the save may compress on several threads at once.

#include <algorithm>
#include <cstring>

#include "engine/codec/size_limits.h"
#include "engine/codec/zlib_stream.h"
#include "engine/render/tavengine.h"

namespace {

// Copies as much of the stream as both it and the caller's buffer hold; a null destination or a
// nonpositive length gets nothing.
void copyPrefix(const std::vector<BYTE>& bytes, BYTE* destination, long destinationLength) {
  if (destination == nullptr || destinationLength <= 0) return;
  // Never more than there is, whatever length the caller passes.
  std::size_t n = std::min(bytes.size(), std::size_t(destinationLength));
  if (n > 0) std::memcpy(destination, bytes.data(), n);
}

// Refuses a negative length, or null data with a nonzero length; null data with length zero counts
// as empty input.
bool validSource(const BYTE* source, long length) {
  return length >= 0 && (source != nullptr || length == 0);
}

}  // namespace

// Compresses once only to learn the size; Compress runs the same level-9 deflate on the same
// bytes, so a buffer of this size takes its whole stream. Returns 0 for bad input.
long CTavEngine::CompressSize(const BYTE* source, long length) {
  if (!validSource(source, length)) return 0;
  return long(codec::deflateAll(source, std::size_t(length)).size());
}

void CTavEngine::Compress(const BYTE* source, long length, BYTE* destination,
                          long destinationLength) {
  if (!validSource(source, length)) return;
  copyPrefix(codec::deflateAll(source, std::size_t(length)), destination, destinationLength);
}

// Inflates the whole stream just to count its bytes, capped at kMaxDecodedBytes; a damaged,
// truncated or oversized stream gives 0.
long CTavEngine::DecompressSize(const BYTE* source, long length) {
  std::vector<BYTE> bytes;
  if (!validSource(source, length) ||
      !codec::inflateAll(source, std::size_t(length), size_limits::kMaxDecodedBytes, bytes)) {
    return 0;
  }
  return long(bytes.size());
}

// Inflates again and copies the prefix; on any failure the destination is left as it was.
void CTavEngine::Decompress(const BYTE* source, long length, BYTE* destination,
                            long destinationLength) {
  std::vector<BYTE> bytes;
  if (!validSource(source, length) ||
      !codec::inflateAll(source, std::size_t(length), size_limits::kMaxDecodedBytes, bytes)) {
    return;
  }
  copyPrefix(bytes, destination, destinationLength);
}
