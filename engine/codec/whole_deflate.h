#pragma once
// Member streams compressed and inflated as whole buffers. The streams are
// plain zlib streams, so every reader of the container takes them; inflating
// gives exactly the bytes a streaming inflate gives.

#include <cstddef>
#include <vector>

#include "engine/codec/zlib_stream.h"

namespace codec {

// The level of member streams: on pictures it gives streams no larger than
// zlib's level 9, in about half the time.
constexpr int kMemberDeflateLevel = 9;
// Members up to this size (a 640 × 480 picture at 24 bits) are also
// compressed by zlib, and the smaller stream is kept.
constexpr std::size_t kBothCompressorsUpTo = std::size_t(1) << 20;

// The zlib stream of the pieces' bytes one after another (libdeflate's, or
// zlib's where that is smaller on a small member), written to the front of out; joined is a scratch
// buffer for the joined bytes. Both only grow, so they can be reused. Returns the stream's size; 0
// on failure.
std::size_t deflateWhole(const std::vector<BytePiece>& pieces, std::vector<BYTE>& joined,
                         std::vector<BYTE>& out);

enum class WholeInflate {
  Done,      // the stream ended within the buffer
  TooSmall,  // the stream inflates to more than the buffer holds
  Damaged,   // a damaged or truncated stream
};

// Inflates a zlib stream into out (capacity bytes); produced is the count
// inflated when Done.
WholeInflate inflateWhole(const BYTE* data, std::size_t size, BYTE* out, std::size_t capacity,
                          std::size_t& produced);

}  // namespace codec
