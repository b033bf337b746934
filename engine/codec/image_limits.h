#pragma once
// Largest pictures the importers accept, so a lying header cannot ask for an
// absurd allocation.

#include <cstddef>

namespace image_limits {

constexpr int kMaxSide = 16384;
constexpr std::size_t kMaxPixelBytes = std::size_t(256) << 20;
// A BMP file image of the largest picture: its pixels and room for headers.
constexpr std::size_t kMaxBmpFileBytes = kMaxPixelBytes + 4096;

// Bytes of one row of bpp-bit pixels padded to 4 bytes.
constexpr std::size_t rowBytes(int width, int bpp) {
  return (std::size_t(bpp) * std::size_t(width) + 31) / 32 * 4;
}

// True when a width x height picture of bpp bits fits the limits.
constexpr bool acceptable(long long width, long long height, int bpp) {
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return false;
  return rowBytes(int(width), bpp) * std::size_t(height) <= kMaxPixelBytes;
}

}  // namespace image_limits
