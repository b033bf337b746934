/*
 * Finds which pixels of an RGBA frame differ from the frame before it. changedRect trims equal
 * rows from the top and bottom, then equal columns from the sides. GifChangeTracker then builds a
 * 255/0 mask over that rectangle and copies the rectangle into its stored frame, so the next call
 * compares against the frame just seen.
 */
#include "video/gif_changes.h"

#include <algorithm>
#include <cstring>

namespace video {

bool changedRect(const std::uint8_t* previous, const std::uint8_t* current, int width, int height,
                 PixelRect& rect) {
  // Pixels are compared as whole 4-byte values, alpha included.
  const std::size_t rowBytes = std::size_t(width) * 4;
  int top = 0;
  while (top < height &&
         std::memcmp(previous + top * rowBytes, current + top * rowBytes, rowBytes) == 0)
    ++top;
  if (top == height) return false;
  // Needs no lower bound: row top is known to differ, so the scan stops at or before it.
  int bottom = height;
  while (std::memcmp(previous + (bottom - 1) * rowBytes, current + (bottom - 1) * rowBytes,
                     rowBytes) == 0)
    --bottom;
  int left = width;
  int right = 0;
  for (int y = top; y < bottom; ++y) {
    const auto* a = reinterpret_cast<const std::uint32_t*>(previous + y * rowBytes);
    const auto* b = reinterpret_cast<const std::uint32_t*>(current + y * rowBytes);
    // Each row scans only up to the left edge found so far, since a match further right cannot
    // widen the rectangle. For example, after one row sets left to 4, the next row checks at most
    // x 0 to 3; right is narrowed the same way.
    int x = 0;
    while (x < left && a[x] == b[x]) ++x;
    left = std::min(left, x);
    int end = width;
    while (end > right && a[end - 1] == b[end - 1]) --end;
    right = std::max(right, end);
  }
  rect = {left, top, right, bottom};
  return true;
}

GifChangeTracker::GifChangeTracker(int width, int height)
    : m_width(width), m_height(height), m_previous(std::size_t(width) * std::size_t(height) * 4) {}

bool GifChangeTracker::next(const std::uint8_t* rgba, FrameChanges& changes) {
  PixelRect rect{0, 0, m_width, m_height};
  // The first frame keeps the whole frame as its rectangle and marks every pixel changed.
  if (!m_first && !changedRect(m_previous.data(), rgba, m_width, m_height, rect)) return false;
  const std::size_t rectWidth = std::size_t(rect.width());
  changes.rect = rect;
  changes.mask.resize(rectWidth * std::size_t(rect.height()));
  changes.count = 0;
  const std::size_t rowBytes = std::size_t(m_width) * 4;
  for (int y = rect.top; y < rect.bottom; ++y) {
    const std::size_t offset = std::size_t(y) * rowBytes + std::size_t(rect.left) * 4;
    const auto* now = reinterpret_cast<const std::uint32_t*>(rgba + offset);
    const auto* before = reinterpret_cast<const std::uint32_t*>(m_previous.data() + offset);
    std::uint8_t* mask = changes.mask.data() + std::size_t(y - rect.top) * rectWidth;
    std::size_t changed = 0;
    for (std::size_t x = 0; x < rectWidth; ++x) {
      const bool differs = m_first || now[x] != before[x];
      mask[x] = differs ? 255 : 0;
      changed += differs;
    }
    changes.count += changed;
    // Only the rectangle is copied: pixels outside it already equal the stored frame.
    std::memcpy(m_previous.data() + offset, rgba + offset, rectWidth * 4);
  }
  m_first = false;
  return true;
}

}  // namespace video
