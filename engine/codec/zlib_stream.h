#pragma once
// One-pass zlib streams for the container: the same bytes as the engine's
// size-then-fill wrappers, without compressing or inflating twice.

#include <cstddef>
#include <vector>

#include "platform/wintypes.h"

namespace codec {

// The level-9 zlib stream of the bytes; empty on failure.
std::vector<BYTE> deflateAll(const BYTE* data, std::size_t size);

struct BytePiece {
  const BYTE* data;
  std::size_t size;
};

// The level-9 zlib stream of the pieces' bytes one after another (the same
// stream as deflateAll of them joined), written to the front of buffer, which
// grows as needed and never shrinks, so it can be reused. Returns the
// stream's size; 0 on failure.
std::size_t deflatePieces(const std::vector<BytePiece>& pieces, std::vector<BYTE>& buffer);

// Inflates a whole zlib stream; false (out empty) for a damaged or truncated
// stream or one that inflates to more than maxSize bytes.
bool inflateAll(const BYTE* data, std::size_t size, std::size_t maxSize, std::vector<BYTE>& out);

}  // namespace codec
