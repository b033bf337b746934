/*
 * Finds the nearest palette colour by squared RGB distance. The colour cube is split into 16 cells
 * per channel. The first query in a cell works out which colours could be nearest to any point in
 * it and caches that list. nearest() then compares only those colours and also remembers the last
 * colour it was asked for.
 */
#include "video/gif_palette_search.h"

#include <algorithm>
#include <climits>

namespace video {

namespace {

constexpr int kCellBits = 4;
// Each cell spans 16 values per channel, giving 4096 cells.
constexpr int kCellSide = 256 >> kCellBits;

int squared(int v) { return v * v; }

}  // namespace

GifPaletteSearch::GifPaletteSearch(const GifPalette& palette)
    : m_palette(palette),
      m_cells(std::size_t(1) << (3 * kCellBits)),
      m_cellReady(m_cells.size(), false) {}

int GifPaletteSearch::distance(int index, int red, int green, int blue) const {
  const auto& c = m_palette.colors[std::size_t(index)];
  return squared(c[0] - red) + squared(c[1] - green) + squared(c[2] - blue);
}

const std::vector<std::uint8_t>& GifPaletteSearch::candidates(int cell) {
  std::vector<std::uint8_t>& list = m_cells[std::size_t(cell)];
  if (m_cellReady[std::size_t(cell)]) return list;
  const auto& colors = m_palette.colors;
  int low[3], high[3];
  for (int k = 0; k < 3; ++k) {
    // Cell bits run red, green, blue from the top. For example, red 200 falls in cell column 12,
    // which spans 192 to 207.
    low[k] = ((cell >> (kCellBits * (2 - k))) & (kCellSide - 1)) * kCellSide;
    high[k] = low[k] + kCellSide - 1;
  }
  // A colour can be nearest to a point of the cell only when its nearest
  // distance to the cell is within the smallest farthest distance.
  std::vector<int> nearDistance(colors.size());
  int bound = INT_MAX;
  for (std::size_t i = 0; i < colors.size(); ++i) {
    int nearSum = 0, farSum = 0;
    for (int k = 0; k < 3; ++k) {
      const int v = colors[i][std::size_t(k)];
      if (v < low[k]) nearSum += squared(low[k] - v);
      if (v > high[k]) nearSum += squared(v - high[k]);
      // Takes the farther of the two cell edges per channel, so farSum bounds the distance from
      // colour i to every point of the cell.
      farSum += std::max(squared(v - low[k]), squared(v - high[k]));
    }
    nearDistance[i] = nearSum;
    bound = std::min(bound, farSum);
  }
  for (std::size_t i = 0; i < colors.size(); ++i) {
    // Indices are pushed in palette order, so among equally near colours nearest() picks the
    // lowest index.
    if (nearDistance[i] <= bound) list.push_back(std::uint8_t(i));
  }
  m_cellReady[std::size_t(cell)] = true;
  return list;
}

int GifPaletteSearch::nearest(int red, int green, int blue) {
  const std::uint32_t key =
      std::uint32_t(red) << 16 | std::uint32_t(green) << 8 | std::uint32_t(blue);
  // Asking again for the last colour returns the cached index without searching.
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

}  // namespace video
