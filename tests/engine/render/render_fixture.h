#pragma once
// Small pictures, members and scores for the rendering tests.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/cast/memberdata.h"
#include "engine/render/tavengine.h"
#include "engine/score/framedata.h"
#include "engine/score/itemdata.h"

namespace render_test {

struct PictureDeleter {
  void operator()(Bitmap* picture) const { DeleteObject(picture); }
};
using Picture = std::unique_ptr<Bitmap, PictureDeleter>;

// A 32-bit picture made by the engine's factory, every pixel set to fill.
inline Picture makePicture(int width, int height, DWORD fill = 0) {
  Picture picture(CTavEngine::CreateScreenBuf(nullptr, width, height, 32));
  if (picture) {
    for (int y = 0; y < height; ++y) {
      auto* row = reinterpret_cast<DWORD*>(picture->row(y));
      for (int x = 0; x < width; ++x) row[x] = fill;
    }
  }
  return picture;
}

// A 32-bit picture whose pixels come from a function of (x, y).
inline Picture makePattern(int width, int height, const std::function<DWORD(int, int)>& pixel) {
  Picture picture(CTavEngine::CreateScreenBuf(nullptr, width, height, 32));
  for (int y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<DWORD*>(picture->row(y));
    for (int x = 0; x < width; ++x) row[x] = pixel(x, y);
  }
  return picture;
}

inline DWORD pixelAt(const Bitmap& picture, int x, int y) {
  return reinterpret_cast<const DWORD*>(picture.row(y))[x];
}

inline void setPixel(Bitmap& picture, int x, int y, DWORD value) {
  reinterpret_cast<DWORD*>(picture.row(y))[x] = value;
}

inline BITMAP bitmapOf(const Picture& picture) {
  BITMAP bm;
  GetObject(picture.get(), &bm);
  return bm;
}

inline bool samePixels(const Bitmap& a, const Bitmap& b) {
  if (a.width() != b.width() || a.height() != b.height()) return false;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      if (pixelAt(a, x, y) != pixelAt(b, x, y)) return false;
    }
  }
  return true;
}

inline Picture copyOf(const Bitmap& picture) {
  return makePattern(picture.width(), picture.height(),
                     [&](int x, int y) { return pixelAt(picture, x, y); });
}

// A 1-bit mask, white (1) where transparent(x, y).
inline HBITMAP makeMask(int width, int height, const std::function<bool(int, int)>& transparent) {
  HBITMAP mask = Bitmap::createMask(width, height);
  for (int y = 0; y < height; ++y) {
    BYTE* row = mask->row(y);
    for (int x = 0; x < width; ++x) {
      if (transparent(x, y)) row[x >> 3] |= BYTE(0x80 >> (x & 7));
    }
  }
  return mask;
}

// Puts a 32-bit member into a slot; its transparent pixels are made black as
// the cast does. The cast owns the pictures afterwards.
inline void putMember(memberdata& cast, int slot, Picture picture,
                      const std::function<bool(int, int)>& transparent = nullptr) {
  memberdata::b_data2& record = cast.slotRecord(slot);
  if (transparent) {
    for (int y = 0; y < picture->height(); ++y) {
      for (int x = 0; x < picture->width(); ++x) {
        if (transparent(x, y)) setPixel(*picture, x, y, 0);
      }
    }
    record.mask = makeMask(picture->width(), picture->height(), transparent);
  }
  record.source = picture.release();
  record.display = record.source;
}

// A picture selected into a memory context.
struct Canvas {
  Picture picture;
  CDC dc;

  Canvas(int width, int height, DWORD fill = 0) : picture(makePicture(width, height, fill)) {
    dc.CreateCompatibleDC(nullptr);
    dc.SelectObject(picture.get());
  }
  ~Canvas() { dc.SelectObject(static_cast<HBITMAP>(nullptr)); }
  DWORD at(int x, int y) const { return pixelAt(*picture, x, y); }
};

inline itemdata cellOf(int member, int frame, int x, int y, int width, int height, int flags = 0,
                       int flip = 0) {
  itemdata cell = storedCell(member, frame, x, y, width, height, flags);
  cell.flip = flip;
  return cell;
}

inline void storeCell(framedata& score, int track, itemdata cell) { score.Set(track, &cell); }

// Channel helpers for expected values (pixels are 0x00RRGGBB).
inline int channel(DWORD pixel, int k) { return int((pixel >> (8 * k)) & 0xFF); }
inline DWORD fromChannels(int blue, int green, int red) {
  return DWORD(blue) | (DWORD(green) << 8) | (DWORD(red) << 16);
}

// The blend of one pixel at s of n: d * a + c * (256 - a) >> 8 per channel,
// or the exact average at s = n / 2.
inline DWORD blendReference(DWORD d, DWORD c, int s, int n) {
  const int share = int((256.0 / n) * s);
  int out[3];
  for (int k = 0; k < 3; ++k) {
    out[k] = s == n / 2 ? (channel(d, k) + channel(c, k)) >> 1
                        : (channel(d, k) * share + channel(c, k) * (256 - share)) >> 8;
  }
  return fromChannels(out[0], out[1], out[2]);
}

}  // namespace render_test
