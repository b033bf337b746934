#include "video/gif_palette.h"

#include <libimagequant.h>

#include <algorithm>
#include <cstring>

namespace video {

bool changedRect(const std::uint8_t* previous, const std::uint8_t* current, int width, int height,
                 PixelRect& rect) {
  const std::size_t rowBytes = std::size_t(width) * 4;
  int top = 0;
  while (top < height &&
         std::memcmp(previous + top * rowBytes, current + top * rowBytes, rowBytes) == 0)
    ++top;
  if (top == height) return false;
  int bottom = height;
  while (std::memcmp(previous + (bottom - 1) * rowBytes, current + (bottom - 1) * rowBytes,
                     rowBytes) == 0)
    --bottom;
  int left = width;
  int right = 0;
  for (int y = top; y < bottom; ++y) {
    const auto* a = reinterpret_cast<const std::uint32_t*>(previous + y * rowBytes);
    const auto* b = reinterpret_cast<const std::uint32_t*>(current + y * rowBytes);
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

GifPaletteBuilder::GifPaletteBuilder(int width, int height)
    : m_width(width), m_height(height), m_attributes(liq_attr_create()), m_histogram(nullptr) {
  liq_set_max_colors(m_attributes, 255);
  liq_set_speed(m_attributes, 3);
  m_histogram = liq_histogram_create(m_attributes);
  m_previous.resize(std::size_t(width) * std::size_t(height) * 4);
}

GifPaletteBuilder::~GifPaletteBuilder() {
  liq_histogram_destroy(m_histogram);
  liq_attr_destroy(m_attributes);
}

bool GifPaletteBuilder::add(const std::uint8_t* rgba) {
  PixelRect rect{0, 0, m_width, m_height};
  if (!m_first && !changedRect(m_previous.data(), rgba, m_width, m_height, rect)) return true;
  m_first = false;
  std::vector<const void*> rows(std::size_t(rect.bottom - rect.top));
  for (int y = rect.top; y < rect.bottom; ++y) {
    rows[std::size_t(y - rect.top)] =
        rgba + (std::size_t(y) * std::size_t(m_width) + std::size_t(rect.left)) * 4;
  }
  liq_image* image = liq_image_create_rgba_rows(m_attributes, const_cast<void**>(rows.data()),
                                                rect.right - rect.left, rect.bottom - rect.top, 0);
  if (image == nullptr) return false;
  const bool added = liq_histogram_add_image(m_histogram, m_attributes, image) == LIQ_OK;
  liq_image_destroy(image);
  std::memcpy(m_previous.data(), rgba, m_previous.size());
  return added;
}

bool GifPaletteBuilder::build(GifPalette& palette) {
  liq_result* result = nullptr;
  if (liq_histogram_quantize(m_histogram, m_attributes, &result) != LIQ_OK) return false;
  const liq_palette* colors = liq_get_palette(result);
  palette.colors.clear();
  for (unsigned i = 0; i < colors->count && i < 255; ++i) {
    palette.colors.push_back({colors->entries[i].r, colors->entries[i].g, colors->entries[i].b});
  }
  liq_result_destroy(result);
  return !palette.colors.empty();
}

}  // namespace video
