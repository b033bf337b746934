#pragma once
// Logical palettes of pictures with 8 bits per pixel or fewer.

#include <vector>

#include "platform/wintypes.h"

class Palette {
public:
  explicit Palette(std::vector<PALETTEENTRY> entries) : m_entries(std::move(entries)) {}
  const std::vector<PALETTEENTRY>& entries() const { return m_entries; }
  // Index of the entry nearest to the colour (squared RGB distance; the first
  // of equally near entries wins). 0 for an empty palette.
  UINT nearestIndex(COLORREF color) const;

private:
  std::vector<PALETTEENTRY> m_entries;
};

using HPALETTE = Palette*;

HPALETTE CreatePalette(const PALETTEENTRY* entries, int count);
UINT GetNearestPaletteIndex(HPALETTE palette, COLORREF color);
UINT GetPaletteEntries(HPALETTE palette, UINT start, UINT count, PALETTEENTRY* out);
void DeleteObject(HPALETTE palette);

// Nearest colour-table entry, with the same rule as Palette::nearestIndex.
UINT NearestColorIndex(const std::vector<RGBQUAD>& table, COLORREF color);
