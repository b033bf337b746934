#pragma once
// A picture as the readers deliver it, before it is prepared for the cast:
// top-down rows of palette indexes, blue-green-red or blue-green-red-alpha
// bytes, one or more frames, with what the file said about orientation and
// colour.

#include <cstddef>
#include <vector>

#include "engine/codec/picture_failure.h"
#include "engine/codec/size_limits.h"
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

using codec::PictureFailure;

// A picture of that size with zeroed pixels; TooLarge when the size limits
// refuse it, OutOfMemory when memory runs out.
PictureFailure allocate(Picture& picture, int width, int height, int channels);

}  // namespace picture_import
