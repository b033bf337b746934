/*
 * Hands out one 32-bit picture per kind and thread, made again only when the requested size
 * changes; clearPicture zeroes its bytes.
 */
#include "engine/render/scratch_pictures.h"

#include <cstring>
#include <memory>

#include "engine/render/tavengine.h"

namespace {

struct PictureDeleter {
  void operator()(Bitmap* picture) const { DeleteObject(picture); }
};

thread_local std::unique_ptr<Bitmap, PictureDeleter> t_pictures[2];

}  // namespace

HBITMAP scratchPicture(ScratchPicture which, int width, int height) {
  auto& held = t_pictures[int(which)];
  if (held && held->width() == width && held->height() == height) return held.get();
  // Freed before the new one is made, so a failed make leaves null.
  held.reset();
  held.reset(CTavEngine::CreateScreenBuf(nullptr, width, height, 32));
  return held.get();
}

void clearPicture(HBITMAP picture) {
  if (picture) std::memset(picture->bits(), 0, picture->imageSize());
}
