#pragma once
// One-pass zlib streams for the container: the same bytes as the engine's
// size-then-fill wrappers, without compressing or inflating twice.

#include <cstddef>
#include <vector>

#include "platform/wintypes.h"

struct z_stream_s;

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

// A zlib stream inflated piece by piece into buffers the caller chooses.
class InflateStream {
public:
  InflateStream(const BYTE* data, std::size_t size);
  ~InflateStream();
  InflateStream(const InflateStream&) = delete;
  InflateStream& operator=(const InflateStream&) = delete;

  // Fills out with up to count bytes; returns how many came. A damaged
  // stream, or input that runs out before the stream's end, fails it.
  std::size_t fill(BYTE* out, std::size_t count);

  bool going() const { return m_state == State::Going; }
  bool ended() const { return m_state == State::Ended; }
  std::size_t total() const;  // bytes inflated so far

private:
  enum class State { Going, Ended, Failed };
  z_stream_s* m_stream = nullptr;
  State m_state = State::Failed;
};

// Inflates a whole zlib stream; false (out empty) for a damaged or truncated
// stream or one that inflates to more than maxSize bytes.
bool inflateAll(const BYTE* data, std::size_t size, std::size_t maxSize, std::vector<BYTE>& out);

}  // namespace codec
