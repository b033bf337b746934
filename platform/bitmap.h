#pragma once
// Device-independent pictures: 1, 4, 8, 16, 24 or 32 bits per pixel with an
// optional colour table. Rows are always stored top-down (row 0 is the top
// row) and padded to 4 bytes: stride = ((bpp * width + 31) / 32) * 4. A 32-bit
// pixel is the value 0x00RRGGBB (bytes blue, green, red, 0 in memory).

#include <cstddef>
#include <vector>

#include "platform/wintypes.h"

class Bitmap {
public:
  // Null when the size or depth is not supported or memory runs out.
  static Bitmap* create(int width, int height, int bitsPerPixel, const RGBQUAD* colors = nullptr,
                        int colorCount = 0);
  // A mask: 1 bit per pixel, colour table [black, white]. Drawn into a picture
  // of another depth it takes the drawing context's colours (see dc.h), so one
  // mask serves both AND and inverted reads; every other picture, 1-bit ones
  // included, is drawn through its own colour table.
  static Bitmap* createMask(int width, int height);
  ~Bitmap();
  Bitmap(const Bitmap&) = delete;
  Bitmap& operator=(const Bitmap&) = delete;

  int width() const { return m_width; }
  int height() const { return m_height; }
  int bitsPerPixel() const { return m_bpp; }
  int stride() const { return m_stride; }
  std::size_t imageSize() const { return std::size_t(m_stride) * std::size_t(m_height); }

  BYTE* bits() { return m_bits; }
  const BYTE* bits() const { return m_bits; }
  BYTE* row(int y) { return m_bits + std::size_t(m_stride) * std::size_t(y); }
  const BYTE* row(int y) const { return m_bits + std::size_t(m_stride) * std::size_t(y); }

  bool isMask() const { return m_mask; }
  const std::vector<RGBQUAD>& colorTable() const { return m_colors; }
  void setColorTable(const RGBQUAD* colors, int count);

  static int strideFor(int width, int bitsPerPixel) {
    return ((bitsPerPixel * width + 31) / 32) * 4;
  }
  // Largest side and pixel count a picture may have.
  static constexpr int kMaxSide = 32768;
  static constexpr std::size_t kMaxBytes = std::size_t(1) << 30;

private:
  Bitmap() = default;
  int m_width = 0;
  int m_height = 0;
  int m_bpp = 0;
  int m_stride = 0;
  BYTE* m_bits = nullptr;
  bool m_mask = false;
  std::vector<RGBQUAD> m_colors;
};

using HBITMAP = Bitmap*;

// The header's sign of height is ignored: pictures are always top-down.
// colors may be null; colorCount 0 with 1/4/8 bits gives a zeroed table of
// 2^bpp entries. *bits (when given) receives the pixel memory.
HBITMAP CreateDIBSection(const BITMAPINFOHEADER& header, const RGBQUAD* colors, int colorCount,
                         void** bits);
// Fills *out; 0 for a null handle.
int GetObject(HBITMAP bitmap, BITMAP* out);
void DeleteObject(HBITMAP bitmap);
