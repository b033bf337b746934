#pragma once
// Fitting a picture's aspect into a box: the one rule for import, the
// slideshow, the stage's "fit" command and the runtime's fitted placement.

#include "platform/wintypes.h"

// The largest size with the picture's aspect inside the box: one side takes
// the box's, the other is rounded to the nearest pixel and is at least one.
// 0 x 0 when the picture or the box has no area.
CSize fitAspect(CSize picture, CSize box);
