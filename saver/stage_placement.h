#pragma once
// Where the stage picture lands in the window in each display mode.

#include <vector>

#include "platform/wintypes.h"

namespace saver {

enum class DisplayMode { Centred = 0, Preview = 1, Stretched = 2, Fitted = 3 };

struct StagePlacement {
  CRect target;              // where the picture is drawn (stretched to it)
  CPoint offset;             // subtracted from a click to reach stage pixels
  std::vector<CRect> black;  // window areas outside the stage, filled black
  // Fitted: the picture is scaled smoothly and clicks are scaled back.
  bool fitted = false;
  CSize stage;

  // The stage pixel under a window point.
  CPoint toStage(CPoint windowPoint) const;
};

// Mode 0 centres the stage at its own size, black around it; modes 1 and 2
// stretch it over the whole window; mode 3 makes it as large as the window
// allows with its own aspect, centred, black beside or above and below.
StagePlacement placeStage(DisplayMode mode, CSize window, CSize stage);

}  // namespace saver
