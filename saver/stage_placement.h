#pragma once
// Where the stage picture lands in the window in each display mode.

#include <vector>

#include "platform/wintypes.h"

namespace saver {

enum class DisplayMode { Centred = 0, Preview = 1, Stretched = 2 };

struct StagePlacement {
  CRect target;              // where the picture is drawn (stretched to it)
  CPoint offset;             // subtracted from a click to reach stage pixels
  std::vector<CRect> black;  // window areas outside the stage, filled black
};

// Mode 0 centres the stage at its own size, black around it; modes 1 and 2
// stretch it over the whole window.
StagePlacement placeStage(DisplayMode mode, CSize window, CSize stage);

}  // namespace saver
