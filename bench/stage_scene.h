#pragma once
// The stage scene the composition and transition benchmarks measure, built
// once for the engine and once for pixman (the compositor under X and cairo),
// whose full frame of the same scene is the yardstick: a fill, a background
// member over the whole stage and 50 cells of 200 x 150 drawn at 300 x 225,
// every other one through a mask, every fourth mirrored.

#include <pixman.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "bench/bench_pictures.h"
#include "engine/render/tavengine.h"
#include "engine/score/framedata.h"
#include "engine/score/itemdata.h"

namespace bench {

constexpr int kStageWidth = 1600;
constexpr int kStageHeight = 1200;
constexpr int kCellWidth = 200;
constexpr int kCellHeight = 150;
constexpr int kCellCount = 50;

struct SceneCell {
  int x, y;  // top-left corner on the stage
  bool masked;
  bool mirrored;
};

inline std::vector<SceneCell> sceneCells() {
  std::vector<SceneCell> cells;
  for (int track = 1; track <= kCellCount; ++track) {
    const int cx = 150 + (track * 97) % (kStageWidth - 300);
    const int cy = 112 + (track * 53) % (kStageHeight - 225);
    cells.push_back({cx - 150, cy - 112, track % 2 == 0, track % 4 == 0});
  }
  return cells;
}

// White (1) where transparent: a triangle at the top-left corner.
inline HBITMAP cornerMask(int width, int height) {
  HBITMAP mask = Bitmap::createMask(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (x + y < (width + height) / 4) mask->row(y)[x >> 3] |= BYTE(0x80 >> (x & 7));
    }
  }
  return mask;
}

// The scene in the engine's cast and score; members of the given depth.
inline void buildScene(CTavEngine& engine, int bpp) {
  engine.settings->width = kStageWidth;
  engine.settings->height = kStageHeight;
  putMember(*engine.cast, 0, patterned(kStageWidth, kStageHeight, bpp, 1), nullptr);
  putMember(*engine.cast, 1, patterned(kCellWidth, kCellHeight, bpp, 2), nullptr);
  putMember(*engine.cast, 2, patterned(kCellWidth, kCellHeight, bpp, 3),
            cornerMask(kCellWidth, kCellHeight));
  itemdata background;
  background.member = 1;
  engine.score->BGSet(&background);
  int track = 1;
  for (const SceneCell& each : sceneCells()) {
    itemdata cell;
    cell.member = each.masked ? 3 : 2;
    cell.x = each.x + 150;
    cell.y = each.y + 112;
    cell.width = 300;
    cell.height = 225;
    cell.flip = each.mirrored ? 1 : 0;
    engine.score->Set(track++, &cell);
  }
}

// The same scene for pixman in the form it draws fastest: x8r8g8b8 pictures,
// the masked cell as a premultiplied a8r8g8b8 picture (alpha 0 where
// transparent) drawn OVER, nearest sampling scaled by a transform, mirrored
// by a negative one.
class PixmanScene {
public:
  explicit PixmanScene(std::uint32_t* target)
      : m_target(image(kStageWidth, kStageHeight, target)),
        m_backPixels(patternedPixels(kStageWidth, kStageHeight, 1)),
        m_cellPixels(patternedPixels(kCellWidth, kCellHeight, 2)),
        m_maskedPixels(cutCorner(patternedPixels(kCellWidth, kCellHeight, 3))),
        m_back(image(kStageWidth, kStageHeight, m_backPixels.data())),
        m_cell(image(kCellWidth, kCellHeight, m_cellPixels.data())),
        m_masked(image(kCellWidth, kCellHeight, m_maskedPixels.data(), PIXMAN_a8r8g8b8)) {
    pixman_image_set_filter(m_cell.get(), PIXMAN_FILTER_NEAREST, nullptr, 0);
    pixman_image_set_filter(m_masked.get(), PIXMAN_FILTER_NEAREST, nullptr, 0);
  }

  void compose() {
    const pixman_color_t color{0x1000, 0x2000, 0x3000, 0xFFFF};
    const pixman_rectangle16_t all{0, 0, kStageWidth, kStageHeight};
    pixman_image_fill_rectangles(PIXMAN_OP_SRC, m_target.get(), &color, 1, &all);
    pixman_image_composite32(PIXMAN_OP_SRC, m_back.get(), nullptr, m_target.get(), 0, 0, 0, 0, 0, 0,
                             kStageWidth, kStageHeight);
    for (const SceneCell& cell : sceneCells()) {
      // Destination (i, j) of the 300 x 225 cell samples source (i, j) * 2 / 3.
      pixman_transform_t t;
      pixman_transform_init_scale(&t, pixman_double_to_fixed(2.0 / 3.0),
                                  pixman_double_to_fixed(2.0 / 3.0));
      if (cell.mirrored) {
        t.matrix[0][0] = -t.matrix[0][0];
        t.matrix[0][2] = pixman_int_to_fixed(kCellWidth);
      }
      pixman_image_t* source = cell.masked ? m_masked.get() : m_cell.get();
      pixman_image_set_transform(source, &t);
      pixman_image_composite32(cell.masked ? PIXMAN_OP_OVER : PIXMAN_OP_SRC, source, nullptr,
                               m_target.get(), 0, 0, 0, 0, cell.x, cell.y, 300, 225);
    }
  }

private:
  struct ImageDeleter {
    void operator()(pixman_image_t* i) const { pixman_image_unref(i); }
  };
  using Image = std::unique_ptr<pixman_image_t, ImageDeleter>;

  static Image image(int width, int height, std::uint32_t* pixels,
                     pixman_format_code_t format = PIXMAN_x8r8g8b8) {
    return Image(pixman_image_create_bits(format, width, height, pixels, width * 4));
  }
  static std::vector<std::uint32_t> patternedPixels(int width, int height, unsigned seed) {
    HBITMAP picture = patterned(width, height, 32, seed);
    const auto* bits = reinterpret_cast<const std::uint32_t*>(picture->bits());
    std::vector<std::uint32_t> pixels(bits, bits + std::size_t(width) * std::size_t(height));
    DeleteObject(picture);
    return pixels;
  }
  // Opaque pixels, and nothing where cornerMask is transparent.
  static std::vector<std::uint32_t> cutCorner(std::vector<std::uint32_t> pixels) {
    for (int y = 0; y < kCellHeight; ++y) {
      for (int x = 0; x < kCellWidth; ++x) {
        std::uint32_t& p = pixels[std::size_t(y * kCellWidth + x)];
        p = x + y < (kCellWidth + kCellHeight) / 4 ? 0 : p | 0xFF000000u;
      }
    }
    return pixels;
  }

  Image m_target;
  std::vector<std::uint32_t> m_backPixels, m_cellPixels, m_maskedPixels;
  Image m_back, m_cell, m_masked;
};

}  // namespace bench
