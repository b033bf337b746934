#pragma once
// Where the background member lands, known before it is drawn: the stage
// composition fills the back colour only where the member leaves pixels.

#include "platform/wintypes.h"

// The rectangle (left, top, right, bottom) of the area that BackDraw of a
// picture of this size overwrites in every pixel; the area carries (x, y,
// width, height) as BackDraw takes it. Empty when that is not certain.
CRect backgroundCover(CSize size, CRect area, int zoom, int mode);
