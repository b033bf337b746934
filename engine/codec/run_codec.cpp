/*
 * Codes pixel data as runs inside a 10-byte container, and decodes it back. runEncode picks the
 * coding by bits per pixel. Mode 1 writes alternating runs of equal bits as variable-length
 * numbers through BitWriter; modes 8 and 24 write each pixel followed by a count of repeats. Each
 * encoder starts from startContainer, gives up with nothing once its output grows past the data,
 * and patches the container size with finishContainer. runDecode checks the header and dispatches
 * to decodeBits, which reads runs through BitReader and appendBits, or to decodePixels. Both
 * accept only output of exactly the declared size.
 */
#include "engine/codec/run_codec.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "engine/codec/byte_io.h"
#include "engine/codec/size_limits.h"

namespace codec {

namespace {

// runDecode rejects any container whose first byte differs.
constexpr BYTE kMagic = 0x40;
constexpr std::size_t kRoom = 100;  // the coder's buffer holds the data size plus this
constexpr int kMaxCount = 255;
// Caps the leading ones getRun accepts, so a decoded run length stays below 2^40.
constexpr int kMaxLengthBits = 40;  // longer run lengths than any data could need

// Header: magic, mode, data length at offset 2, and at offset 6 the container size, patched by
// finishContainer.
std::vector<BYTE> startContainer(int mode, std::size_t length) {
  std::vector<BYTE> out(kRunHeaderSize);
  out.reserve(length + kRoom);
  out[0] = kMagic;
  out[1] = BYTE(mode);
  // runEncode keeps length at most UINT32_MAX - kRoom, so it fits.
  storeU32(out.data() + 2, std::uint32_t(length));
  return out;
}

void finishContainer(std::vector<BYTE>& out) {
  // The stored size includes the 10-byte header.
  storeU32(out.data() + 6, std::uint32_t(out.size()));
}

// Modes 8 and 24: a first pixel, then (count, pixel) groups, then a final
// count; a count is how many more copies of the pixel before it follow.
std::optional<std::vector<BYTE>> encodePixels(const BYTE* data, std::size_t length,
                                              std::size_t pixel, int mode) {
  // Empty data or a partial last pixel yields nothing.
  if (length < pixel || length % pixel != 0) return std::nullopt;
  std::vector<BYTE> out = startContainer(mode, length);
  const BYTE* current = data;
  out.insert(out.end(), current, current + pixel);
  int count = 0;
  for (std::size_t i = pixel; i < length; i += pixel) {
    if (std::memcmp(data + i, current, pixel) == 0) {
      // A count is one byte. When a run of 300 equal bytes reaches its 257th, 255 closes the group
      // and the pixel starts a new one, whose final count is 43; the decoder then makes 256 + 44 =
      // 300.
      if (++count == kMaxCount + 1) {
        out.push_back(BYTE(kMaxCount));
        out.insert(out.end(), current, current + pixel);
        count = 0;
      }
    } else {
      // A different pixel closes the current group with its count and opens the next.
      out.push_back(BYTE(count));
      current = data + i;
      out.insert(out.end(), current, current + pixel);
      count = 0;
    }
    // Returns nothing as soon as the container, header included, is longer than the data.
    if (out.size() > length) return std::nullopt;
  }
  out.push_back(BYTE(count));
  finishContainer(out);
  return out;
}

class BitWriter {
public:
  BitWriter(std::vector<BYTE>& out, std::size_t limit) : m_out(out), m_limit(limit) {}

