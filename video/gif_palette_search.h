#pragma once
// The nearest colour of a palette, found among the few entries that can be
// nearest anywhere in a small cube of colour space; each cube's list is made
// the first time a colour falls into it.

#include <array>
#include <cstdint>
#include <vector>

namespace video {

struct GifPalette {
  std::vector<std::array<std::uint8_t, 3>> colors;  // 1 to 255 entries
};

class GifPaletteSearch {
public:
  explicit GifPaletteSearch(const GifPalette& palette);

  int nearest(int red, int green, int blue);
  // Squared distance, summed over the three channels.
  int distance(int index, int red, int green, int blue) const;
  const GifPalette& palette() const { return m_palette; }

private:
  const std::vector<std::uint8_t>& candidates(int cell);

  GifPalette m_palette;
  std::vector<std::vector<std::uint8_t>> m_cells;
  std::vector<bool> m_cellReady;
  std::uint32_t m_cachedColor = 0xFFFFFFFF;
  int m_cachedIndex = 0;
};

}  // namespace video
