#include "platform/dc.h"

#include <algorithm>

#include "platform/dc_pixels.h"

CDC::CDC() = default;
CDC::~CDC() = default;

BOOL CDC::CreateCompatibleDC(CDC*) { return TRUE; }

BOOL CDC::DeleteDC() {
  m_bitmap = nullptr;
  m_font = nullptr;
  m_palette = nullptr;
  return TRUE;
}

HBITMAP CDC::SelectObject(HBITMAP bitmap) {
  HBITMAP previous = m_bitmap;
  m_bitmap = bitmap;
  return previous;
}

HFONT CDC::SelectObject(HFONT font) {
  HFONT previous = m_font;
  m_font = font;
  return previous;
}

HPALETTE CDC::SelectPalette(HPALETTE palette, BOOL) {
  HPALETTE previous = m_palette;
  m_palette = palette;
  return previous;
}

// Pictures carry their own colour tables, so realising only reports the size.
UINT CDC::RealizePalette() { return m_palette ? UINT(m_palette->entries().size()) : 0; }

int CDC::SetStretchBltMode(int mode) {
  const int previous = m_stretchMode;
  m_stretchMode = mode;
  return previous;
}

COLORREF CDC::SetTextColor(COLORREF color) {
  const COLORREF previous = m_textColor;
  m_textColor = color;
  return previous;
}

COLORREF CDC::SetBkColor(COLORREF color) {
  const COLORREF previous = m_bkColor;
  m_bkColor = color;
  return previous;
}

int CDC::SetBkMode(int mode) {
  const int previous = m_bkMode;
  m_bkMode = mode;
  return previous;
}

COLORREF CDC::GetPixel(int x, int y) const {
  if (!m_bitmap || x < 0 || y < 0 || x >= m_bitmap->width() || y >= m_bitmap->height()) {
    return CLR_INVALID;
  }
  return pixels::colorFromRgb(pixels::rgbOf(*m_bitmap, pixels::readAt(*m_bitmap, x, y)));
}

// Returns the colour actually stored, which an indexed picture may round.
COLORREF CDC::SetPixel(int x, int y, COLORREF color) {
  if (!m_bitmap || x < 0 || y < 0 || x >= m_bitmap->width() || y >= m_bitmap->height()) {
    return CLR_INVALID;
  }
  const pixels::Value native = pixels::nativeOf(*m_bitmap, pixels::rgbFromColor(color));
  pixels::writeAt(*m_bitmap, x, y, native);
  return pixels::colorFromRgb(pixels::rgbOf(*m_bitmap, native));
}

void CDC::FillSolidRect(const RECT& rect, COLORREF color) {
  FillSolidRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, color);
}

// Like the design's platform, a solid fill leaves the colour as the background colour.
void CDC::FillSolidRect(int x, int y, int width, int height, COLORREF color) {
  SetBkColor(color);
  if (!m_bitmap || width <= 0 || height <= 0) return;
  const long long x0 = std::max<long long>(x, 0);
  const long long y0 = std::max<long long>(y, 0);
  const long long x1 = std::min<long long>((long long)x + width, m_bitmap->width());
  const long long y1 = std::min<long long>((long long)y + height, m_bitmap->height());
  const pixels::Value native = pixels::nativeOf(*m_bitmap, pixels::rgbFromColor(color));
  for (long long row = y0; row < y1; ++row) {
    pixels::fillSpan(*m_bitmap, int(row), int(x0), int(x1), native);
  }
}

BOOL CDC::FillRgn(HRGN region, COLORREF color) {
  if (!m_bitmap || !region) return FALSE;
  const pixels::Value native = pixels::nativeOf(*m_bitmap, pixels::rgbFromColor(color));
  for (const RECT& r : region->rects()) {
    const int x0 = std::max<int>(r.left, 0);
    const int x1 = std::min<int>(r.right, m_bitmap->width());
    const int y0 = std::max<int>(r.top, 0);
    const int y1 = std::min<int>(r.bottom, m_bitmap->height());
    for (int row = y0; row < y1; ++row) pixels::fillSpan(*m_bitmap, row, x0, x1, native);
  }
  return TRUE;
}

BOOL CDC::PatBlt(int x, int y, int width, int height, DWORD rop) {
  if (!m_bitmap) return FALSE;
  if (rop != DSTINVERT && rop != BLACKNESS && rop != WHITENESS) return FALSE;
  // A negative extent covers the same pixels as its positive twin.
  long long left = x, top = y, right = (long long)x + width, bottom = (long long)y + height;
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  const int x0 = int(std::max<long long>(left, 0));
  const int y0 = int(std::max<long long>(top, 0));
  const int x1 = int(std::min<long long>(right, m_bitmap->width()));
  const int y1 = int(std::min<long long>(bottom, m_bitmap->height()));
  if (rop != DSTINVERT) {
    const pixels::Value native = pixels::nativeOf(*m_bitmap, rop == WHITENESS ? 0xFFFFFFu : 0u);
    for (int row = y0; row < y1; ++row) pixels::fillSpan(*m_bitmap, row, x0, x1, native);
    return TRUE;
  }
  const pixels::Value mask = pixels::valueMask(m_bitmap->bitsPerPixel());
  pixels::withDepth(m_bitmap->bitsPerPixel(), [&](auto depth) {
    constexpr int kBpp = decltype(depth)::value;
    for (int row = y0; row < y1; ++row) {
      BYTE* line = m_bitmap->row(row);
      for (int col = x0; col < x1; ++col) {
        pixels::write<kBpp>(line, col, ~pixels::read<kBpp>(line, col) & mask);
      }
    }
  });
  return TRUE;
}
