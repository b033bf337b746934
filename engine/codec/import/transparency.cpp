/*
 * Removes alpha from a decoded picture so the cast sees one transparent colour at most.
 * Four-channel pixels are blended onto the background into three bytes each. If any pixel has
 * alpha 0, those pixels are painted with a colour that no visible pixel has. For palette pictures,
 * each entry is blended with its own alpha. Every clear index is then merged into one clear entry,
 * which gets a colour that no other entry has. Both paths return that colour as a COLORREF, or
 * kNone.
 */
#include "engine/codec/import/transparency.h"

#include <vector>

namespace picture_import {

namespace {

constexpr COLORREF kNone = 0xFFFFFFFF;
constexpr DWORD kPreferredKey = 0xFF00FF;  // magenta, 0xRRGGBB

struct Rgb {
  int r, g, b;
};

Rgb rgbOf(COLORREF color) {
  // COLORREF keeps red in the low byte and blue in bits 16 to 23.
  return {int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF)};
}
COLORREF colorRef(DWORD rgb) {
  // Turns 0xRRGGBB into COLORREF order 0x00BBGGRR; magenta 0xFF00FF comes out unchanged because
  // its red and blue are equal.
  return COLORREF(((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16));
}
BYTE blend(int value, int alpha, int background) {
  // Rounded integer blend: value 200, alpha 128, background 0 gives (25600 + 127) / 255 = 100.
  // Alpha 255 returns the value exactly.
  return BYTE((value * alpha + background * (255 - alpha) + 127) / 255);
}

// The first colour from magenta downwards that used[] does not hold.
DWORD freeColour(const std::vector<bool>& used) {
  for (DWORD i = 0; i < 0x1000000; ++i) {
    // Counts down from magenta and wraps through the mask, so each 24-bit colour is tried once;
    // after 0x000000 comes 0xFFFFFF.
    const DWORD candidate = (kPreferredKey - i) & 0xFFFFFF;
    if (!used[candidate]) return candidate;
  }
  return kPreferredKey;  // every colour is visible: unreachable below 16.7M pixels
}

COLORREF settleDirect(Picture& picture, Rgb background) {
  const std::size_t count = std::size_t(picture.width) * std::size_t(picture.height);
  std::vector<BYTE> rgb(count * 3);
  std::vector<bool> used;
  bool anyClear = false;
  const BYTE* in = picture.pixels.data();
  BYTE* out = rgb.data();
  // Input bytes are blue, green, red, alpha, and the output keeps blue, green, red order.
  for (std::size_t i = 0; i < count; ++i, in += 4, out += 3) {
    const int alpha = in[3];
    if (alpha == 0) {
      anyClear = true;
      // Fully clear pixels are painted only after the free colour is known.
      continue;
    }
    out[0] = blend(in[0], alpha, background.b);
    out[1] = blend(in[1], alpha, background.g);
    out[2] = blend(in[2], alpha, background.r);
  }
  COLORREF key = kNone;
  if (anyClear) {
    // One flag per 24-bit colour, built only when something is clear.
    used.assign(0x1000000, false);
    in = picture.pixels.data();
    out = rgb.data();
    for (std::size_t i = 0; i < count; ++i, in += 4, out += 3) {
      // The index is 0xRRGGBB, the layout that freeColour searches.
      if (in[3] != 0) used[DWORD(out[2]) << 16 | DWORD(out[1]) << 8 | out[0]] = true;
    }
    const DWORD free = freeColour(used);
    key = colorRef(free);
    in = picture.pixels.data();
    out = rgb.data();
    for (std::size_t i = 0; i < count; ++i, in += 4, out += 3) {
      if (in[3] != 0) continue;
      out[0] = BYTE(free & 0xFF);
      out[1] = BYTE((free >> 8) & 0xFF);
      out[2] = BYTE(free >> 16);
    }
  }
  // The three-byte buffer replaces the four-byte pixels.
  picture.pixels = std::move(rgb);
  picture.channels = 3;
  return key;
}

COLORREF settleIndexed(Picture& picture, Rgb background) {
  std::vector<BYTE>& alpha = picture.paletteAlpha;
  // Palette entries with no alpha value count as opaque.
  alpha.resize(picture.palette.size(), 255);
  std::vector<bool> shown(picture.palette.size(), false);
  for (BYTE index : picture.pixels) {
    if (index < shown.size()) shown[index] = true;
  }
  int clear = -1;
  for (std::size_t i = 0; i < picture.palette.size(); ++i) {
    RGBQUAD& entry = picture.palette[i];
    // Only the first clear entry that some pixel uses becomes the key.
    if (alpha[i] == 0 && shown[i] && clear < 0) clear = int(i);
    if (alpha[i] == 0) continue;
    entry.rgbBlue = blend(entry.rgbBlue, alpha[i], background.b);
    entry.rgbGreen = blend(entry.rgbGreen, alpha[i], background.g);
    entry.rgbRed = blend(entry.rgbRed, alpha[i], background.r);
  }
  COLORREF key = kNone;
  if (clear >= 0) {
    // Every clear index shows as the one clear entry, whose colour no other
    // entry has, since the cast finds the transparent entry by its colour.
    for (BYTE& index : picture.pixels) {
      if (index < alpha.size() && alpha[index] == 0) index = BYTE(clear);
    }
    std::vector<bool> used(0x1000000, false);
    for (std::size_t i = 0; i < picture.palette.size(); ++i) {
      // The clear entry's own colour stays free so that freeColour may pick it.
      if (int(i) == clear) continue;
      const RGBQUAD& e = picture.palette[i];
      used[DWORD(e.rgbRed) << 16 | DWORD(e.rgbGreen) << 8 | e.rgbBlue] = true;
    }
    const DWORD free = freeColour(used);
    RGBQUAD& entry = picture.palette[std::size_t(clear)];
    entry.rgbRed = BYTE(free >> 16);
    entry.rgbGreen = BYTE((free >> 8) & 0xFF);
    entry.rgbBlue = BYTE(free & 0xFF);
    key = colorRef(free);
  }
  // Emptied so the picture no longer counts as having palette alpha.
  alpha.clear();
  return key;
}

}  // namespace

COLORREF settleTransparency(Picture& picture, COLORREF background) {
  const Rgb back = rgbOf(background);
  if (picture.channels == 4) return settleDirect(picture, back);
  // A palette picture without palette alpha has nothing to settle.
  if (picture.channels == 1 && !picture.paletteAlpha.empty()) {
    return settleIndexed(picture, back);
  }
  return kNone;
}

}  // namespace picture_import
