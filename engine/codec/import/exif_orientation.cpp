/*
 * Finds the orientation tag in the first directory of an EXIF block, and rearranges a picture's
 * pixels by it. exifOrientation reads the TIFF header through TiffBytes, which checks every offset
 * against the block size before reading. applyOrientation copies the pixels into a new buffer of
 * the same size and swaps width and height for orientations 5 to 8.
 */
#include "engine/codec/import/exif_orientation.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>

namespace picture_import {

namespace {

constexpr std::uint16_t kOrientationTag = 0x0112;
constexpr std::uint16_t kShortType = 3;

struct TiffBytes {
  const BYTE* data;
  std::size_t size;
  bool bigEndian;

  // Written as length <= size - at so that a huge offset cannot wrap around in an addition.
  bool has(std::size_t at, std::size_t length) const { return at <= size && length <= size - at; }
  std::uint32_t u16(std::size_t at) const {
    return bigEndian ? std::uint32_t(data[at]) << 8 | data[at + 1]
                     : std::uint32_t(data[at + 1]) << 8 | data[at];
  }
  std::uint32_t u32(std::size_t at) const {
    // Four bytes are built from two 16-bit halves, in the block's byte order.
    return bigEndian ? u16(at) << 16 | u16(at + 2) : u16(at + 2) << 16 | u16(at);
  }
};

}  // namespace

int exifOrientation(const BYTE* data, std::size_t size) {
  if (!data) return 1;
  if (size >= 6 && std::memcmp(data, "Exif\0\0", 6) == 0) {
    data += 6;
    size -= 6;
  }
  if (size < 8) return 1;
  TiffBytes tiff{data, size, false};
  // Big-endian blocks start with MM and little-endian ones with II, each followed by 42 in that
  // byte order.
  if (std::memcmp(data, "MM\0*", 4) == 0) {
    tiff.bigEndian = true;
  } else if (std::memcmp(data, "II*\0", 4) != 0) {
    return 1;
  }
  // The directory offset counts from the start of the TIFF header, after any Exif prefix has been
  // skipped.
  const std::size_t directory = tiff.u32(4);
  if (!tiff.has(directory, 2)) return 1;
  const std::size_t count = tiff.u16(directory);
  for (std::size_t i = 0; i < count; ++i) {
    // Each entry is 12 bytes: tag, type, count, then a 4-byte value field whose first two bytes
    // hold a SHORT value.
    const std::size_t entry = directory + 2 + 12 * i;
    if (!tiff.has(entry, 12)) return 1;
    if (tiff.u16(entry) != kOrientationTag) continue;
    // An orientation tag of any other type counts as broken, and values outside 1 to 8 also give
    // 1.
    if (tiff.u16(entry + 2) != kShortType) return 1;
    const int value = int(tiff.u16(entry + 8));
    return value >= 1 && value <= 8 ? value : 1;
  }
  return 1;
}

void applyOrientation(Picture& picture, int orientation) {
  if (orientation < 2 || orientation > 8) return;
  const int w = picture.width;
  const int h = picture.height;
  // Orientations 5 to 8 read a source column into each output row; 2, 3, 7
  // and 8 mirror across, 3, 4, 6 and 7 upside down.
  const bool swaps = orientation >= 5;
  const bool mirrorX = orientation == 2 || orientation == 3 || orientation == 7 || orientation == 8;
  const bool mirrorY = orientation == 3 || orientation == 4 || orientation == 6 || orientation == 7;
  const int outWidth = swaps ? h : w;
  const int outHeight = swaps ? w : h;
  const std::size_t channels = std::size_t(picture.channels);
  // Where output pixel (0, 0) comes from, and the source steps for one
  // output pixel across and one output row down, in bytes.
  const std::ptrdiff_t pixel = std::ptrdiff_t(channels);
  const std::ptrdiff_t row = std::ptrdiff_t(picture.rowBytes());
  const std::ptrdiff_t alongX = mirrorX ? -pixel : pixel;
  const std::ptrdiff_t alongY = mirrorY ? -row : row;
  // Example, orientation 6 on a 4 x 2 picture: mirrorY and swaps are set, so origin is the start
  // of source row 1, stepX goes one row up and stepY one pixel right. Output (0, 0) is then source
  // (0, 1) and output (1, 0) is source (0, 0), a clockwise turn into a 2 x 4 picture.
  const std::ptrdiff_t origin = (mirrorY ? row * (h - 1) : 0) + (mirrorX ? pixel * (w - 1) : 0);
  const std::ptrdiff_t stepX = swaps ? alongY : alongX;
  const std::ptrdiff_t stepY = swaps ? alongX : alongY;
  const BYTE* source = picture.pixels.data();
  // Width times height does not change with the turn, so the new buffer has the old size.
  std::vector<BYTE> turned(picture.pixels.size());
  BYTE* out = turned.data();
  for (int y = 0; y < outHeight; ++y) {
    std::ptrdiff_t at = origin + stepY * y;
    for (int x = 0; x < outWidth; ++x, at += stepX, out += channels) {
      std::memcpy(out, source + at, channels);
    }
  }
  picture.pixels = std::move(turned);
  picture.width = outWidth;
  picture.height = outHeight;
}

}  // namespace picture_import
