#include "video/gif_dither.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace video {

namespace {

constexpr int kCellBits = 4;
constexpr int kCellSide = 256 >> kCellBits;
// Error is kept in 1/128ths; the four weights sum to 7/8 of it, so noise
// settles instead of travelling across flat areas.
constexpr int kErrorScale = 128;
constexpr int kDamping = 7;
// Squared distance within which the colour already shown is kept.
constexpr int kKeepShown = 48;
constexpr std::uint8_t kNothingShown = 0xFF;

int squared(int v) { return v * v; }

}  // namespace

GifDither::GifDither(const GifPalette& palette, int width, int height)
    : m_colors(palette.colors), m_width(width), m_height(height) {
  const std::size_t pixels = std::size_t(width) * std::size_t(height);
  m_previous.resize(pixels * 4);
  m_shown.assign(pixels, kNothingShown);
  for (auto& row : m_errorRows) row.assign((std::size_t(width) + 2) * 3, 0);
  m_cells.resize(std::size_t(1) << (3 * kCellBits));
  m_cellReady.assign(m_cells.size(), false);
}

int GifDither::distance(int index, int red, int green, int blue) const {
  const auto& c = m_colors[std::size_t(index)];
  return squared(c[0] - red) + squared(c[1] - green) + squared(c[2] - blue);
}

const std::vector<std::uint8_t>& GifDither::candidates(int cell) {
  std::vector<std::uint8_t>& list = m_cells[std::size_t(cell)];
  if (m_cellReady[std::size_t(cell)]) return list;
  int low[3], high[3];
  for (int k = 0; k < 3; ++k) {
    low[k] = ((cell >> (kCellBits * (2 - k))) & (kCellSide - 1)) * kCellSide;
    high[k] = low[k] + kCellSide - 1;
  }
  // A colour can be nearest to a point of the cell only when its nearest
  // distance to the cell is within the smallest farthest distance.
  std::vector<int> nearDistance(m_colors.size());
  int bound = INT_MAX;
  for (std::size_t i = 0; i < m_colors.size(); ++i) {
    int nearSum = 0, farSum = 0;
    for (int k = 0; k < 3; ++k) {
      const int v = m_colors[i][std::size_t(k)];
      if (v < low[k]) nearSum += squared(low[k] - v);
      if (v > high[k]) nearSum += squared(v - high[k]);
      farSum += std::max(squared(v - low[k]), squared(v - high[k]));
    }
    nearDistance[i] = nearSum;
    bound = std::min(bound, farSum);
  }
  for (std::size_t i = 0; i < m_colors.size(); ++i) {
    if (nearDistance[i] <= bound) list.push_back(std::uint8_t(i));
  }
  m_cellReady[std::size_t(cell)] = true;
  return list;
}

int GifDither::nearest(int red, int green, int blue) {
  const std::uint32_t key =
      std::uint32_t(red) << 16 | std::uint32_t(green) << 8 | std::uint32_t(blue);
  if (key == m_cachedColor) return m_cachedIndex;
  const int cell = (red >> (8 - kCellBits)) << (2 * kCellBits) |
                   (green >> (8 - kCellBits)) << kCellBits | (blue >> (8 - kCellBits));
  int best = 0;
  int bestDistance = INT_MAX;
  for (std::uint8_t index : candidates(cell)) {
    const int d = distance(index, red, green, blue);
    if (d < bestDistance) {
      bestDistance = d;
      best = index;
    }
  }
  m_cachedColor = key;
  m_cachedIndex = best;
  return best;
}

bool GifDither::map(const std::uint8_t* rgba, std::vector<std::uint8_t>& indices, PixelRect& rect) {
  PixelRect area{0, 0, m_width, m_height};
  if (!m_first && !changedRect(m_previous.data(), rgba, m_width, m_height, area)) return false;
  indices.assign(std::size_t(m_width) * std::size_t(m_height), kTransparent);
  for (auto& row : m_errorRows) std::fill(row.begin(), row.end(), 0);

  int left = m_width, right = 0, top = m_height, bottom = 0;
  const std::size_t rowPixels = std::size_t(m_width);
  for (int y = area.top; y < area.bottom; ++y) {
    int* here = m_errorRows[y & 1].data();
    int* below = m_errorRows[(y + 1) & 1].data();
    std::fill(below, below + (rowPixels + 2) * 3, 0);
    // Serpentine rows keep the diffusion from drifting to one side.
    const int step = (y & 1) ? -1 : 1;
    const int begin = step > 0 ? area.left : area.right - 1;
    const int end = step > 0 ? area.right : area.left - 1;
    const std::uint8_t* source = rgba + std::size_t(y) * rowPixels * 4;
    const std::uint8_t* before = m_previous.data() + std::size_t(y) * rowPixels * 4;
    std::uint8_t* shown = m_shown.data() + std::size_t(y) * rowPixels;
    std::uint8_t* out = indices.data() + std::size_t(y) * rowPixels;
    bool rowChanged = false;
    for (int x = begin; x != end; x += step) {
      const std::size_t p = std::size_t(x) * 4;
      int* error = here + (std::size_t(x) + 1) * 3;
      if (!m_first && std::memcmp(source + p, before + p, 4) == 0) continue;
      int target[3];
      for (int k = 0; k < 3; ++k) {
        const int e = error[k];
        target[k] =
            std::clamp(source[p + std::size_t(k)] +
                           (e >= 0 ? e + kErrorScale / 2 : e - kErrorScale / 2) / kErrorScale,
                       0, 255);
      }
      int index = nearest(target[0], target[1], target[2]);
      const int onScreen = shown[x];
      if (onScreen != kNothingShown && onScreen != index &&
          distance(onScreen, target[0], target[1], target[2]) <=
              distance(index, target[0], target[1], target[2]) + kKeepShown) {
        index = onScreen;
      }
      const auto& chosen = m_colors[std::size_t(index)];
      int* ahead = here + (std::size_t(x + step) + 1) * 3;
      int* belowAhead = below + (std::size_t(x + step) + 1) * 3;
      int* belowBehind = below + (std::size_t(x - step) + 1) * 3;
      int* belowHere = below + (std::size_t(x) + 1) * 3;
      for (int k = 0; k < 3; ++k) {
        const int e = (target[k] - chosen[std::size_t(k)]) * kDamping;
        ahead[k] += e * 7;
        belowBehind[k] += e * 3;
        belowHere[k] += e * 5;
        belowAhead[k] += e * 1;
      }
      if (index != onScreen) {
        out[x] = std::uint8_t(index);
        shown[x] = std::uint8_t(index);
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
  std::memcpy(m_previous.data(), rgba, m_previous.size());
  m_first = false;
  if (left >= right) return false;
  rect = {left, top, right, bottom};
  return true;
}

}  // namespace video
