#include "video/gif_writer.h"

#include <algorithm>
#include <cmath>

#include "video/gif_palette.h"

namespace video {

namespace {

// A frame's own palette must halve the squared error (3 dB) to be worth its
// table and the pixels it takes off the screen's colours; the first frame's
// only needs to be better.
constexpr double kLocalGain = 2.0;
// Below this mean squared error (about 48 dB) the global palette serves any
// frame; no own palette is tried.
constexpr double kGoodEnough = 3.0;
// A changed pixel keeps the colour on screen while that is within five
// times the palette's mean error of the best: through a cross blend most
// pixels then stay transparent for a few frames instead of all redrawn.
constexpr double kKeepShown = 5.0;

void put16(std::vector<std::uint8_t>& out, int value) {
  out.push_back(std::uint8_t(value & 0xFF));
  out.push_back(std::uint8_t((value >> 8) & 0xFF));
}

// A colour table holds 2^(n+1) entries: room for the colours and the
// transparent entry after them. Returns n.
int tableSizeBits(const GifPalette& palette) {
  int bits = 0;
  while ((std::size_t(2) << bits) < palette.colors.size() + 1) ++bits;
  return bits;
}

void putTable(std::vector<std::uint8_t>& out, const GifPalette& palette) {
  const std::size_t entries = std::size_t(2) << tableSizeBits(palette);
  for (std::size_t i = 0; i < entries; ++i) {
    for (std::size_t k = 0; k < 3; ++k) {
      out.push_back(i < palette.colors.size() ? palette.colors[i][k] : 0);
    }
  }
}

}  // namespace

GifWriter::GifWriter(std::FILE* file, const GifPalette& palette, int width, int height, int quality)
    : m_file(file),
      m_width(width),
      m_height(height),
      m_quality(quality),
      m_global(palette),
      m_changes(width, height),
      m_dither(width, height) {}

bool GifWriter::put(const std::vector<std::uint8_t>& bytes) {
  return std::fwrite(bytes.data(), 1, bytes.size(), m_file) == bytes.size();
}

bool GifWriter::begin() {
  std::vector<std::uint8_t> head{'G', 'I', 'F', '8', '9', 'a'};
  put16(head, m_width);
  put16(head, m_height);
  // A global table, 8 bits per primary.
  head.push_back(std::uint8_t(0xF0 | tableSizeBits(m_global.palette())));
  head.push_back(0);  // background: entry 0
  head.push_back(0);  // square pixels
  putTable(head, m_global.palette());
  // Loop forever.
  const char loop[] = "\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00";
  head.insert(head.end(), loop, loop + sizeof loop - 1);
  return put(head);
}

GifPaletteSearch& GifWriter::paletteFor(const std::uint8_t* rgba, int& keepShown, bool& local) {
  const double globalError = paletteError(m_global, rgba, m_width, m_changed);
  local = false;
  keepShown = int(std::lround(globalError * kKeepShown));
  // The first frame's pixels stay wherever nothing moves: even a small error
  // there lasts the whole animation.
  if (globalError <= (m_firstFrame ? 0.0 : kGoodEnough)) return m_global;
  GifPalette own;
  if (exactPalette(rgba, m_width, m_changed, own)) {
    m_local.emplace(own);
    local = true;
    keepShown = 0;
    return *m_local;
  }
  // Only the first frame is worth the careful speed: a transition's blend
  // changes the whole stage on every tick.
  const int speed = m_firstFrame ? kCarefulFrameSpeed : kQuickFrameSpeed;
  if (!quantizeChanges(rgba, m_width, m_changed, m_quality, speed, own)) return m_global;
  m_local.emplace(own);
  const double localError = paletteError(*m_local, rgba, m_width, m_changed);
  if (localError * (m_firstFrame ? 1.0 : kLocalGain) > globalError) return m_global;
  local = true;
  keepShown = int(std::lround(localError * kKeepShown));
  return *m_local;
}

bool GifWriter::add(const std::uint8_t* rgba, std::int64_t startHundredths) {
  if (!m_changes.next(rgba, m_changed)) {
    return true;  // the frame before simply lasts longer
  }
  int keepShown = 0;
  bool local = false;
  GifPaletteSearch& palette = paletteFor(rgba, keepShown, local);
  PixelRect rect;
  if (!m_dither.map(rgba, m_changed, palette, keepShown, m_indices, rect)) return true;
  m_firstFrame = false;
  if (m_hasPending && !writePending(startHundredths)) return false;
  const PixelRect& area = m_changed.rect;
  const int width = rect.width();
  m_pendingPixels.resize(std::size_t(width) * std::size_t(rect.height()));
  for (int y = rect.top; y < rect.bottom; ++y) {
    const std::uint8_t* row = m_indices.data() +
                              std::size_t(y - area.top) * std::size_t(area.width()) +
                              std::size_t(rect.left - area.left);
    std::copy(row, row + width, m_pendingPixels.begin() + std::ptrdiff_t(y - rect.top) * width);
  }
  m_pendingRect = rect;
  m_pendingStart = startHundredths;
  m_pendingTransparent = int(palette.palette().colors.size());
  if (local) {
    m_pendingPalette = palette.palette();
  } else {
    m_pendingPalette.reset();
  }
  m_hasPending = true;
  return true;
}

bool GifWriter::writePending(std::int64_t endHundredths) {
  m_bytes.clear();
  const int delay = int(std::clamp<std::int64_t>(endHundredths - m_pendingStart, 1, 0xFFFF));
  // Graphic control: keep the frame in place; the entry after the colours
  // is transparent.
  m_bytes.insert(m_bytes.end(), {0x21, 0xF9, 0x04, 0x05});
  put16(m_bytes, delay);
  m_bytes.insert(m_bytes.end(), {std::uint8_t(m_pendingTransparent), 0x00, 0x2C});
  put16(m_bytes, m_pendingRect.left);
  put16(m_bytes, m_pendingRect.top);
  put16(m_bytes, m_pendingRect.width());
  put16(m_bytes, m_pendingRect.height());
  if (m_pendingPalette) {
    m_bytes.push_back(std::uint8_t(0x80 | tableSizeBits(*m_pendingPalette)));
    putTable(m_bytes, *m_pendingPalette);
  } else {
    m_bytes.push_back(0);  // no local table, not interlaced
  }
  // The minimum code size is the width of the table's indices, at least 2.
  const int tableBits =
      tableSizeBits(m_pendingPalette ? *m_pendingPalette : m_global.palette()) + 1;
  m_lzw.encode(m_pendingPixels.data(), m_pendingPixels.size(), std::max(2, tableBits), m_bytes);
  m_hasPending = false;
  return put(m_bytes);
}

bool GifWriter::finish(std::int64_t endHundredths) {
  if (m_hasPending && !writePending(endHundredths)) return false;
  return put({0x3B});
}

}  // namespace video
