/*
 * Arithmetic for the stage view's picture and scroll bars: zoom steps and the fitted zoom, the
 * picture's size in view and device pixels, where a cell is drawn, and scroll positions that start
 * the view, bound it and keep a point fixed across a zoom. Nothing here holds state; callers pass
 * stage size, zoom and margin each time.
 */
#include "studio/stage/stage_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "engine/score/framedata.h"

namespace studio {
namespace {

// value * zoom / divisor in 64 bits: stored coordinates may be large.
int scaled(int value, int zoom, int divisor) { return int(std::int64_t(value) * zoom / divisor); }

// Room left around a fitted stage, on every side.
constexpr int kFitGap = 8;

}  // namespace

int zoomedIn(int zoom) { return std::min((zoom / kZoomStep + 1) * kZoomStep, kMaxZoom); }

// Example: 100 gives 75 and 110 gives 100; a fitted zoom at or under kMinZoom, such as 30, is left
// as it is.
int zoomedOut(int zoom) {
  if (zoom <= kMinZoom) return zoom;
  return std::max((zoom - 1) / kZoomStep * kZoomStep, kMinZoom);
}

// Example: a 640 x 480 stage in an 800 x 600 view gives 784 * 100 / 640 = 122 across and 584 * 100
// / 480 = 121 down, so 121; an empty stage gives 100.
int fitZoom(CSize stage, CSize view) {
  if (stage.cx <= 0 || stage.cy <= 0) return 100;
  const int across = scaled(std::max(0, int(view.cx) - 2 * kFitGap), 100, stage.cx);
  const int down = scaled(std::max(0, int(view.cy) - 2 * kFitGap), 100, stage.cy);
  return std::clamp(std::min(across, down), kMinFitZoom, kMaxZoom);
}

int openingZoom(CSize stage, CSize view) { return std::min(100, fitZoom(stage, view)); }

CSize stageBufferSize(CSize stage, int zoom, CSize margin) {
  return CSize(scaled(stage.cx, zoom, 100) + 2 * margin.cx,
               scaled(stage.cy, zoom, 100) + 2 * margin.cy);
}

int deviceLength(int length, double ratio) { return int(std::lround(length * ratio)); }

CSize deviceBufferSize(CSize stage, int zoom, CSize margin, double ratio) {
  return stageBufferSize(stage, deviceLength(zoom, ratio),
                         CSize(deviceLength(margin.cx, ratio), deviceLength(margin.cy, ratio)));
}

CRect stageCellRect(const itemdata& cell, int zoom, CSize margin) {
  const int x = scaled(cell.x, zoom, 100);
  const int y = scaled(cell.y, zoom, 100);
  const int halfW = scaled(cell.width, zoom, 200);
  const int halfH = scaled(cell.height, zoom, 200);
  // The right edge adds the full scaled width rather than twice halfW, so an odd width keeps its
  // size: 101 at 100 % gives halfW 50 and edges x - 50 .. x + 51.
  CRect rect(x - halfW, y - halfH, x + scaled(cell.width, zoom, 100) - halfW,
             y + scaled(cell.height, zoom, 100) - halfH);
  rect.OffsetRect(margin.cx, margin.cy);
  // A flip leaves the rectangle un-normalised: bit 1 swaps the horizontal edges, bit 2 the
  // vertical ones.
  if (cell.flip & 1) std::swap(rect.left, rect.right);
  if (cell.flip & 2) std::swap(rect.top, rect.bottom);
  return rect;
}

itemdata shownCell(const framedata& score, int track, int frame) {
  itemdata cell = score.Get(track, frame);
  if (cell.group != 0) {
    cell.member = score.GetGroup(cell.group, track, frame);
    CPoint size = score.GetGroupRect(cell.group, track, frame);
    cell.width = int(std::int64_t(cell.width) * size.x / 1000);
    cell.height = int(std::int64_t(cell.height) * size.y / 1000);
  }
  return cell;
}

int clampScroll(int position, int zoomedStageExtent) {
  return std::clamp(position, 0, std::max(0, zoomedStageExtent + 800));
}

int viewOrigin(int scroll, int pictureExtent, int viewExtent) {
  if (pictureExtent < viewExtent) return -((viewExtent - pictureExtent) / 2);
  return scroll;
}

int initialScroll(int zoomedStageExtent, int margin, int viewExtent) {
  if (zoomedStageExtent > viewExtent) return kInitialScroll;
  return margin + zoomedStageExtent / 2 - viewExtent / 2;
}

int scrollKeepingPoint(int origin, int anchor, int margin, int stage, int zoomBefore,
                       int zoomAfter) {
  // Measured from the stage's centre, at margin + extent / 2 in the picture;
  // the margin does not zoom.
  const int centreBefore = margin + scaled(stage, zoomBefore, 100) / 2;
  const int centreAfter = margin + scaled(stage, zoomAfter, 100) / 2;
  // Example: origin 0, anchor 400, margin 100, stage 600, zoom 100 to 200: the centres are 400 and
  // 700, fromCentre is 0 and the result is 300, so the stage centre stays under the anchor.
  const int fromCentre = scaled(origin + anchor - centreBefore, zoomAfter, zoomBefore);
  return centreAfter + fromCentre - anchor;
}

}  // namespace studio