  // Bits fill each byte from the top: the first bit put becomes the byte's highest.
  void put(unsigned bit) {
    m_byte = BYTE(m_byte << 1 | bit);
    if (++m_bits == 8) flush();
  }
  // A run length n: (d + 1) ones, a zero and the d bits of n, d being n's
  // bit length; 0 is a single zero.
  void putRun(std::uint64_t n) {
    if (n == 0) {
      put(0);
      return;
    }
    const int d = int(std::bit_width(n));
    for (int i = 0; i <= d; ++i) put(1);
    put(0);
    for (int i = d - 1; i >= 0; --i) put(unsigned(n >> i) & 1);
  }
  void finish() {
    if (m_bits > 0) {
      // A partial last byte is padded with zero bits at its low end.
      m_byte = BYTE(m_byte << (8 - m_bits));
      flush();
    }
  }
  bool full() const { return m_full; }

private:
  void flush() {
    m_out.push_back(m_byte);
    m_byte = 0;
    m_bits = 0;
    // The limit covers the header too, as out already holds it.
    if (m_out.size() >= m_limit) m_full = true;
  }

  std::vector<BYTE>& m_out;
  std::size_t m_limit;
  BYTE m_byte = 0;
  int m_bits = 0;
  bool m_full = false;
};

// Mode 1: runs of equal bits, each byte's bits least significant first.
std::optional<std::vector<BYTE>> encodeBits(const BYTE* data, std::size_t length) {
  if (length == 0) return std::nullopt;
  std::vector<BYTE> out = startContainer(1, length);
  // The container must stay below the data length, or the encoder reports nothing.
  BitWriter writer(out, length);
  // A leading zero bit, then the data's first bit, which decodeBits checks against its output.
  writer.put(0);
  writer.put(data[0] & 1);
  // Runs always start with zeros. Data beginning 0x01 (bits 1,0,0,0,0,0,0,0) gives runs 0, 1 and
  // 7, the first coded as a single zero.
  unsigned current = 0;
  std::uint64_t run = 0;
  for (std::size_t i = 0; i < length; ++i) {
    for (int b = 0; b < 8; ++b) {
      const unsigned bit = (data[i] >> b) & 1;
      if (bit == current) {
        ++run;
      } else {
        writer.putRun(run);
        current = bit;
        run = 1;
      }
    }
    // Checked after each input byte, so a hopeless encoding stops early.
    if (writer.full()) return std::nullopt;
  }
  writer.putRun(run);
  writer.finish();
  // The last run and padding may still reach the limit.
  if (writer.full()) return std::nullopt;
  finishContainer(out);
  return out;
}

std::optional<std::vector<BYTE>> decodePixels(ByteReader& reader, std::size_t declared,
                                              std::size_t pixel) {
  std::vector<BYTE> out;
  while (!reader.atEnd()) {
    const unsigned char* value;
    const unsigned char* count;
    // A group missing its pixel or count makes the whole container malformed.
    if (!reader.take(pixel, value) || !reader.take(1, count)) return std::nullopt;
    const std::size_t copies = std::size_t(*count) + 1;
    // out.size() never exceeds declared, so the subtraction cannot wrap; copies that would overrun
    // the declared size are rejected.
    if (copies * pixel > declared - out.size()) return std::nullopt;
    for (std::size_t i = 0; i < copies; ++i) out.insert(out.end(), value, value + pixel);
  }
  // Zero groups is accepted only when declared is zero.
  if (out.size() != declared) return std::nullopt;
  return out;
}

class BitReader {
public:
  BitReader(const unsigned char* data, std::size_t size) : m_data(data), m_bits(size * 8) {}

