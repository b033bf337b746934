#pragma once
// The orientation tag of an EXIF block, and turning a picture by it.

#include <cstddef>

#include "engine/codec/import/picture.h"

namespace picture_import {

// The orientation (1 to 8) in a TIFF-structured EXIF block, with or without
// the "Exif\0\0" prefix of a JPEG's APP1 segment; 1 when there is none or
// the block is broken.
int exifOrientation(const BYTE* data, std::size_t size);

// The picture as the camera was held: orientation 2 to 8 mirror and turn it
// (5 to 8 swap width and height); 1 and anything else leave it.
void applyOrientation(Picture& picture, int orientation);

}  // namespace picture_import
