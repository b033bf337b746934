/*
 * Holds a packed DIB in one zeroed vector: the info header, the colour table, then the rows
 * starting at m_pixelsAt.
 */
#include "engine/codec/packed_dib.h"

#include <cstring>

#include "engine/codec/bmp_layout.h"
#include "engine/codec/size_limits.h"

PackedDib::PackedDib(int width, int height, int bpp, const std::vector<RGBQUAD>& colors)
    : m_rowBytes(size_limits::rowBytes(width, bpp)), m_height(height) {
  const std::size_t tableBytes = colors.size() * sizeof(RGBQUAD);
  m_pixelsAt = sizeof(BITMAPINFOHEADER) + tableBytes;
  const std::size_t imageSize = m_rowBytes * std::size_t(height);
  m_bytes.assign(m_pixelsAt + imageSize, 0);

  const BITMAPINFOHEADER info =
      codec::bmpInfoHeader(width, height, bpp, colors.size(), DWORD(imageSize));
  std::memcpy(m_bytes.data(), &info, sizeof(info));
  if (tableBytes) std::memcpy(m_bytes.data() + sizeof(info), colors.data(), tableBytes);
}

BYTE* PackedDib::topRow(int y) {
  // Rows are stored bottom-up, so row y from the top is stored row height - 1 - y. With height 10,
  // y 0 is the last stored row.
  return m_bytes.data() + m_pixelsAt + m_rowBytes * std::size_t(m_height - 1 - y);
}
