#pragma once
// A picture as the readers deliver it, before it is prepared for the cast:
// top-down rows of palette indexes, blue-green-red or blue-green-red-alpha
// bytes, one or more frames, with what the file said about orientation and
// colour.

#include <cstddef>
#include <vector>

#include "platform/wintypes.h"

namespace picture_import {

struct Picture {
  int width = 0;
  int height = 0;
  int channels = 3;          // 1 palette indexes, 3 blue green red, 4 blue green red alpha
  int indexBits = 8;         // with channels 1: bits per pixel the member keeps (1, 4 or 8)
  std::vector<BYTE> pixels;  // top-down rows of width * channels bytes
  std::vector<RGBQUAD> palette;
  std::vector<BYTE> paletteAlpha;  // one per palette entry; empty when all are opaque
  int delayMs = 0;                 // how long an animation frame is shown

  std::size_t rowBytes() const { return std::size_t(width) * std::size_t(channels); }
  BYTE* row(int y) { return pixels.data() + rowBytes() * std::size_t(y); }
  const BYTE* row(int y) const { return pixels.data() + rowBytes() * std::size_t(y); }
};

struct DecodedPicture {
  std::vector<Picture> frames;
  std::vector<BYTE> iccProfile;  // empty: sRGB
  int orientation = 1;           // EXIF orientation still to apply, 1 to 8
  // The file's own size when the reader decoded smaller (0: the frames' size).
  int fullWidth = 0;
  int fullHeight = 0;
};

// What the readers accept, so that no size or count in a file is trusted.
namespace limits {
#if defined(FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION)
// Fuzzing decodes small pictures only, so that every input is quick to try.
constexpr int kMaxSide = 2048;
constexpr std::size_t kMaxFramePixels = std::size_t(1) << 20;
constexpr std::size_t kMaxTotalBytes = std::size_t(16) << 20;
#else
constexpr int kMaxSide = 16384;
constexpr std::size_t kMaxFramePixels = std::size_t(64) << 20;
constexpr std::size_t kMaxTotalBytes = std::size_t(512) << 20;  // all decoded frames together
#endif
constexpr int kMaxFrames = 100;                                 // the cast holds no more
constexpr std::size_t kMaxFileBytes = std::size_t(256) << 20;
constexpr std::size_t kMaxProfileBytes = std::size_t(4) << 20;

constexpr bool sizeAcceptable(long long width, long long height) {
  return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide &&
         std::size_t(width) * std::size_t(height) <= kMaxFramePixels;
}
}  // namespace limits

// A picture of that size with zeroed pixels; false when it is refused or
// memory runs out.
bool allocate(Picture& picture, int width, int height, int channels);

}  // namespace picture_import
