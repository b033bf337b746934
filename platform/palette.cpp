/*
 * Palette lookups and the handle functions built on Palette. Both nearest-colour searches share
 * one template and differ only in how each entry's red, green and blue are read. Handles are heap
 * Palettes made by CreatePalette and freed by DeleteObject.
 */
#include "platform/palette.h"

#include <algorithm>

namespace {

// Squared RGB distance; the first of equally near candidates wins.
template <class Range, class Channels>
UINT nearestOf(const Range& entries, COLORREF color, Channels channels) {
  const int r = GetRValue(color);
  const int g = GetGValue(color);
  const int b = GetBValue(color);
  UINT best = 0;
  // Above the largest possible distance, 3 * 255 * 255 = 195075, so the first entry always becomes
  // best.
  int bestDistance = 0x7fffffff;
  UINT index = 0;
  for (const auto& entry : entries) {
    int er, eg, eb;
    channels(entry, er, eg, eb);
    const int distance = (er - r) * (er - r) + (eg - g) * (eg - g) + (eb - b) * (eb - b);
    if (distance < bestDistance) {
      bestDistance = distance;
      best = index;
      // No later entry can beat an exact match. For entries {black, white} and colour
      // (200,200,200), black scores 120000 and white 9075, giving index 1.
      if (distance == 0) break;
    }
    ++index;
  }
  return best;
}

}  // namespace

UINT Palette::nearestIndex(COLORREF color) const {
  return nearestOf(m_entries, color, [](const PALETTEENTRY& e, int& r, int& g, int& b) {
    r = e.peRed;
    g = e.peGreen;
    b = e.peBlue;
  });
}

UINT NearestColorIndex(const std::vector<RGBQUAD>& table, COLORREF color) {
  return nearestOf(table, color, [](const RGBQUAD& e, int& r, int& g, int& b) {
    r = e.rgbRed;
    g = e.rgbGreen;
    b = e.rgbBlue;
  });
}

HPALETTE CreatePalette(const PALETTEENTRY* entries, int count) {
  // Count 0 with null entries yields an empty palette.
  if (count < 0 || (count > 0 && !entries)) return nullptr;
  return new Palette(std::vector<PALETTEENTRY>(entries, entries + count));
}

UINT GetNearestPaletteIndex(HPALETTE palette, COLORREF color) {
  return palette ? palette->nearestIndex(color) : 0;
}

// With no output buffer, the number of entries.
UINT GetPaletteEntries(HPALETTE palette, UINT start, UINT count, PALETTEENTRY* out) {
  if (!palette) return 0;
  const auto& entries = palette->entries();
  if (!out) return UINT(entries.size());
  if (start >= entries.size()) return 0;
  // Clipped to the end: 10 entries, start 8, count 5 copies 2.
  const UINT copied = std::min<UINT>(count, UINT(entries.size() - start));
  std::copy_n(entries.begin() + start, copied, out);
  return copied;
}

void DeleteObject(HPALETTE palette) { delete palette; }
