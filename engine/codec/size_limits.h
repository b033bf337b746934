#pragma once
// Every bound the readers of outside bytes hold sizes and counts to, in one
// place: no lying header asks for an absurd allocation, and every message
// that names a limit names the one that holds.

#include <cstddef>

namespace size_limits {

constexpr std::size_t kMegabyte = std::size_t(1) << 20;

#if defined(FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION)
// Fuzzing reads small inputs only, so that every input is quick to try.
constexpr int kMaxSide = 2048;
constexpr std::size_t kMaxFramePixels = std::size_t(1) << 20;
constexpr std::size_t kMaxTotalBytes = 16 * kMegabyte;
constexpr std::size_t kMaxWaveBytes = 4 * kMegabyte;
#else
// The longest side of a picture, in any format.
constexpr int kMaxSide = 16384;
// The pixels of one imported frame.
constexpr std::size_t kMaxFramePixels = std::size_t(64) << 20;
// All decoded frames of one imported picture together.
constexpr std::size_t kMaxTotalBytes = 512 * kMegabyte;
// A sound as the WAVE image the project stores.
constexpr std::size_t kMaxWaveBytes = 256 * kMegabyte;
#endif

// One picture's rows as the cast keeps them.
constexpr std::size_t kMaxPixelBytes = 256 * kMegabyte;
// A BMP file image of the largest picture: its pixels and room for headers.
constexpr std::size_t kMaxBmpFileBytes = kMaxPixelBytes + 4096;
// A compressed chunk of a project once expanded.
constexpr std::size_t kMaxDecodedBytes = 512 * kMegabyte;
// Frames of an animation: the cast holds no more.
constexpr int kMaxFrames = 100;
// A picture file, read whole before decoding.
constexpr std::size_t kMaxFileBytes = 256 * kMegabyte;
// Colour profiles and EXIF blocks carried by a picture.
constexpr std::size_t kMaxProfileBytes = 4 * kMegabyte;
constexpr std::size_t kMaxExifBytes = kMegabyte;
// What the JPEG library may hold at once (progressive files keep every
// coefficient), and the largest single allocation of the TIFF library.
constexpr long kMaxJpegDecoderBytes = 1024L * long(kMegabyte);
constexpr std::size_t kMaxTiffAllocationBytes = 256 * kMegabyte;

// Bytes of one row of bpp-bit pixels padded to 4 bytes.
constexpr std::size_t rowBytes(int width, int bpp) {
  return (std::size_t(bpp) * std::size_t(width) + 31) / 32 * 4;
}

// True when a width x height picture of bpp bits fits the cast's limits.
constexpr bool acceptable(long long width, long long height, int bpp) {
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return false;
  return rowBytes(int(width), bpp) * std::size_t(height) <= kMaxPixelBytes;
}

// True when one imported frame of that size fits the import's limits.
constexpr bool sizeAcceptable(long long width, long long height) {
  return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide &&
         std::size_t(width) * std::size_t(height) <= kMaxFramePixels;
}

}  // namespace size_limits
