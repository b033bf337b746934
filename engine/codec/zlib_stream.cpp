#include "engine/codec/zlib_stream.h"

#include <zlib.h>

#include <algorithm>
#include <climits>

namespace codec {

std::vector<BYTE> deflateAll(const BYTE* data, std::size_t size) {
  std::vector<BYTE> out;
  if (size > UINT_MAX) return out;
  z_stream stream{};
  if (deflateInit(&stream, 9) != Z_OK) return out;
  out.resize(deflateBound(&stream, uLong(size)));
  stream.next_in = const_cast<Bytef*>(data);
  stream.avail_in = uInt(size);
  stream.next_out = out.data();
  stream.avail_out = uInt(out.size());
  const int result = deflate(&stream, Z_FINISH);
  const std::size_t produced = out.size() - stream.avail_out;
  deflateEnd(&stream);
  if (result != Z_STREAM_END) return {};
  out.resize(produced);
  return out;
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
