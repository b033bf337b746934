/*
 * Sizes a picture and gives it zeroed pixels, reporting a refused size or a failed allocation as a
 * PictureFailure instead of an exception.
 */
#include "engine/codec/import/picture.h"

#include <new>

namespace picture_import {

PictureFailure allocate(Picture& picture, int width, int height, int channels) {
  // A refused size leaves the picture's fields as they were.
  if (!size_limits::sizeAcceptable(width, height)) return PictureFailure::TooLarge;
  picture.width = width;
  picture.height = height;
  picture.channels = channels;
  try {
    picture.pixels.assign(picture.rowBytes() * std::size_t(height), 0);
  } catch (const std::bad_alloc&) {
    return PictureFailure::OutOfMemory;
  }
  return PictureFailure::None;
}

}  // namespace picture_import
