#pragma once
// The path of the selected cell's run, drawn over the stage: one point per
// frame of the run and a marker at each stored cell but the current one.

#include <vector>

#include "platform/wintypes.h"

class framedata;

namespace studio {

struct PathMarker {
  int x = 0;  // unzoomed stage position of the stored cell
  int y = 0;
  int frame = 0;
};

struct AnimationPath {
  std::vector<CPoint> points;  // in the stage picture, margin included
  std::vector<PathMarker> markers;
};

inline constexpr int kPathMarkerHalf = 10;
inline constexpr int kPathPenWidth = 3;

// Empty when the cell at (track, frame) is not part of a run.
AnimationPath animationPath(const framedata& score, int track, int frame, int zoom, CSize margin);

// A marker's square in the stage picture.
CRect pathMarkerRect(const PathMarker& marker, int zoom, CSize margin);

}  // namespace studio
