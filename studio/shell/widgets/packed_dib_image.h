#pragma once
// Converts between packed DIB blocks (the clipboard picture format of the
// cast) and Qt images, for exchange with other programs.

#include <QImage>
#include <vector>

#include "platform/wintypes.h"

// A 32-bit bottom-up packed DIB of the image; empty for a null image.
std::vector<BYTE> packedDibFromImage(const QImage& image);
// Null when the block is not a packed DIB the cast could read.
QImage imageFromPackedDib(const std::vector<BYTE>& dib);
