#include "engine/render/aspect_fit.h"

#include <algorithm>
#include <cstdint>

namespace {

// part × whole / of, rounded half up; never below one pixel.
int scaledSide(std::int64_t part, std::int64_t whole, std::int64_t of) {
  return int(std::max<std::int64_t>(1, (part * whole * 2 + of) / (2 * of)));
}

}  // namespace

CSize fitAspect(CSize picture, CSize box) {
  if (picture.cx <= 0 || picture.cy <= 0 || box.cx <= 0 || box.cy <= 0) return CSize(0, 0);
  const std::int64_t w = picture.cx, h = picture.cy;
  // Whichever side reaches the box's edge first decides the scale.
  if (w * box.cy >= h * box.cx) return CSize(box.cx, scaledSide(h, box.cx, w));
  return CSize(scaledSide(w, box.cy, h), box.cy);
}
