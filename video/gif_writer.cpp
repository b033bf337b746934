#include "video/gif_writer.h"

#include <algorithm>

namespace video {

namespace {

void put16(std::vector<std::uint8_t>& out, int value) {
  out.push_back(std::uint8_t(value & 0xFF));
  out.push_back(std::uint8_t((value >> 8) & 0xFF));
}

}  // namespace

GifWriter::GifWriter(std::FILE* file, const GifPalette& palette, int width, int height)
    : m_file(file),
      m_palette(palette),
      m_width(width),
      m_height(height),
      m_dither(palette, width, height) {}

bool GifWriter::put(const std::vector<std::uint8_t>& bytes) {
  return std::fwrite(bytes.data(), 1, bytes.size(), m_file) == bytes.size();
}

bool GifWriter::begin() {
  std::vector<std::uint8_t> head{'G', 'I', 'F', '8', '9', 'a'};
  put16(head, m_width);
  put16(head, m_height);
  head.push_back(0xF7);  // a global table of 256 entries, 8 bits per primary
  head.push_back(0);     // background: entry 0
  head.push_back(0);     // square pixels
  for (int i = 0; i < 256; ++i) {
    for (int k = 0; k < 3; ++k) {
      head.push_back(std::size_t(i) < m_palette.colors.size()
                         ? m_palette.colors[std::size_t(i)][std::size_t(k)]
                         : 0);
    }
  }
  // Loop forever.
  const char loop[] = "\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00";
  head.insert(head.end(), loop, loop + sizeof loop - 1);
  return put(head);
}

bool GifWriter::add(const std::uint8_t* rgba, std::int64_t startHundredths) {
  PixelRect rect;
  if (!m_dither.map(rgba, m_indices, rect)) {
    return true;  // the frame before simply lasts longer
  }
  if (m_hasPending && !writePending(startHundredths)) return false;
  const int width = rect.right - rect.left;
  m_pendingPixels.resize(std::size_t(width) * std::size_t(rect.bottom - rect.top));
  for (int y = rect.top; y < rect.bottom; ++y) {
    const std::uint8_t* row =
        m_indices.data() + std::size_t(y) * std::size_t(m_width) + std::size_t(rect.left);
    std::copy(row, row + width, m_pendingPixels.begin() + std::ptrdiff_t(y - rect.top) * width);
  }
  m_pendingRect = rect;
  m_pendingStart = startHundredths;
  m_hasPending = true;
  return true;
}

bool GifWriter::writePending(std::int64_t endHundredths) {
  m_bytes.clear();
  const int delay = int(std::clamp<std::int64_t>(endHundredths - m_pendingStart, 1, 0xFFFF));
  // Graphic control: keep the frame in place, entry 255 is transparent.
  m_bytes.insert(m_bytes.end(), {0x21, 0xF9, 0x04, 0x05});
  put16(m_bytes, delay);
  m_bytes.insert(m_bytes.end(), {GifDither::kTransparent, 0x00, 0x2C});
  put16(m_bytes, m_pendingRect.left);
  put16(m_bytes, m_pendingRect.top);
  put16(m_bytes, m_pendingRect.right - m_pendingRect.left);
  put16(m_bytes, m_pendingRect.bottom - m_pendingRect.top);
  m_bytes.push_back(0);  // no local table, not interlaced
  m_lzw.encode(m_pendingPixels.data(), m_pendingPixels.size(), m_bytes);
  m_hasPending = false;
  return put(m_bytes);
}

bool GifWriter::finish(std::int64_t endHundredths) {
  if (m_hasPending && !writePending(endHundredths)) return false;
  return put({0x3B});
}

}  // namespace video
