// BMP file images, read by the cast's own BMP reader; only a picture that
// is prepared (reduced) needs its pixels here.

#include <cstdint>
#include <cstring>

#include "engine/cast/memberdata.h"
#include "engine/codec/bmp_layout.h"
#include "engine/codec/import/picture_readers.h"

namespace picture_import {

namespace {

// Palette index of pixel x in a row of 8, 4 or 1 bits. At 4 bits the high nibble comes first. Any
// other depth is read as 1 bit from the most significant bit down, so x = 3 is (row[0] >> 4) & 1.
BYTE indexAt(const BYTE* row, int x, int bpp) {
  if (bpp == 8) return row[x];
  if (bpp == 4) return BYTE(x % 2 ? row[x / 2] & 0x0F : row[x / 2] >> 4);
  return BYTE((row[x / 8] >> (7 - x % 8)) & 1);
}

// Why the cast's reader refused the file image.
PictureFailure bmpFailure(const BYTE* data, std::size_t size) {
  // The fields read below lie inside these 54 bytes, so a shorter image can only be truncated.
  constexpr std::size_t kHeadersEnd = 54;  // file header and info header
  const std::optional<codec::BmpLayout> layout = codec::readBmpLayout(data, size, 0);
  // A layout that parses leaves two causes: pixels that run past the data, or the cast's reader
  // failing for memory.
  if (layout) {
    return layout->pixelsAt + layout->pixelBytes() > size ? PictureFailure::Truncated
                                                          : PictureFailure::OutOfMemory;
  }
  if (size < kHeadersEnd) return PictureFailure::Truncated;
  std::int32_t width = 0, height = 0;
  std::uint16_t bpp = 0;
  std::memcpy(&width, data + 18, 4);
  std::memcpy(&height, data + 22, 4);
  std::memcpy(&bpp, data + 28, 2);
  // A negative height marks a top-down picture. Widening before negating keeps the most negative
  // height from overflowing.
  const long long rows = height < 0 ? -(long long)height : height;
  if (width <= 0 || rows == 0 || bpp == 0) return PictureFailure::Damaged;
  if (!size_limits::acceptable(width, rows, bpp)) return PictureFailure::TooLarge;
  // Compressed rows, other depths, colour tables past their bounds.
  return PictureFailure::Unsupported;
}

}  // namespace

ReadResult readBmp(const BYTE* data, std::size_t size) {
  memberdata::b_data read = memberdata::BMPRead(data, size, 0);
  // No source bitmap means the cast's reader refused the image, so the cause is worked out from
  // the raw bytes.
  if (!read.source) return bmpFailure(data, size);
  const Bitmap& bitmap = *read.source;
  const int bpp = bitmap.bitsPerPixel();
  DecodedPicture result;
  Picture& picture = result.frames.emplace_back();
  // Indexed pictures keep one index byte per pixel and their colour table; deeper ones become
  // three bytes per pixel.
  const bool indexed = bpp <= 8;
  const PictureFailure failure =
      allocate(picture, bitmap.width(), bitmap.height(), indexed ? 1 : 3);
  const bool ok = failure == PictureFailure::None;
  if (ok && indexed) {
    picture.indexBits = bpp;
    picture.palette = bitmap.colorTable();
    for (int y = 0; y < picture.height; ++y) {
      for (int x = 0; x < picture.width; ++x) picture.row(y)[x] = indexAt(bitmap.row(y), x, bpp);
    }
  } else if (ok) {
    // Step is 3 bytes for 24-bit pixels and 4 for 32-bit; only the first three bytes are copied,
    // in their stored order.
    const int step = bpp / 8;
    for (int y = 0; y < picture.height; ++y) {
      const BYTE* in = bitmap.row(y);
      BYTE* out = picture.row(y);
      for (int x = 0; x < picture.width; ++x, in += step, out += 3) {
        out[0] = in[0];
        out[1] = in[1];
        out[2] = in[2];
      }
    }
  }
  // Both handles are released on every path, including a failed allocation, before the failure is
  // returned.
  DeleteObject(read.source);
  DeleteObject(read.palette);
  if (!ok) return failure;
  return result;
}

}  // namespace picture_import
