#include "video/gif_palette.h"

#include <libimagequant.h>
#include <omp.h>

#include <cstring>

namespace video {

namespace {

constexpr int kMaxColors = 255;
// Slower settings of the library find better colours; the whole animation's
// histogram is made once.
constexpr int kHistogramSpeed = 3;
// The library measures error in its own gamma-corrected space; pixels handed
// over as having this gamma make that space the file's own values, so the
// palettes keep the error the decoded picture shows small.
constexpr double kValuesAsTheyAre = 0.5499;

// The export already keeps two threads busy (composing, encoding); the
// library's own OpenMP threads spin while they wait for work, which on a
// loaded machine doubled the slideshow's time. One thread also gives the
// same colours on any number of cores. The setting is per calling thread.
void oneThread() { omp_set_num_threads(1); }

liq_attr* attributesFor(int quality, int speed) {
  oneThread();
  liq_attr* attributes = liq_attr_create();
  liq_set_max_colors(attributes, kMaxColors);
  liq_set_speed(attributes, speed);
  // No minimum: the library never refuses, it does the best it can.
  liq_set_quality(attributes, 0, quality);
  return attributes;
}

bool takePalette(liq_result* result, GifPalette& palette) {
  const liq_palette* colors = liq_get_palette(result);
  palette.colors.clear();
  for (unsigned i = 0; i < colors->count && i < kMaxColors; ++i) {
    palette.colors.push_back({colors->entries[i].r, colors->entries[i].g, colors->entries[i].b});
  }
  return !palette.colors.empty();
}

std::vector<const void*> rowsOf(const std::uint8_t* rgba, int width, const PixelRect& rect) {
  std::vector<const void*> rows(std::size_t(rect.height()));
  for (int y = rect.top; y < rect.bottom; ++y) {
    rows[std::size_t(y - rect.top)] =
        rgba + (std::size_t(y) * std::size_t(width) + std::size_t(rect.left)) * 4;
  }
  return rows;
}

}  // namespace

GifPaletteBuilder::GifPaletteBuilder(int width, int height, int quality)
    : m_width(width),
      m_height(height),
      m_attributes(attributesFor(quality, kHistogramSpeed)),
      m_histogram(nullptr) {
  m_histogram = liq_histogram_create(m_attributes);
  m_previous.resize(std::size_t(width) * std::size_t(height) * 4);
}

GifPaletteBuilder::~GifPaletteBuilder() {
  liq_histogram_destroy(m_histogram);
  liq_attr_destroy(m_attributes);
}

bool GifPaletteBuilder::add(const std::uint8_t* rgba) {
  oneThread();
  PixelRect rect{0, 0, m_width, m_height};
  if (!m_first && !changedRect(m_previous.data(), rgba, m_width, m_height, rect)) return true;
  m_first = false;
  std::vector<const void*> rows = rowsOf(rgba, m_width, rect);
  liq_image* image = liq_image_create_rgba_rows(m_attributes, const_cast<void**>(rows.data()),
                                                rect.width(), rect.height(), kValuesAsTheyAre);
  if (image == nullptr) return false;
  const bool added = liq_histogram_add_image(m_histogram, m_attributes, image) == LIQ_OK;
  liq_image_destroy(image);
  std::memcpy(m_previous.data(), rgba, m_previous.size());
  return added;
}

bool GifPaletteBuilder::build(GifPalette& palette) {
  oneThread();
  liq_result* result = nullptr;
  if (liq_histogram_quantize(m_histogram, m_attributes, &result) != LIQ_OK) return false;
  const bool taken = takePalette(result, palette);
  liq_result_destroy(result);
  return taken;
}

bool quantizeChanges(const std::uint8_t* rgba, int width, const FrameChanges& changes, int quality,
                     int speed, GifPalette& palette) {
  liq_attr* attributes = attributesFor(quality, speed);
  std::vector<const void*> rows = rowsOf(rgba, width, changes.rect);
  liq_image* image =
      liq_image_create_rgba_rows(attributes, const_cast<void**>(rows.data()), changes.rect.width(),
                                 changes.rect.height(), kValuesAsTheyAre);
  bool made = false;
  if (image != nullptr) {
    liq_result* result = nullptr;
    if (liq_image_set_importance_map(image, const_cast<unsigned char*>(changes.mask.data()),
                                     changes.mask.size(), LIQ_COPY_PIXELS) == LIQ_OK &&
        liq_image_quantize(image, attributes, &result) == LIQ_OK) {
      made = takePalette(result, palette);
      liq_result_destroy(result);
    }
    liq_image_destroy(image);
  }
  liq_attr_destroy(attributes);
  return made;
}

bool exactPalette(const std::uint8_t* rgba, int width, const FrameChanges& changes,
                  GifPalette& palette) {
  // Open addressing over twice the most colours a palette takes; the slot
  // holds the colour plus one, so 0 marks an empty slot.
  constexpr std::size_t kSlots = 512;
  std::uint32_t slots[kSlots] = {};
  palette.colors.clear();
  const PixelRect& rect = changes.rect;
  const std::size_t rectWidth = std::size_t(rect.width());
  for (int y = rect.top; y < rect.bottom; ++y) {
    const std::uint8_t* row =
        rgba + (std::size_t(y) * std::size_t(width) + std::size_t(rect.left)) * 4;
    const std::uint8_t* mask = changes.mask.data() + std::size_t(y - rect.top) * rectWidth;
    std::uint32_t last = 0;
    for (std::size_t x = 0; x < rectWidth; ++x) {
      if (mask[x] == 0) continue;
      const std::uint8_t* p = row + x * 4;
      const std::uint32_t key =
          (std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2])) + 1;
      if (key == last) continue;
      last = key;
      std::size_t slot = (key * 2654435761u) >> 23;
      while (slots[slot] != 0 && slots[slot] != key) slot = (slot + 1) & (kSlots - 1);
      if (slots[slot] == key) continue;
      if (palette.colors.size() == std::size_t(kMaxColors)) return false;
      slots[slot] = key;
      palette.colors.push_back({p[0], p[1], p[2]});
    }
  }
  return !palette.colors.empty();
}

double paletteError(GifPaletteSearch& search, const std::uint8_t* rgba, int width,
                    const FrameChanges& changes) {
  const PixelRect& rect = changes.rect;
  const std::size_t rectWidth = std::size_t(rect.width());
  double sum = 0;
  std::size_t samples = 0;
  for (int y = rect.top; y < rect.bottom; y += 2) {
    const std::uint8_t* row =
        rgba + (std::size_t(y) * std::size_t(width) + std::size_t(rect.left)) * 4;
    const std::uint8_t* mask = changes.mask.data() + std::size_t(y - rect.top) * rectWidth;
    std::int64_t rowSum = 0;
    for (std::size_t x = 0; x < rectWidth; x += 2) {
      if (mask[x] == 0) continue;
      const std::uint8_t* p = row + x * 4;
      rowSum += search.distance(search.nearest(p[0], p[1], p[2]), p[0], p[1], p[2]);
      ++samples;
    }
    sum += double(rowSum);
  }
  return samples > 0 ? sum / double(samples) : 0.0;
}

}  // namespace video
