#pragma once
// The variable-length LZW coding of GIF image data for indices of 2 to 8 bits.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace video {

class GifLzwEncoder {
public:
  GifLzwEncoder();
  // Appends the minimum code size byte, the coded indices in sub-blocks of at
  // most 255 bytes and the empty block that ends them. Every index must be
  // below 2^minCodeSize (2 to 8).
  void encode(const std::uint8_t* indices, std::size_t count, int minCodeSize,
              std::vector<std::uint8_t>& out);

private:
  // Entries hold (generation << 12 | code); a new generation empties the
  // dictionary without clearing 4 MB.
  std::vector<std::uint32_t> m_table;
  std::uint32_t m_generation = 0;
};

}  // namespace video
