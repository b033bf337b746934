#include "engine/codec/zlib_stream.h"

#include <zlib.h>

#include <algorithm>
#include <climits>

namespace codec {

std::vector<BYTE> deflateAll(const BYTE* data, std::size_t size) {
  std::vector<BYTE> out;
  out.resize(deflatePieces({{data, size}}, out));
  return out;
}

std::size_t deflatePieces(const std::vector<BytePiece>& pieces, std::vector<BYTE>& buffer) {
  std::size_t total = 0;
  for (const BytePiece& piece : pieces) {
    if (piece.size > UINT_MAX || total > UINT_MAX - piece.size) return 0;
    total += piece.size;
  }
  z_stream stream{};
  if (deflateInit(&stream, 9) != Z_OK) return 0;
  // Room for the whole stream at once; it grows only if the bound is passed.
  buffer.resize(std::max<std::size_t>(buffer.size(), deflateBound(&stream, uLong(total))));
  std::size_t produced = 0;
  auto step = [&](int flush) {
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

bool inflateAll(const BYTE* data, std::size_t size, std::size_t maxSize, std::vector<BYTE>& out) {
  out.clear();
  if (!data || size == 0 || size > UINT_MAX) return false;
  z_stream stream{};
  if (inflateInit(&stream) != Z_OK) return false;
  stream.next_in = const_cast<Bytef*>(data);
  stream.avail_in = uInt(size);
  // Start near the usual ratio of pictures and grow; never past maxSize.
  std::size_t capacity = std::min<std::size_t>(maxSize, std::max<std::size_t>(4096, size * 4));
  out.resize(capacity);
  int result = Z_OK;
  std::size_t produced = 0;
  while (true) {
    stream.next_out = out.data() + produced;
    stream.avail_out = uInt(std::min<std::size_t>(out.size() - produced, UINT_MAX));
    result = inflate(&stream, Z_NO_FLUSH);
    produced = std::size_t(stream.next_out - out.data());
    if (result == Z_STREAM_END) break;
    if (result != Z_OK && result != Z_BUF_ERROR) break;
    if (stream.avail_out != 0) {
      // Input ran out before the end of the stream.
      result = Z_DATA_ERROR;
      break;
    }
    if (out.size() >= maxSize) {
      result = Z_MEM_ERROR;
      break;
    }
    out.resize(std::min<std::size_t>(maxSize, out.size() * 2));
  }
  inflateEnd(&stream);
  if (result != Z_STREAM_END) {
    out.clear();
    return false;
  }
  out.resize(produced);
  return true;
}

}  // namespace codec
