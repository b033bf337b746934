#include "engine/codec/whole_deflate.h"

#include <libdeflate.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace codec {

namespace {

struct CompressorDeleter {
  void operator()(libdeflate_compressor* c) const { libdeflate_free_compressor(c); }
};
struct DecompressorDeleter {
  void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};

}  // namespace

std::size_t deflateWhole(const std::vector<BytePiece>& pieces, std::vector<BYTE>& joined,
                         std::vector<BYTE>& out) {
  std::size_t total = 0;
  for (const BytePiece& piece : pieces) total += piece.size;
  const std::unique_ptr<libdeflate_compressor, CompressorDeleter> compressor(
      libdeflate_alloc_compressor(kMemberDeflateLevel));
  if (!compressor) return 0;
  const BYTE* input = pieces.empty() ? nullptr : pieces.front().data;
  if (pieces.size() > 1) {
    if (joined.size() < total) joined.resize(total);
    std::size_t at = 0;
    for (const BytePiece& piece : pieces) {
      std::memcpy(joined.data() + at, piece.data, piece.size);
      at += piece.size;
    }
    input = joined.data();
  }
  const std::size_t bound = libdeflate_zlib_compress_bound(compressor.get(), total);
  if (out.size() < bound) out.resize(bound);
  std::size_t size =
      libdeflate_zlib_compress(compressor.get(), input, total, out.data(), out.size());
  // On small pictures libdeflate's stream can come out a little larger than
  // zlib's, and zlib costs little there: the smaller one is kept, so no file
  // grows against what zlib wrote. The joined input is not needed any more.
  if (size != 0 && total <= kBothCompressorsUpTo) {
    const std::size_t zlibSize = deflatePieces(pieces, joined);
    if (zlibSize != 0 && zlibSize < size) {
      std::memcpy(out.data(), joined.data(), zlibSize);
      size = zlibSize;
    }
  }
  return size;
}

WholeInflate inflateWhole(const BYTE* data, std::size_t size, BYTE* out, std::size_t capacity,
                          std::size_t& produced) {
  produced = 0;
  const std::unique_ptr<libdeflate_decompressor, DecompressorDeleter> decompressor(
      libdeflate_alloc_decompressor());
  if (!decompressor || !data || size == 0) return WholeInflate::Damaged;
  // Bytes after the stream's end are ignored, as a streaming inflate does.
  std::size_t consumed = 0;
  switch (libdeflate_zlib_decompress_ex(decompressor.get(), data, size, out, capacity, &consumed,
                                        &produced)) {
    case LIBDEFLATE_SUCCESS:
      return WholeInflate::Done;
    case LIBDEFLATE_INSUFFICIENT_SPACE:
      return WholeInflate::TooSmall;
    default:
      produced = 0;
      return WholeInflate::Damaged;
  }
}

}  // namespace codec
