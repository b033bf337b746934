#pragma once
// The packed DIB blocks the image importers return: a 40-byte info header,
// an optional colour table and bottom-up rows padded to 4 bytes.

#include <cstddef>
#include <vector>

#include "platform/wintypes.h"

class PackedDib {
public:
  // Zeroed pixels; colors may be empty. The caller checks the size limits.
  PackedDib(int width, int height, int bpp, const std::vector<RGBQUAD>& colors);

  std::size_t rowBytes() const { return m_rowBytes; }
  // Pixel row y counted from the top of the picture.
  BYTE* topRow(int y);
  std::vector<BYTE> take() { return std::move(m_bytes); }

private:
  std::vector<BYTE> m_bytes;
  std::size_t m_pixelsAt = 0;
  std::size_t m_rowBytes = 0;
  int m_height = 0;
};
