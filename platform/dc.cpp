/*
 * Implements the drawing context. Selection and setters swap in a value and return the old one.
 * Every drawing call first computes drawableArea, the picture bounds cut to the clip, then turns
 * the colour into the picture's native pixel value and writes through the pixels helpers. The
 * context only points at the picture, font and palette and never frees them.
 */
#include "platform/dc.h"

#include <algorithm>
#include <utility>

#include "platform/dc_pixels.h"

CDC::CDC() = default;
CDC::~CDC() = default;

BOOL CDC::CreateCompatibleDC(CDC*) { return TRUE; }

// Only drops the pointers; the picture, font and palette stay alive and remain the caller's to
// delete.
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

int CDC::SetStretchBltMode(int mode) { return std::exchange(m_stretchMode, mode); }

COLORREF CDC::SetTextColor(COLORREF color) { return std::exchange(m_textColor, color); }

COLORREF CDC::SetBkColor(COLORREF color) { return std::exchange(m_bkColor, color); }

int CDC::SetBkMode(int mode) { return std::exchange(m_bkMode, mode); }

void CDC::SetClipRect(const RECT* clip) {
  m_clipped = clip != nullptr;
  if (clip) m_clip = *clip;
}

// With no picture the area is empty, so every draw is skipped; a clip outside the picture gives
// left >= right, which callers treat as empty.
RECT CDC::drawableArea() const {
  RECT area{0, 0, m_bitmap ? m_bitmap->width() : 0, m_bitmap ? m_bitmap->height() : 0};
  if (m_clipped) {
    area.left = std::max(area.left, m_clip.left);
    area.top = std::max(area.top, m_clip.top);
    area.right = std::min(area.right, m_clip.right);
    area.bottom = std::min(area.bottom, m_clip.bottom);
  }
  return area;
}

COLORREF CDC::GetPixel(int x, int y) const {
  // Checks only the picture bounds, not the clip, since reading is not limited.
  if (!m_bitmap || x < 0 || y < 0 || x >= m_bitmap->width() || y >= m_bitmap->height()) {
    return CLR_INVALID;
  }
  return pixels::colorFromRgb(pixels::rgbOf(*m_bitmap, pixels::readAt(*m_bitmap, x, y)));
}

// Returns the colour actually stored, which an indexed picture may round.
COLORREF CDC::SetPixel(int x, int y, COLORREF color) {
  const RECT area = drawableArea();
  if (!m_bitmap || x < area.left || y < area.top || x >= area.right || y >= area.bottom) {
    return CLR_INVALID;
  }
  // The stored value is read back through the colour table, so an 8-bit picture returns the
  // nearest entry rather than the colour asked for.
  const pixels::Value native = pixels::nativeOf(*m_bitmap, pixels::rgbFromColor(color));
  pixels::writeAt(*m_bitmap, x, y, native);
  return pixels::colorFromRgb(pixels::rgbOf(*m_bitmap, native));
}

namespace {

// Fills [left, right) x [top, bottom) clipped to the area of the picture;
// 64-bit edges keep far-off rectangles from overflowing.
void fillClipped(Bitmap& bitmap, const RECT& area, long long left, long long top, long long right,
                 long long bottom, COLORREF color) {
  const int x0 = int(std::max<long long>(left, area.left));
  const int y0 = int(std::max<long long>(top, area.top));
  const int x1 = int(std::min<long long>(right, area.right));
  const int y1 = int(std::min<long long>(bottom, area.bottom));
  // Example: left -5, right 3 on a 10-wide area draws columns 0..2; a rectangle wholly outside
  // gives x0 >= x1 and nothing is drawn.
  if (x0 >= x1 || y0 >= y1) return;
  const pixels::Value native = pixels::nativeOf(bitmap, pixels::rgbFromColor(color));
  for (int row = y0; row < y1; ++row) pixels::fillSpan(bitmap, row, x0, x1, native);
}

}  // namespace

// A solid fill leaves the colour as the background colour, as drawing code for
// these contexts expects.
void CDC::FillSolidRect(const RECT& rect, COLORREF color) {
  // The background colour changes even when no picture is selected.
  SetBkColor(color);
  if (m_bitmap) {
    fillClipped(*m_bitmap, drawableArea(), rect.left, rect.top, rect.right, rect.bottom, color);
  }
}

void CDC::FillSolidRect(int x, int y, int width, int height, COLORREF color) {
  SetBkColor(color);
  if (m_bitmap) {
    // Sums in 64 bits, since an x near INT_MAX plus a width would overflow int.
    fillClipped(*m_bitmap, drawableArea(), x, y, (long long)x + width, (long long)y + height,
                color);
  }
}

BOOL CDC::FillRgn(HRGN region, COLORREF color) {
  // Each rectangle of the region is clipped on its own; with no picture this reports FALSE, unlike
  // FillSolidRect.
  if (!m_bitmap || !region) return FALSE;
  const RECT area = drawableArea();
  for (const RECT& r : region->rects()) {
    fillClipped(*m_bitmap, area, r.left, r.top, r.right, r.bottom, color);
  }
  return TRUE;
}

BOOL CDC::PatBlt(int x, int y, int width, int height, DWORD rop) {
  if (!m_bitmap) return FALSE;
  if (rop != DSTINVERT && rop != BLACKNESS && rop != WHITENESS) return FALSE;
  // A negative extent covers the same pixels as its positive twin.
  long long left = x, top = y, right = (long long)x + width, bottom = (long long)y + height;
  // Example: x 10, width -5 gives left 10, right 5, swapped to 5..10.
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  const RECT area = drawableArea();
  if (rop != DSTINVERT) {
    fillClipped(*m_bitmap, area, left, top, right, bottom,
                rop == WHITENESS ? RGB(255, 255, 255) : 0);
    return TRUE;
  }
  const int x0 = int(std::max<long long>(left, area.left));
  const int y0 = int(std::max<long long>(top, area.top));
  const int x1 = int(std::min<long long>(right, area.right));
  const int y1 = int(std::min<long long>(bottom, area.bottom));
  // Inverts the stored value, not the colour: an 8-bit index 0x12 becomes ~0x12 & 0xFF = 0xED,
  // whatever colour-table entry that is.
  const pixels::Value mask = pixels::valueMask(m_bitmap->bitsPerPixel());
  // withDepth hands the depth over as a compile-time constant, so read and write are specialised
  // per depth.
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
