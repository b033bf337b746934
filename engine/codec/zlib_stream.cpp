/*
 * Wraps zlib for whole-buffer deflating and step-by-step inflating. deflatePieces feeds every
 * piece into one level-9 stream; deflateAll is the single-piece case. InflateStream owns a
 * z_stream for its lifetime and marks it Ended or Failed as fill runs; inflateAll drives fill into
 * a doubling vector.
 */
#include "engine/codec/zlib_stream.h"

#include <zlib.h>

#include <algorithm>
#include <climits>

namespace codec {

std::vector<BYTE> deflateAll(const BYTE* data, std::size_t size) {
  std::vector<BYTE> out;
  // out serves as the working buffer and is then cut to the stream's size, so a failure leaves it
  // empty.
  out.resize(deflatePieces({{data, size}}, out));
  return out;
}

std::size_t deflatePieces(const std::vector<BytePiece>& pieces, std::vector<BYTE>& buffer) {
  std::size_t total = 0;
  for (const BytePiece& piece : pieces) {
    // zlib counts input in uInt, so a total past UINT_MAX is refused; the check is ordered so that
    // total itself never overflows.
    if (piece.size > UINT_MAX || total > UINT_MAX - piece.size) return 0;
    total += piece.size;
  }
  z_stream stream{};
  if (deflateInit(&stream, 9) != Z_OK) return 0;
  // Room for the whole stream at once; it grows only if the bound is passed.
  buffer.resize(std::max<std::size_t>(buffer.size(), deflateBound(&stream, uLong(total))));
  std::size_t produced = 0;
  auto step = [&](int flush) {
    // Grows only when every byte is used, by half plus 4096: a 10000-byte buffer becomes 19096.
    if (produced == buffer.size()) buffer.resize(buffer.size() + buffer.size() / 2 + 4096);
    stream.next_out = buffer.data() + produced;
    stream.avail_out = uInt(std::min<std::size_t>(buffer.size() - produced, UINT_MAX));
    const int result = deflate(&stream, flush);
    produced = std::size_t(stream.next_out - buffer.data());
    return result;
  };
  bool ok = true;
  for (const BytePiece& piece : pieces) {
    stream.next_in = const_cast<Bytef*>(piece.data);
    stream.avail_in = uInt(piece.size);
    while (ok && stream.avail_in > 0) ok = step(Z_NO_FLUSH) == Z_OK;
  }
  int result = Z_OK;
  while (ok && result == Z_OK) {
    result = step(Z_FINISH);
    ok = result == Z_OK || result == Z_STREAM_END;
  }
  deflateEnd(&stream);
  return ok ? produced : 0;
}

InflateStream::InflateStream(const BYTE* data, std::size_t size) {
  // Null, empty or over-UINT_MAX input leaves the state Failed, so fill produces nothing and
  // inflateAll reports failure.
  if (!data || size == 0 || size > UINT_MAX) return;
  m_stream = new z_stream{};
  m_stream->next_in = const_cast<Bytef*>(data);
  m_stream->avail_in = uInt(size);
  if (inflateInit(m_stream) != Z_OK) {
    delete m_stream;
    m_stream = nullptr;
    return;
  }
  m_state = State::Going;
}

InflateStream::~InflateStream() {
  if (!m_stream) return;
  inflateEnd(m_stream);
  delete m_stream;
}

std::size_t InflateStream::fill(BYTE* out, std::size_t count) {
  std::size_t produced = 0;
  while (produced < count && m_state == State::Going) {
    m_stream->next_out = out + produced;
    m_stream->avail_out = uInt(std::min<std::size_t>(count - produced, UINT_MAX));
    const int result = inflate(m_stream, Z_NO_FLUSH);
    produced = std::size_t(m_stream->next_out - out);
    if (result == Z_STREAM_END) {
      m_state = State::Ended;
    } else if ((result != Z_OK && result != Z_BUF_ERROR) || m_stream->avail_out != 0) {
      m_state = State::Failed;
    }
  }
  return produced;
}

std::size_t InflateStream::total() const { return m_stream ? std::size_t(m_stream->total_out) : 0; }

bool inflateAll(const BYTE* data, std::size_t size, std::size_t maxSize, std::vector<BYTE>& out) {
  out.clear();
  InflateStream stream(data, size);
  // Start near the usual ratio of pictures and grow; never past maxSize.
  out.resize(std::min<std::size_t>(maxSize, std::max<std::size_t>(4096, size * 4)));
  std::size_t produced = 0;
  while (true) {
    produced += stream.fill(out.data() + produced, out.size() - produced);
    // A full buffer at maxSize with the stream still going ends the loop, and the check below then
    // treats it as too large.
    if (!stream.going() || out.size() >= maxSize) break;
    out.resize(std::min<std::size_t>(maxSize, out.size() * 2));
  }
  if (!stream.ended()) {
    out.clear();
    return false;
  }
  out.resize(produced);
  return true;
}

}  // namespace codec
