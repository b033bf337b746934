#include "engine/codec/import/exif_orientation.h"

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

  bool has(std::size_t at, std::size_t length) const { return at <= size && length <= size - at; }
  std::uint32_t u16(std::size_t at) const {
    return bigEndian ? std::uint32_t(data[at]) << 8 | data[at + 1]
                     : std::uint32_t(data[at + 1]) << 8 | data[at];
  }
  std::uint32_t u32(std::size_t at) const {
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
  if (std::memcmp(data, "MM\0*", 4) == 0) {
    tiff.bigEndian = true;
  } else if (std::memcmp(data, "II*\0", 4) != 0) {
    return 1;
  }
  const std::size_t directory = tiff.u32(4);
  if (!tiff.has(directory, 2)) return 1;
  const std::size_t count = tiff.u16(directory);
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t entry = directory + 2 + 12 * i;
    if (!tiff.has(entry, 12)) return 1;
    if (tiff.u16(entry) != kOrientationTag) continue;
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
  const bool swaps = orientation >= 5;
  const int outWidth = swaps ? h : w;
  const int outHeight = swaps ? w : h;
  const std::size_t channels = std::size_t(picture.channels);
  std::vector<BYTE> turned(picture.pixels.size());
  for (int y = 0; y < outHeight; ++y) {
    BYTE* out = turned.data() + std::size_t(y) * std::size_t(outWidth) * channels;
    for (int x = 0; x < outWidth; ++x, out += channels) {
      // The source pixel that lands on (x, y).
      int sx = x, sy = y;
      switch (orientation) {
        case 2:
          sx = w - 1 - x;
          break;
        case 3:
          sx = w - 1 - x;
          sy = h - 1 - y;
          break;
        case 4:
          sy = h - 1 - y;
          break;
        case 5:
          sx = y;
          sy = x;
          break;
        case 6:
          sx = y;
          sy = h - 1 - x;
          break;
        case 7:
          sx = w - 1 - y;
          sy = h - 1 - x;
          break;
        case 8:
          sx = w - 1 - y;
          sy = x;
          break;
      }
      std::memcpy(out, picture.row(sy) + std::size_t(sx) * channels, channels);
    }
  }
  picture.pixels = std::move(turned);
  picture.width = outWidth;
  picture.height = outHeight;
}

}  // namespace picture_import
