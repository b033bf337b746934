#pragma once
// The work pictures of the cell drawing, one set per thread, kept while their
// size stays the same so that a cell with an effect does not allocate on every
// frame. A picture's content is whatever the last user left in it.

#include "platform/bitmap.h"

enum class ScratchPicture { kFirst, kSecond };

// A 32-bit picture of exactly width by height (so its rows are width pixels
// long); null when it cannot be made. Valid until the next request of the
// same kind on this thread.
HBITMAP scratchPicture(ScratchPicture which, int width, int height);

// Sets every pixel of a picture to 0, as a freshly made one.
void clearPicture(HBITMAP picture);
