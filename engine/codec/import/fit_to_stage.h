#pragma once
// Reducing a picture larger than the stage to fit inside it, aspect kept.

#include "engine/codec/import/picture.h"

namespace picture_import {

struct Size {
  int width = 0;
  int height = 0;
};

// The size a width x height picture takes inside the bounds: itself when it
// fits, else reduced with its aspect kept (at least 1 x 1).
Size fittedSize(int width, int height, int maxWidth, int maxHeight);

// Area-averaged reduction in linear light (alpha premultiplied), so fine
// detail neither turns to moiré nor darkens; channels 3 or 4.
Picture reducePicture(const Picture& picture, int width, int height);

}  // namespace picture_import
