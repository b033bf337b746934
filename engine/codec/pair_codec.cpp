#include "engine/codec/pair_codec.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <limits>

#include "engine/codec/byte_io.h"
#include "engine/codec/size_limits.h"

namespace codec {

namespace {

constexpr std::size_t kBlockBytes = 5000;
constexpr int kBlockValues = 200;
constexpr std::size_t kHashSlots = 8192;
constexpr std::size_t kRoom = 100;     // bytes a container may use beyond its data
constexpr std::size_t kReserve = 116;  // what the output buffer holds beyond the data
constexpr int kCodes = 256;
constexpr int kMaxRun = 127;
constexpr std::size_t kStackDepth = 256;

void writeHeader(std::vector<BYTE>& out, std::size_t total, std::size_t length, BYTE mode) {
  storeU32(out.data(), std::uint32_t(total));
  storeU32(out.data() + 4, std::uint32_t(length));
  std::memcpy(out.data() + 8, "DATA", 4);
  out[12] = 1;
  out[13] = mode;
  out[14] = 0;
  out[15] = 0;
}

std::vector<BYTE> storedContainer(const BYTE* data, std::size_t length) {
  std::vector<BYTE> out(kPairHeaderSize + length);
  writeHeader(out, out.size(), length, 0);
  if (length > 0) std::memcpy(out.data() + kPairHeaderSize, data, length);
  return out;
}

// One code table: a code stands for itself (left == code) or for a pair.
struct PairTable {
  std::array<BYTE, kCodes> left;
  std::array<BYTE, kCodes> right;

  void reset() {
    for (int c = 0; c < kCodes; ++c) left[c] = BYTE(c);
  }
  bool isPair(int c) const { return left[c] != c; }
};

class PairEncoder {
public:
  PairEncoder(const BYTE* data, std::size_t length)
      : m_data(data), m_length(length), m_out(length + kReserve), m_limit(length + kRoom) {}

  // The mode 1 container, or nothing when it would not fit its room.
  std::optional<std::vector<BYTE>> encode() {
    m_position = kPairHeaderSize;
    std::size_t read = 0;
    do {
      read = readBlock(read);
      compressBlock();
      writeBlock();
      if (m_spoiled) return std::nullopt;
    } while (read < m_length);
    m_out.resize(m_position);
    writeHeader(m_out, m_position, m_length, 1);
    return std::move(m_out);
  }

private:
  // The slot of a pair, claimed when it has none yet; -1 when the table is
  // full, which only a pathological block reaches (its pair is then not
  // counted instead of probing forever).
  int slotOf(BYTE a, BYTE b) {
    std::size_t slot = (a ^ (std::size_t(b) * 32)) % kHashSlots;
    for (std::size_t probes = 0; probes < kHashSlots; ++probes) {
      if (m_count[slot] == 0) {
        m_hashLeft[slot] = a;
        m_hashRight[slot] = b;
        return int(slot);
      }
      if (m_hashLeft[slot] == a && m_hashRight[slot] == b) return int(slot);
      slot = (slot + 1) % kHashSlots;
    }
    return -1;
  }
  void increment(BYTE a, BYTE b) {
    int slot = slotOf(a, b);
    if (slot >= 0 && m_count[slot] < 255) ++m_count[slot];
  }
  void decrement(BYTE a, BYTE b) {
    int slot = slotOf(a, b);
    if (slot >= 0 && m_count[slot] > 1) --m_count[slot];
  }

  std::size_t readBlock(std::size_t read) {
    m_count.fill(0);
    m_used.fill(false);
    m_table.reset();
    m_block.clear();
    int values = 0;
    while (m_block.size() < kBlockBytes && values < kBlockValues && read < m_length) {
      BYTE c = m_data[read++];
      if (!m_block.empty()) increment(m_block.back(), c);
      if (!m_used[c]) {
        m_used[c] = true;
        ++values;
      }
      m_block.push_back(c);
    }
    return read;
  }

  void compressBlock() {
    int code = kCodes;
    while (true) {
      do {
        --code;
      } while (code >= 0 && m_used[code]);
      if (code < 0) return;
      int best = -1;
      BYTE bestCount = 2;
      for (std::size_t slot = 0; slot < kHashSlots; ++slot) {
        if (m_count[slot] > bestCount) {
          bestCount = m_count[slot];
          best = int(slot);
        }
      }
      if (best < 0) return;
      replace(m_hashLeft[best], m_hashRight[best], BYTE(code));
      m_table.left[code] = m_hashLeft[best];
      m_table.right[code] = m_hashRight[best];
      m_count[best] = 1;
    }
  }

  void replace(BYTE a, BYTE b, BYTE code) {
    const std::size_t n = m_block.size();
    std::size_t w = 0;
    std::size_t r = 0;
    while (r < n) {
      if (r + 1 < n && m_block[r] == a && m_block[r + 1] == b) {
        if (w > 0) {
          decrement(m_block[w - 1], a);
          increment(m_block[w - 1], code);
        }
        if (r + 2 < n) {
          decrement(b, m_block[r + 2]);
          increment(code, m_block[r + 2]);
        }
        m_block[w++] = code;
        r += 2;
      } else {
        m_block[w++] = m_block[r++];
      }
    }
    m_block.resize(w);
  }

  void put(BYTE value) {
    if (m_position > m_limit) {
      m_spoiled = true;
      return;
    }
    m_out[m_position++] = value;
  }
  void putEntry(int c) {
    put(m_table.left[c]);
    if (m_table.isPair(c)) put(m_table.right[c]);
  }

