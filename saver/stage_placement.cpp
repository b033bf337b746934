#include "saver/stage_placement.h"

#include <algorithm>

namespace saver {

StagePlacement placeStage(DisplayMode mode, CSize window, CSize stage) {
  StagePlacement placement;
  if (mode != DisplayMode::Centred) {
    placement.target = CRect(0, 0, window.cx, window.cy);
    placement.offset = CPoint(0, 0);
    return placement;
  }
  const int x = (window.cx - stage.cx) / 2;
  const int y = (window.cy - stage.cy) / 2;
  placement.offset = CPoint(x, y);
  placement.target = CRect(x, y, x + stage.cx, y + stage.cy);
  // The bands above and below span the window; those beside stay between them.
  const int top = std::max(0, y);
  const int bottom = std::min<int>(window.cy, y + stage.cy);
  const CRect bands[] = {{0, 0, window.cx, top},
                         {0, bottom, window.cx, window.cy},
                         {0, top, std::max(0, x), bottom},
                         {std::min<int>(window.cx, x + stage.cx), top, window.cx, bottom}};
  for (const CRect& band : bands)
    if (band.right > band.left && band.bottom > band.top) placement.black.push_back(band);
  return placement;
}

}  // namespace saver
