#pragma once
// Turns the stored values of a source picture into stored values of a
// destination picture, following the depth rules of dc.h.

#include <array>

#include "platform/dc_pixels.h"

struct Conversion {
  // Sources of 8 bits or fewer convert through this table.
  std::array<pixels::Value, 256> table{};
  int sourceBpp = 0;
  int destBpp = 0;
  const Bitmap* dest = nullptr;
  pixels::Value sourceBackground = 0;  // 0x00RRGGBB, for colour to 1-bit

  // A colour (0x00RRGGBB) as the destination stores it.
  pixels::Value fromRgb(pixels::Value rgb) const {
    rgb &= 0xFFFFFF;
    if (destBpp == 1) return rgb == sourceBackground ? 1 : 0;
    if (destBpp <= 8) {
      // Neighbouring pixels often share a colour: keep the last match.
      if (rgb != m_lastRgb) {
        m_lastRgb = rgb;
        m_lastIndex = pixels::nativeOf(*dest, rgb);
      }
      return m_lastIndex;
    }
    if (destBpp == 16) return pixels::rgb555From(rgb);
    return rgb;
  }

  // True when every value stays as it is (same format, same colour table).
  bool keepsValues() const;

private:
  mutable pixels::Value m_lastRgb = 0xFFFFFFFF;
  mutable pixels::Value m_lastIndex = 0;
};

// The colours (0x00RRGGBB) that the 0 and 1 bits of a 1-bit source give in
// a picture of another depth: a mask's are the destination context's text and
// background colours, any other picture's its own colour table.
std::array<pixels::Value, 2> monoColors(const Bitmap& source, COLORREF destText,
                                        COLORREF destBackground);

// Mono sources convert by monoColors; colour sources into 1 bit compare with
// the source context's background.
void prepareConversion(const Bitmap& dest, const Bitmap& source, COLORREF destText,
                       COLORREF destBackground, COLORREF sourceBackground, Conversion& conv);

template <int SourceBpp>
inline pixels::Value convertValue(const Conversion& conv, pixels::Value raw) {
  if constexpr (SourceBpp <= 8) {
    return conv.table[raw];
  } else if constexpr (SourceBpp == 16) {
    return conv.fromRgb(pixels::rgbFrom555(raw));
  } else {
    return conv.fromRgb(raw);
  }
}
