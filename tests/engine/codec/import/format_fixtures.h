#pragma once
// Small pictures and sounds of the newer formats, written by the tests with
// the formats' own libraries.

#include <string>
#include <vector>

#include "platform/wintypes.h"

namespace format_fixture {

// A top-down picture of blue, green, red, alpha bytes.
struct Rgba {
  int width = 0;
  int height = 0;
  std::vector<BYTE> bgra;
};

// width x height blocks of block x block pixels, block (i, j) in colour
// colours[j * width + i] (0x00RRGGBB, opaque).
Rgba blocks(int width, int height, int block, const std::vector<DWORD>& colours);

struct GifFrame {
  std::vector<BYTE> indexes;  // the whole screen, top-down
  int delayCs = 10;           // hundredths of a second
  int transparent = -1;
};
std::vector<BYTE> gif(int width, int height, const std::vector<DWORD>& palette,
                      const std::vector<GifFrame>& frames);

// Lossless; several pictures make an animation with the given times.
std::vector<BYTE> webp(const std::vector<Rgba>& frames, const std::vector<int>& delaysMs = {},
                       const std::vector<BYTE>& exif = {});

std::vector<BYTE> tiff(const Rgba& picture, int orientation = 1, bool alpha = false,
                       const std::vector<BYTE>& icc = {});

// HEIC (x265) or AVIF (AOM), with the container's rotation for orientation.
std::vector<BYTE> heif(const Rgba& picture, bool avif, int orientation = 1);

// A TIFF-structured EXIF block carrying only an orientation, with the
// "Exif\0\0" prefix of JPEG's APP1 when prefixed.
std::vector<BYTE> exifOrientationBlock(int orientation, bool bigEndian, bool prefixed);

// A sine tone written by the sound library: format is its major format
// and subtype together.
std::vector<BYTE> sound(int format, int channels, int rate, int frames);

}  // namespace format_fixture
