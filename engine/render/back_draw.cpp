// The background member of a frame: centred, tiled or fitted into the stage
// area, always opaque.

#include <algorithm>
#include <cstdint>

#include "engine/render/back_draw.h"

#include <limits>

#include "engine/cast/memberdata.h"
#include "engine/render/cell_geometry.h"
#include "engine/render/draw_scopes.h"
#include "engine/render/tavengine.h"

namespace {

enum class BackMode { kCentred = 1, kTiled = 2, kFitted = 3 };

// One axis of the centred placement: where the picture goes and which source
// span it shows (cut evenly on both sides when it is larger than the area).
struct CentredSpan {
  int position;
  int extent;
  int sourceFirst;
  int sourceExtent;
};

// Pictures are at most 32768 pixels wide; 64 bits keep any zoom exact.
int zoomedSize(int size, int zoom) { return int(std::int64_t(size) * zoom / 100); }

CentredSpan centredSpan(int origin, int area, int size, int zoom) {
  const std::int64_t zoomed = std::int64_t(size) * zoom / 100;
  if (area >= zoomed) return {int(origin + (area - zoomed) / 2), int(zoomed), 0, size};
  const int cut = int(((zoomed - area) * 100 / zoom) / 2);
  return {origin, area, cut, size - 2 * cut};
}

void drawCentred(CDC* dc, CDC* source, int x, int y, int width, int height, CSize size, int zoom) {
  // A zoom of 0 or less gives a picture of no size (and cutting would divide by it).
  if (zoom <= 0) return;
  const CentredSpan across = centredSpan(x, width, size.cx, zoom);
  const CentredSpan down = centredSpan(y, height, size.cy, zoom);
  dc->StretchBlt(across.position, down.position, across.extent, down.extent, source,
                 across.sourceFirst, down.sourceFirst, across.sourceExtent, down.sourceExtent,
                 SRCCOPY);
}

// One axis of the tiling: tile k covers origin + k * tile, the last one cut
// to what is left of the area, its source span cut in proportion.
struct TileAxis {
  int origin;
  int area;
  int tile;
  int sourceSize;

  int count() const { return area / tile + (area % tile != 0 ? 1 : 0); }
  int position(int k) const { return origin + k * tile; }
  int extent(int k) const { return std::min(tile, area - k * tile); }
  int sourceExtent(int k) const {
    const int left = area - k * tile;
    if (left >= tile) return sourceSize;
    return int(((std::int64_t(left) * 100) / tile) * sourceSize / 100);
  }
  // Tiles outside [0, limit) of the target would only be clipped.
  int firstVisible() const {
    if (origin >= 0) return 0;
    return int(std::min<std::int64_t>(count(), -std::int64_t(origin) / tile));
  }
  int endVisible(int limit) const {
    const std::int64_t reach = (std::int64_t(limit) - origin + tile - 1) / tile;
    return int(std::clamp<std::int64_t>(reach, 0, count()));
  }
};

// Tiles of the zoomed size from the top-left corner, rows top to bottom,
// each left to right.
void drawTiled(CDC* dc, CDC* source, int x, int y, int width, int height, CSize size, int zoom) {
  const TileAxis across{x, width, zoomedSize(size.cx, zoom), size.cx};
  const TileAxis down{y, height, zoomedSize(size.cy, zoom), size.cy};
  // A tile of no size covers nothing (and would divide by zero).
  if (across.tile <= 0 || down.tile <= 0 || width <= 0 || height <= 0) return;
  const HBITMAP target = dc->GetCurrentBitmap();
  if (!target) return;
  for (int r = down.firstVisible(); r < down.endVisible(target->height()); ++r) {
    for (int c = across.firstVisible(); c < across.endVisible(target->width()); ++c) {
      dc->StretchBlt(across.position(c), down.position(r), across.extent(c), down.extent(r), source,
                     0, 0, across.sourceExtent(c), down.sourceExtent(r), SRCCOPY);
    }
  }
}

// One axis of the cover: the span [first, end) every pixel of which the
// drawing overwrites.
struct CoverSpan {
  std::int64_t first = 0;
  std::int64_t end = 0;
};

CoverSpan centredCover(int origin, int area, int size, int zoom) {
  const CentredSpan span = centredSpan(origin, area, size, zoom);
  if (span.extent <= 0 || span.sourceExtent <= 0) return {};
  return {span.position, std::int64_t(span.position) + span.extent};
}

// Every tile but the last shows the whole picture; the last one draws nothing
// when its cut source span comes to no pixel.
CoverSpan tiledCover(const TileAxis& axis) {
  const int last = axis.count() - 1;
  const std::int64_t end = axis.sourceExtent(last) > 0
                               ? std::int64_t(axis.origin) + axis.area
                               : std::int64_t(axis.origin) + std::int64_t(last) * axis.tile;
  return {axis.origin, end};
}

CRect coverRect(const CoverSpan& across, const CoverSpan& down) {
  constexpr std::int64_t kLow = std::numeric_limits<LONG>::min();
  constexpr std::int64_t kHigh = std::numeric_limits<LONG>::max();
  for (const CoverSpan& span : {across, down}) {
    if (span.first >= span.end || span.first < kLow || span.end > kHigh) return CRect();
  }
  return CRect(LONG(across.first), LONG(down.first), LONG(across.end), LONG(down.end));
}

}  // namespace

CRect backgroundCover(CSize size, CRect area, int zoom, int mode) {
  const int x = area.left, y = area.top, width = area.right, height = area.bottom;
  if (width <= 0 || height <= 0 || size.cx <= 0 || size.cy <= 0 || zoom <= 0) return CRect();
  switch (BackMode(mode)) {
    case BackMode::kCentred:
      return coverRect(centredCover(x, width, size.cx, zoom),
                       centredCover(y, height, size.cy, zoom));
    case BackMode::kTiled: {
      const TileAxis across{x, width, zoomedSize(size.cx, zoom), size.cx};
      const TileAxis down{y, height, zoomedSize(size.cy, zoom), size.cy};
      if (across.tile <= 0 || down.tile <= 0) return CRect();
      return coverRect(tiledCover(across), tiledCover(down));
    }
    case BackMode::kFitted:
      return coverRect({x, std::int64_t(x) + width}, {y, std::int64_t(y) + height});
  }
  return CRect();
}

void CTavEngine::BackDraw(CDC* dc, int slot, CRect area, int zoom, int mode) {
  if (!dc || !cast) return;
  const HBITMAP picture = cast->GetMember(slot);
  if (!picture) return;
  // The rectangle carries (x, y, width, height).
  const int x = area.left, y = area.top, width = area.right, height = area.bottom;
  MemoryContext source(dc, picture);
  PaletteScope palette(dc, cast->GetMempal(slot));
  dc->SetStretchBltMode(COLORONCOLOR);
  const CSize size = pictureSize(picture);
  switch (BackMode(mode)) {
    case BackMode::kCentred:
      drawCentred(dc, source.dc(), x, y, width, height, size, zoom);
      break;
    case BackMode::kTiled:
      drawTiled(dc, source.dc(), x, y, width, height, size, zoom);
      break;
    case BackMode::kFitted:
      dc->StretchBlt(x, y, width, height, source.dc(), 0, 0, size.cx, size.cy, SRCCOPY);
      break;
  }
}
