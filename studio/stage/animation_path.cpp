/*
 * Collects the run around a score cell as zoomed picture points plus markers for its stored cells,
 * and turns markers into hit squares with the same zoom-and-margin mapping.
 */
#include "studio/stage/animation_path.h"

#include <cstdint>

#include "engine/score/framedata.h"

namespace studio {
namespace {

CPoint pathPoint(int x, int y, int zoom, CSize margin) {
  // Uses 64-bit products; for example, x 200 at zoom 150 with a margin of 20 gives 320.
  return CPoint(margin.cx + int(std::int64_t(x) * zoom / 100),
                margin.cy + int(std::int64_t(y) * zoom / 100));
}

}  // namespace

AnimationPath animationPath(const framedata& score, int track, int frame, int zoom, CSize margin) {
  AnimationPath path;
  const int first = score.GetBeginAnime(track, frame);
  const int last = score.GetEndAnime(track, frame);
  // A run that begins and ends at the same frame has no path to draw.
  if (first == last) return path;
  for (int i = first; i <= last; ++i) {
    const itemdata cell = score.Get(track, i);
    path.points.push_back(pathPoint(cell.x, cell.y, zoom, margin));
    // A cell is stored when it holds a member or a group and was not interpolated.
    const bool stored = (cell.member != 0 || cell.group != 0) && cell.interpolated == 0;
    if (stored && i != frame) path.markers.push_back(PathMarker{cell.x, cell.y, i});
  }
  return path;
}

CRect pathMarkerRect(const PathMarker& marker, int zoom, CSize margin) {
  CPoint centre = pathPoint(marker.x, marker.y, zoom, margin);
  return CRect(centre.x - kPathMarkerHalf, centre.y - kPathMarkerHalf, centre.x + kPathMarkerHalf,
               centre.y + kPathMarkerHalf);
}

}  // namespace studio
