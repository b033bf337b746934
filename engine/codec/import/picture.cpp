#include "engine/codec/import/picture.h"

#include <new>

namespace picture_import {

bool allocate(Picture& picture, int width, int height, int channels) {
  if (!limits::sizeAcceptable(width, height)) return false;
  picture.width = width;
  picture.height = height;
  picture.channels = channels;
  try {
    picture.pixels.assign(picture.rowBytes() * std::size_t(height), 0);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

}  // namespace picture_import
