#pragma once
// One-pass zlib streams for the container: the same bytes as the engine's
// size-then-fill wrappers, without compressing or inflating twice.

#include <cstddef>
#include <vector>

#include "platform/wintypes.h"

namespace codec {

// The level-9 zlib stream of the bytes; empty on failure.
std::vector<BYTE> deflateAll(const BYTE* data, std::size_t size);

// Inflates a whole zlib stream; false (out empty) for a damaged or truncated
// stream or one that inflates to more than maxSize bytes.
bool inflateAll(const BYTE* data, std::size_t size, std::size_t maxSize, std::vector<BYTE>& out);

}  // namespace codec
