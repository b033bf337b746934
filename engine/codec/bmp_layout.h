#pragma once
// The headers of BMP file images (and packed DIBs): where the pixels are, the
// empty member picture that will hold them, and the headers written before
// a picture's rows.

#include <cstddef>
#include <optional>
#include <vector>

#include "engine/cast/memberdata.h"

namespace codec {

struct BmpLayout {
  int width = 0;
  int height = 0;
  int bpp = 0;
  bool bottomUp = true;      // the first stored row is the bottom one
  std::size_t rowBytes = 0;  // one stored row, padded to 4 bytes
  std::size_t pixelsAt = 0;  // offset of the first stored row
  std::vector<RGBQUAD> colors;

  std::size_t pixelBytes() const { return rowBytes * std::size_t(height); }
  // The picture row that stored row i fills.
  int pictureRow(int i) const { return bottomUp ? height - 1 - i : i; }
};

// Reads and checks the headers and colour table among the first size bytes;
// whether the pixels fit is left to the caller. Nothing for a picture the
// importers refuse.
std::optional<BmpLayout> readBmpLayout(const BYTE* bytes, std::size_t size, int packed);

// A member record with the picture (pixels zero) and, for indexed pictures,
// its palette; source is null when the picture cannot be made.
memberdata::b_data createBmpPicture(const BmpLayout& layout);

// The 40-byte info header of bottom-up, uncompressed rows with the given
// colour count; imageSize may be left 0, as BMPWrite leaves it.
BITMAPINFOHEADER bmpInfoHeader(int width, int height, int bpp, std::size_t colors,
                               DWORD imageSize = 0);

// The headers and colour table that BMPWrite puts before the rows.
std::vector<BYTE> bmpHeaderBytes(HBITMAP bitmap, HPALETTE palette, int packed);

}  // namespace codec
