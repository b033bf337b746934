/*
 * Works out where the stage lands in the window for each display mode and the black bands around
 * it. toStage maps a window point back to a stage pixel.
 */
#include "saver/stage_placement.h"

#include <algorithm>
#include <cstdint>

#include "engine/render/aspect_fit.h"

namespace saver {

namespace {

// The window outside the target: bands above and below span the window; those
// beside stay between them.
std::vector<CRect> bandsAround(CSize window, const CRect& target) {
  // The target is clipped to the window first. An 800×600 window with target (240, 180, 560, 420)
  // yields (0,0,800,180), (0,420,800,600), (0,180,240,420) and (560,180,800,420).
  const int top = std::max<int>(0, target.top);
  const int bottom = std::min<int>(window.cy, target.bottom);
  const CRect bands[] = {{0, 0, window.cx, top},
                         {0, bottom, window.cx, window.cy},
                         {0, top, std::max<int>(0, target.left), bottom},
                         {std::min<int>(window.cx, target.right), top, window.cx, bottom}};
  std::vector<CRect> black;
  for (const CRect& band : bands)
    if (band.right > band.left && band.bottom > band.top) black.push_back(band);
  return black;
}

CRect centredIn(CSize window, int width, int height) {
  const int x = (window.cx - width) / 2;
  const int y = (window.cy - height) / 2;
  return CRect(x, y, x + width, y + height);
}

}  // namespace

CPoint StagePlacement::toStage(CPoint windowPoint) const {
  if (!fitted || target.Width() <= 0 || target.Height() <= 0)
    return CPoint(windowPoint.x - offset.x, windowPoint.y - offset.y);
  // Fitted points are scaled in 64 bits. With stage width 320 and a target starting at 80 that is
  // 640 wide, window x 400 maps to (400 - 80) × 320 / 640 = 160.
  return CPoint(int(std::int64_t(windowPoint.x - target.left) * stage.cx / target.Width()),
                int(std::int64_t(windowPoint.y - target.top) * stage.cy / target.Height()));
}

StagePlacement placeStage(DisplayMode mode, CSize window, CSize stage) {
  StagePlacement placement;
  placement.stage = stage;
  switch (mode) {
    case DisplayMode::Preview:
    case DisplayMode::Stretched:
      placement.target = CRect(0, 0, window.cx, window.cy);
      placement.offset = CPoint(0, 0);
      return placement;
    case DisplayMode::Centred:
      placement.target = centredIn(window, stage.cx, stage.cy);
      break;
    case DisplayMode::Fitted: {
      const CSize fitted = fitAspect(stage, window);
      // A zero fitted width returns with fitted false and no bands.
      if (fitted.cx == 0) return placement;
      placement.target = centredIn(window, fitted.cx, fitted.cy);
      placement.fitted = true;
      break;
    }
  }
  placement.offset = CPoint(placement.target.left, placement.target.top);
  placement.black = bandsAround(window, placement.target);
  return placement;
}

}  // namespace saver
