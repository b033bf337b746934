/*
 * encode builds a GIF LZW dictionary in a flat table keyed by (prefix code, next index). It writes
 * codes through BlockWriter, which packs them least significant bit first and emits them in
 * length-prefixed sub-blocks. The table outlives each call. Each call and each clear code starts a
 * new generation, so entries from earlier generations no longer match.
 */
#include "video/gif_lzw.h"

#include <algorithm>

namespace video {

namespace {

constexpr std::uint32_t kMaxCode = 4095;

// Codes least significant bit first, cut into counted sub-blocks.
class BlockWriter {
public:
  explicit BlockWriter(std::vector<std::uint8_t>& out) : m_out(out) {}
  void put(std::uint32_t code, int bits) {
    // At most 7 bits wait in the buffer before a code of up to 12 bits is added, so the 64-bit
    // buffer cannot overflow.
    m_bits |= std::uint64_t(code) << m_count;
    m_count += bits;
    while (m_count >= 8) {
      byte(std::uint8_t(m_bits & 0xFF));
      m_bits >>= 8;
      m_count -= 8;
    }
  }
  void finish() {
    if (m_count > 0) byte(std::uint8_t(m_bits & 0xFF));
    flushBlock();
    m_out.push_back(0);
  }

private:
  void byte(std::uint8_t value) {
    m_block[m_used++] = value;
    // Each sub-block carries a one-byte length, so a block is flushed at 255 bytes.
    if (m_used == 255) flushBlock();
  }
  void flushBlock() {
    if (m_used == 0) return;
    m_out.push_back(std::uint8_t(m_used));
    m_out.insert(m_out.end(), m_block, m_block + m_used);
    m_used = 0;
  }

  std::vector<std::uint8_t>& m_out;
  std::uint64_t m_bits = 0;
  int m_count = 0;
  std::uint8_t m_block[255];
  int m_used = 0;
};

}  // namespace

// One entry for each pair of a 12-bit prefix code and an 8-bit index: 4096 × 256.
GifLzwEncoder::GifLzwEncoder() : m_table(std::size_t(kMaxCode + 1) * 256, 0) {}

void GifLzwEncoder::encode(const std::uint8_t* indices, std::size_t count, int minCodeSize,
                           std::vector<std::uint8_t>& out) {
  const std::uint32_t clear = 1u << minCodeSize;
  const std::uint32_t end = clear + 1;
  out.push_back(std::uint8_t(minCodeSize));
  BlockWriter writer(out);
  auto newGeneration = [this] {
    // The generation fills the 20 bits above the code. Before it would overflow, the table is
    // zeroed so that no stale entry can match.
    if (++m_generation >= (1u << 20)) {
      std::fill(m_table.begin(), m_table.end(), 0u);
      m_generation = 1;
    }
  };
  int codeSize = minCodeSize + 1;
  std::uint32_t lastCode = end;
  newGeneration();
  writer.put(clear, codeSize);
  // Empty input writes only the clear and end codes.
  if (count > 0) {
    std::uint32_t current = indices[0];
    for (std::size_t i = 1; i < count; ++i) {
      const std::uint32_t next = indices[i];
      std::uint32_t& entry = m_table[current * 256 + next];
      if ((entry >> 12) == m_generation) {
        current = entry & 0xFFF;
        continue;
      }
      writer.put(current, codeSize);
      entry = (m_generation << 12) | ++lastCode;
      // For example, with minCodeSize 8 codes start at 9 bits after clear 256 and end 257, and
      // adding code 512 makes them 10 bits wide.
      if (lastCode >= (1u << codeSize)) ++codeSize;
      // The dictionary is full at 4095, so the clear code is written at 12 bits before the widths
      // reset.
      if (lastCode == kMaxCode) {
        writer.put(clear, codeSize);
        newGeneration();
        codeSize = minCodeSize + 1;
        lastCode = end;
      }
      current = next;
    }
    writer.put(current, codeSize);
    // The decoder adds an entry for the last code too and may widen its
    // codes before it reads the end code.
    if (lastCode + 1 >= (1u << codeSize) && codeSize < 12) ++codeSize;
  }
  // For example, with minCodeSize 2, input ending with lastCode 7 at codeSize 3 has its end code
  // written at 4 bits.
  writer.put(end, codeSize);
  writer.finish();
}

}  // namespace video
