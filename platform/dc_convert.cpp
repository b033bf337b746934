/*
 * Builds the value table that a blit uses to turn source pixels into destination pixels. A 1-bit
 * source maps its two values either straight through or to two colours in the destination's
 * format. A source of up to 8 bits maps each palette index through its colour. Deeper sources get
 * no table and convert per pixel through fromRgb. keepsValues lets callers swap in a plain row
 * copy when the table changes nothing.
 */
#include "platform/dc_convert.h"

#include <cstring>

using pixels::Value;

bool Conversion::keepsValues() const {
  if (sourceBpp != destBpp) return false;
  // Deeper sources have no table, so an equal depth is treated as unchanged values.
  if (sourceBpp > 8) return true;
  // Checks each reachable entry, for example 16 entries for 4 bits.
  for (int i = 0; i < (1 << sourceBpp); ++i) {
    if (table[std::size_t(i)] != Value(i)) return false;
  }
  return true;
}

std::array<Value, 2> monoColors(const Bitmap& source, COLORREF destText, COLORREF destBackground) {
  if (source.isMask())
    return {pixels::rgbFromColor(destText), pixels::rgbFromColor(destBackground)};
  return {pixels::rgbOf(source, 0), pixels::rgbOf(source, 1)};
}

void prepareConversion(const Bitmap& dest, const Bitmap& source, COLORREF destText,
                       COLORREF destBackground, COLORREF sourceBackground, Conversion& conv) {
  conv.sourceBpp = source.bitsPerPixel();
  conv.destBpp = dest.bitsPerPixel();
  conv.dest = &dest;
  conv.sourceBackground = pixels::rgbFromColor(sourceBackground);
  if (conv.sourceBpp == 1) {
    if (conv.destBpp == 1) {
      conv.table[0] = 0;  // mono to mono copies the bits
      conv.table[1] = 1;
    } else {
      const auto colors = monoColors(source, destText, destBackground);
      conv.table[0] = pixels::nativeOf(dest, colors[0]);
      conv.table[1] = pixels::nativeOf(dest, colors[1]);
    }
    return;
  }
  // 16-, 24- and 32-bit sources return here and convert per pixel through fromRgb.
  if (conv.sourceBpp > 8) return;
  // Equal tables copy indexes, even where a table repeats a colour.
  const auto& from = source.colorTable();
  const auto& to = dest.colorTable();
  // memcmp compares the raw RGBQUAD bytes, including each entry's fourth byte.
  const bool sameTable = conv.destBpp == conv.sourceBpp && from.size() == to.size() &&
                         std::memcmp(from.data(), to.data(), from.size() * sizeof(RGBQUAD)) == 0;
  // Only 2^bpp entries are written, for example 16 for a 4-bit source; the rest of the 256 are
  // left as they were.
  const int entries = 1 << conv.sourceBpp;
  for (int i = 0; i < entries; ++i) {
    conv.table[std::size_t(i)] =
        sameTable ? Value(i) : conv.fromRgb(pixels::rgbOf(source, Value(i)));
  }
}
