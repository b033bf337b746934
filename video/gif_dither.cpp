/*
 * GifDither::map walks the changed rectangle in serpentine row order, diffusing error over two
 * alternating row buffers. For each changed pixel it asks the palette search for the nearest
 * colour and weighs it against m_shown, the colour last drawn there. It writes an index only where
 * the screen must change, updates m_shown to match, and returns the frame-coordinate bounds of
 * what it drew.
 */
#include "video/gif_dither.h"

#include <algorithm>

namespace video {

namespace {

// Error is kept in 1/128ths; the four weights pass on a quarter of it: that
// breaks up bands in skies, while full diffusion made photos a third larger
// and their PSNR lower.
constexpr int kErrorScale = 128;
// The four weights sum to 16, so with this factor 32/128 of a pixel's error passes on, which is a
// quarter.
constexpr int kDamping = 2;
// Its top byte cannot come from three packed channels, so it never equals a palette colour.
constexpr std::uint32_t kNothingShown = 0xFF000000;

int squared(int v) { return v * v; }

int shownDistance(std::uint32_t shown, const int target[3]) {
  return squared(int(shown >> 16) - target[0]) + squared(int((shown >> 8) & 0xFF) - target[1]) +
         squared(int(shown & 0xFF) - target[2]);
}

}  // namespace

GifDither::GifDither(int width, int height)
    : m_width(width), m_shown(std::size_t(width) * std::size_t(height), kNothingShown) {
  for (auto& row : m_errorRows) row.assign((std::size_t(width) + 2) * 3, 0);
}

bool GifDither::map(const std::uint8_t* rgba, const FrameChanges& changes,
                    GifPaletteSearch& palette, int keepShown, std::vector<std::uint8_t>& indices,
                    PixelRect& drawn) {
  const PixelRect& area = changes.rect;
  const std::size_t areaWidth = std::size_t(area.width());
  // The index one past the last colour. With at most 255 colours it still fits in a byte.
  const auto transparent = std::uint8_t(palette.palette().colors.size());
  const auto& colors = palette.palette().colors;
  indices.assign(areaWidth * std::size_t(area.height()), transparent);
  // Error restarts at zero each frame, so none carries over from the frame before.
  for (auto& row : m_errorRows) std::fill(row.begin(), row.end(), 0);

  int left = m_width, right = 0, top = area.bottom, bottom = 0;
  const std::size_t rowPixels = std::size_t(m_width);
  for (int y = area.top; y < area.bottom; ++y) {
    int* here = m_errorRows[y & 1].data();
    int* below = m_errorRows[(y + 1) & 1].data();
    // This buffer last held row y - 1's errors and now gathers row y + 1's.
    std::fill(below, below + (rowPixels + 2) * 3, 0);
    // Serpentine rows keep the diffusion from drifting to one side.
    const int step = (y & 1) ? -1 : 1;
    const int begin = step > 0 ? area.left : area.right - 1;
    const int end = step > 0 ? area.right : area.left - 1;
    const std::uint8_t* source = rgba + std::size_t(y) * rowPixels * 4;
    const std::uint8_t* mask = changes.mask.data() + std::size_t(y - area.top) * areaWidth;
    std::uint32_t* shown = m_shown.data() + std::size_t(y) * rowPixels;
    std::uint8_t* out = indices.data() + std::size_t(y - area.top) * areaWidth;
    bool rowChanged = false;
    for (int x = begin; x != end; x += step) {
      // An unchanged pixel stays transparent, and any error diffused onto it is dropped.
      if (mask[x - area.left] == 0) continue;
      const std::size_t p = std::size_t(x) * 4;
      int* error = here + (std::size_t(x) + 1) * 3;
      int target[3];
      for (int k = 0; k < 3; ++k) {
        const int e = error[k];
        // Rounds half away from zero: an error of 100 adds 1, -100 adds -1 and 63 adds 0.
        target[k] =
            std::clamp(source[p + std::size_t(k)] +
                           (e >= 0 ? e + kErrorScale / 2 : e - kErrorScale / 2) / kErrorScale,
                       0, 255);
      }
      const int index = palette.nearest(target[0], target[1], target[2]);
      const auto& best = colors[std::size_t(index)];
      const std::uint32_t bestColor =
          std::uint32_t(best[0]) << 16 | std::uint32_t(best[1]) << 8 | best[2];
      const std::uint32_t onScreen = shown[x];
      // With keepShown 0, the colour on screen stays only when it is no farther from the target
      // than the best colour.
      const bool keep = onScreen == bestColor ||
                        (onScreen != kNothingShown &&
                         shownDistance(onScreen, target) <=
                             palette.distance(index, target[0], target[1], target[2]) + keepShown);
      const std::uint32_t chosen = keep ? onScreen : bestColor;
      const int chosenChannel[3] = {int(chosen >> 16), int((chosen >> 8) & 0xFF),
                                    int(chosen & 0xFF)};
      // x + step and x - step may be -1 or m_width; the one-pixel margin on each side takes them.
      int* ahead = here + (std::size_t(x + step) + 1) * 3;
      int* belowAhead = below + (std::size_t(x + step) + 1) * 3;
      int* belowBehind = below + (std::size_t(x - step) + 1) * 3;
      int* belowHere = below + (std::size_t(x) + 1) * 3;
      for (int k = 0; k < 3; ++k) {
        // For example, target 100 and chosen 96 give e = 8, so the pixel ahead gets 56, under half
        // a unit.
        const int e = (target[k] - chosenChannel[k]) * kDamping;
        ahead[k] += e * 7;
        belowBehind[k] += e * 3;
        belowHere[k] += e * 5;
        belowAhead[k] += e * 1;
      }
      // A kept pixel has still passed its error on above; only its index stays transparent.
      if (!keep) {
        out[x - area.left] = std::uint8_t(index);
        shown[x] = bestColor;
        left = std::min(left, x);
        right = std::max(right, x + 1);
        rowChanged = true;
      }
    }
    if (rowChanged) {
      top = std::min(top, y);
      bottom = y + 1;
    }
  }
  // When nothing was drawn, drawn is left untouched.
  if (left >= right) return false;
  drawn = {left, top, right, bottom};
  return true;
}

}  // namespace video
