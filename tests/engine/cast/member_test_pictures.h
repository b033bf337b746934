#pragma once
// Small pictures and BMP images for the cast tests.

#include <vector>

#include "engine/cast/memberdata.h"

namespace member_test {

// A picture whose pixels are set through SetDibPixel from a top-down list.
inline HBITMAP makePicture(int width, int height, int bpp, const std::vector<DWORD>& pixels,
                           const std::vector<RGBQUAD>& colors = {}) {
  HBITMAP picture = Bitmap::create(width, height, bpp, colors.data(), int(colors.size()));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      memberdata::SetDibPixel(picture->bits(), x, y, bpp, picture->stride(),
                              pixels[std::size_t(y * width + x)]);
    }
  }
  return picture;
}

inline HPALETTE paletteOf(const std::vector<RGBQUAD>& colors) {
  std::vector<PALETTEENTRY> entries;
  for (const RGBQUAD& q : colors) entries.push_back({q.rgbRed, q.rgbGreen, q.rgbBlue, 1});
  return CreatePalette(entries.data(), int(entries.size()));
}

// The picture as a BMP file image (packed 0) or packed DIB (packed 1).
inline std::vector<BYTE> bmpImage(HBITMAP picture, int packed) {
  CMemFile file;
  HPALETTE palette = picture->bitsPerPixel() <= 8 ? paletteOf(picture->colorTable()) : nullptr;
  memberdata::BMPWrite(&file, picture, palette, packed);
  DeleteObject(palette);
  return file.Detach();
}

// Puts a picture into a slot the way an import does.
inline int importPicture(memberdata& cast, int slot, int width, int height, int bpp,
                         const std::vector<DWORD>& pixels,
                         const std::vector<RGBQUAD>& colors = {}) {
  HBITMAP picture = makePicture(width, height, bpp, pixels, colors);
  const std::vector<BYTE> image = bmpImage(picture, 0);
  DeleteObject(picture);
  return cast.SetMember(slot, image.data(), image.size(), 0);
}

inline DWORD pixelAt(HBITMAP picture, int x, int y) {
  return memberdata::GetDibPixel(picture->bits(), x, y, picture->bitsPerPixel(), picture->stride());
}

// The pixel's value with 1-bit pixels shifted down to 0 or 1.
inline DWORD indexAt(HBITMAP picture, int x, int y) {
  const DWORD v = pixelAt(picture, x, y);
  return picture->bitsPerPixel() == 1 ? (v ? 1 : 0) : v;
}

// 1 where the mask is white (transparent).
inline int maskBit(HBITMAP mask, int x, int y) { return pixelAt(mask, x, y) ? 1 : 0; }

}  // namespace member_test