  bool get(unsigned& bit) {
    if (m_next >= m_bits) return false;
    // Reads bits highest first, matching BitWriter.
    bit = (m_data[m_next / 8] >> (7 - m_next % 8)) & 1;
    ++m_next;
    return true;
  }
  bool getRun(std::uint64_t& n) {
    unsigned bit;
    int ones = 0;
    while (true) {
      if (!get(bit)) return false;
      if (bit == 0) break;
      // More than kMaxLengthBits + 1 ones cannot come from the encoder.
      if (++ones > kMaxLengthBits + 1) return false;
    }
    n = 0;
    if (ones == 0) return true;
    const int d = ones - 1;
    // A single one before the zero is never written, since 0 is coded as a lone zero.
    if (d == 0) return false;
    for (int i = 0; i < d; ++i) {
      if (!get(bit)) return false;
      n = n << 1 | bit;
    }
    // The value's top bit must be set, so each run length has exactly one accepted code.
    return int(std::bit_width(n)) == d;
  }

private:
  const unsigned char* m_data;
  std::size_t m_bits;
  std::size_t m_next = 0;
};

// Sets or clears count bits from bit position `at`, least significant first.
void appendBits(std::vector<BYTE>& out, std::size_t at, std::uint64_t count, unsigned value) {
  const std::size_t end = at + std::size_t(count);
  // Growing the vector zeroes new bytes, and runs are appended in order, so a zero run needs no
  // further work.
  out.resize((end + 7) / 8, 0);
  if (value == 0) return;  // new bytes are zero already
  std::size_t i = at;
  // Single bits up to a byte boundary, whole bytes by memset, then the tail. Example: at 3, count
  // 14 sets bits 3 to 7, fills byte 1, then sets bit 16.
  for (; i < end && i % 8 != 0; ++i) out[i / 8] |= BYTE(1u << (i % 8));
  const std::size_t wholeEnd = end / 8 * 8;
  if (i < wholeEnd) {
    std::memset(out.data() + i / 8, 0xFF, (wholeEnd - i) / 8);
    i = wholeEnd;
  }
  for (; i < end; ++i) out[i / 8] |= BYTE(1u << (i % 8));
}

std::optional<std::vector<BYTE>> decodeBits(const unsigned char* body, std::size_t size,
                                            std::size_t declared) {
  BitReader reader(body, size);
  unsigned start;
  unsigned firstBit;
  // The first bit must be zero, as encodeBits writes it.
  if (!reader.get(start) || start != 0 || !reader.get(firstBit)) return std::nullopt;
  const std::size_t total = declared * 8;
  std::vector<BYTE> out;
  std::size_t produced = 0;
  unsigned current = 0;
  while (produced < total) {
    std::uint64_t run;
    // Runs alternate starting with zeros; one longer than the bits still owed is malformed.
    // Padding bits after the last run are ignored.
    if (!reader.getRun(run) || run > total - produced) return std::nullopt;
    appendBits(out, produced, run, current);
    produced += std::size_t(run);
    current ^= 1;
  }
  // With declared 0 nothing was produced, so no first bit is compared.
  if (declared > 0 && (out[0] & 1) != firstBit) return std::nullopt;
  return out;
}

}  // namespace

std::optional<std::vector<BYTE>> runEncode(const BYTE* data, std::size_t length, int bitsPerPixel) {
  // Larger data could not keep the header's 32-bit sizes.
  if (data == nullptr || length > UINT32_MAX - kRoom) return std::nullopt;
  switch (bitsPerPixel) {
    case 1:
      return encodeBits(data, length);
    case 8:
      return encodePixels(data, length, 1, 8);
    case 24:
      return encodePixels(data, length, 3, 24);
    default:
      return std::nullopt;
  }
}

std::optional<std::vector<BYTE>> runDecode(const BYTE* container, std::size_t length) {
  if (container == nullptr || length < kRunHeaderSize || container[0] != kMagic) {
    return std::nullopt;
  }
  const int mode = container[1];
  const std::uint32_t declared = loadU32(container + 2);
  const std::uint32_t total = loadU32(container + 6);
  // The stored size must cover the header and lie within the given bytes; bytes past it are
  // ignored. declared is capped before any output is allocated.
  if (total < kRunHeaderSize || total > length || declared > size_limits::kMaxDecodedBytes)
    return std::nullopt;
  const unsigned char* body = container + kRunHeaderSize;
  const std::size_t size = total - kRunHeaderSize;
  ByteReader reader(body, size);
  switch (mode) {
    case 1:
      // Mode 1 reads the body bit by bit, so it takes the raw bytes rather than the ByteReader.
      return decodeBits(body, size, declared);
    case 8:
      return decodePixels(reader, declared, 1);
    case 24:
      return decodePixels(reader, declared, 3);
    default:
      return std::nullopt;
  }
}

}  // namespace codec