  void writeTable() {
    int c = 0;
    while (c < kCodes) {
      if (!m_table.isPair(c)) {
        int run = 0;
        while (run < kMaxRun && c < kCodes && !m_table.isPair(c)) {
          ++run;
          ++c;
        }
        put(BYTE(run + kMaxRun));
        if (c < kCodes) putEntry(c++);
      } else {
        // Entries for a pair code and the codes after it; a single literal
        // between pair codes rides along rather than opening a new group.
        int added = 0;
        int next = c + 1;
        while ((added < kMaxRun && next < kCodes && m_table.isPair(next)) ||
               (added < kMaxRun - 2 && next < kCodes - 2 && m_table.isPair(next + 1))) {
          ++added;
          ++next;
        }
        put(BYTE(added));
        for (; c < next; ++c) putEntry(c);
      }
    }
  }

  void writeBlock() {
    writeTable();
    put(BYTE(m_block.size() >> 8));
    put(BYTE(m_block.size()));
    for (BYTE b : m_block) put(b);
  }

  const BYTE* m_data;
  std::size_t m_length;
  std::vector<BYTE> m_out;
  std::size_t m_limit;
  std::size_t m_position = 0;
  bool m_spoiled = false;

  std::vector<BYTE> m_block;
  std::array<bool, kCodes> m_used{};
  PairTable m_table{};
  std::array<BYTE, kHashSlots> m_hashLeft{};
  std::array<BYTE, kHashSlots> m_hashRight{};
  std::array<BYTE, kHashSlots> m_count{};
};

// Reads one block's pair table; false when it is malformed or cut off.
bool readTable(ByteReader& reader, PairTable& table) {
  table.reset();
  int c = 0;
  while (c < kCodes) {
    const unsigned char* p;
    if (!reader.take(1, p)) return false;
    int entries = *p + 1;
    if (*p > kMaxRun) {
      c += *p - kMaxRun;
      if (c > kCodes) return false;
      if (c == kCodes) break;
      entries = 1;
    }
    if (c + entries > kCodes) return false;
    for (int i = 0; i < entries; ++i, ++c) {
      if (!reader.take(1, p)) return false;
      table.left[c] = *p;
      if (table.isPair(c)) {
        if (!reader.take(1, p)) return false;
        table.right[c] = *p;
      }
    }
  }
  return true;
}

// Expands packed bytes through the table; false when the output would pass
// the limit or a chain of codes nests deeper than any table can.
bool expand(const unsigned char* packed, std::size_t size, const PairTable& table,
            std::size_t limit, std::vector<BYTE>& out) {
  std::array<BYTE, kStackDepth> stack;
  std::size_t depth = 0;
  std::size_t next = 0;
  while (true) {
    BYTE c;
    if (depth > 0) {
      c = stack[--depth];
    } else if (next < size) {
      c = packed[next++];
    } else {
      return true;
    }
    if (!table.isPair(c)) {
      if (out.size() >= limit) return false;
      out.push_back(c);
    } else {
      if (depth + 2 > kStackDepth) return false;
      stack[depth++] = table.right[c];
      stack[depth++] = table.left[c];
    }
  }
}

}  // namespace

std::vector<BYTE> pairCompress(const BYTE* data, std::size_t length) {
  // The header holds 32-bit sizes.
  if (length > std::numeric_limits<std::uint32_t>::max() - kReserve) return {};
  auto container = PairEncoder(data, length).encode();
  if (container) {
    // Keep the packed form only when it gives the data back.
    auto decoded = pairDecompress(container->data(), container->size());
    if (decoded && decoded->size() == length &&
        (length == 0 || std::memcmp(decoded->data(), data, length) == 0)) {
      return std::move(*container);
    }
  }
  return storedContainer(data, length);
}

std::optional<std::vector<BYTE>> pairDecompress(const BYTE* container, std::size_t length) {
  if (container == nullptr || length < kPairHeaderSize) return std::nullopt;
  const std::uint32_t total = loadU32(container);
  const std::uint32_t declared = loadU32(container + 4);
  const BYTE version = container[12];
  const BYTE mode = container[13];
  if (std::memcmp(container + 8, "DATA", 4) != 0 || version > 1 || mode > 1) return std::nullopt;
  if (total < kPairHeaderSize || total > length || declared > size_limits::kMaxDecodedBytes) {
    return std::nullopt;
  }

  ByteReader reader(container + kPairHeaderSize, total - kPairHeaderSize);
  if (mode == 0) {
    const unsigned char* stored;
    if (!reader.take(declared, stored)) return std::nullopt;
    return std::vector<BYTE>(stored, stored + declared);
  }

  std::vector<BYTE> out;
  // Grown as bytes come, not from the declared size alone.
  out.reserve(std::min<std::size_t>(declared, std::size_t(total) * 4));
  PairTable table;
  while (!reader.atEnd()) {
    std::uint16_t size;
    const unsigned char* sizeBytes;
    const unsigned char* packed;
    if (!readTable(reader, table) || !reader.take(2, sizeBytes)) return std::nullopt;
    size = std::uint16_t(sizeBytes[0] << 8 | sizeBytes[1]);
    // No block of the compressor holds more than kBlockBytes, so a block
    // that expands further is damaged (and could take very long to expand).
    const std::size_t limit = std::min<std::size_t>(declared, out.size() + kBlockBytes);
    if (!reader.take(size, packed) || !expand(packed, size, table, limit, out)) {
      return std::nullopt;
    }
  }
  if (out.size() != declared) return std::nullopt;
  return out;
}

}  // namespace codec
