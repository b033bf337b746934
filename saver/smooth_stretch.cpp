/*
 * Scales a 32-bit picture bilinearly into a rectangle of a frame, clipped to the frame. samples
 * maps each visible target column and row to two source neighbours and a weight. Each frame pixel
 * then mixes four source pixels, first across and then down.
 */
#include "saver/smooth_stretch.h"

#include <algorithm>
#include <vector>

namespace saver {

namespace {

// Where one target column or row samples the source: the two neighbours and
// the weight of the second in 1/256.
struct Sample {
  int first;
  int second;
  int weight;
};

// Pixel centres mapped onto each other, in 1/256 of a source pixel.
std::vector<Sample> samples(int target, int source, int from, int to) {
  std::vector<Sample> out;
  out.reserve(std::size_t(std::max(0, to - from)));
  for (int i = from; i < to; ++i) {
    // This is the centre of target pixel i in 256ths of a source pixel, less half a pixel. For
    // source 320 into target 640: i=0 gives 0 (clamped from -64), i=1 gives 64, and i=3 gives 320,
    // which is pixel 1 at weight 64.
    const std::int64_t position =
        std::max<std::int64_t>(0, ((2 * std::int64_t(i) + 1) * source * 256) / (2 * target) - 128);
    const int first = std::min(int(position >> 8), source - 1);
    // At the last source pixel both neighbours are the same pixel, so the row is never read past
    // its end.
    out.push_back({first, std::min(first + 1, source - 1), int(position & 255)});
  }
  return out;
}

// Each channel's two products add up to at most 255 × 256, which is under 16 bits, so red and blue
// never carry into each other; the top byte of the result is always 0.
inline std::uint32_t mix(std::uint32_t a, std::uint32_t b, int weight) {
  // Red and blue together, then green: two multiplies a pixel.
  const std::uint32_t rb =
      ((a & 0xFF00FF) * std::uint32_t(256 - weight) + (b & 0xFF00FF) * std::uint32_t(weight)) >> 8;
  const std::uint32_t g =
      ((a & 0x00FF00) * std::uint32_t(256 - weight) + (b & 0x00FF00) * std::uint32_t(weight)) >> 8;
  return (rb & 0xFF00FF) | (g & 0x00FF00);
}

}  // namespace

void smoothStretch(const Bitmap& picture, const FrameBuffer& frame, const CRect& rect) {
  const int width = rect.Width();
  const int height = rect.Height();
  if (width <= 0 || height <= 0 || picture.bitsPerPixel() != 32 || picture.width() <= 0 ||
      picture.height() <= 0)
    return;
  const int left = std::max<int>(0, rect.left);
  const int right = std::min<int>(frame.width, rect.right);
  const int top = std::max<int>(0, rect.top);
  const int bottom = std::min<int>(frame.height, rect.bottom);
  if (left >= right || top >= bottom) return;
  // Samples are built only for the visible part. They are indexed from rect's own corner, so
  // clipping does not shift the scale.
  const std::vector<Sample> columns =
      samples(width, picture.width(), left - rect.left, right - rect.left);
  const std::vector<Sample> rows =
      samples(height, picture.height(), top - rect.top, bottom - rect.top);
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const Sample& row = rows[r];
    // a is the upper source row and b the lower one; each is mixed across first, and row.weight
    // then mixes them down.
    const auto* a = reinterpret_cast<const std::uint32_t*>(picture.row(row.first));
    const auto* b = reinterpret_cast<const std::uint32_t*>(picture.row(row.second));
    auto* out =
        reinterpret_cast<std::uint32_t*>(frame.bits + std::size_t(top + int(r)) * frame.stride) +
        left;
    for (std::size_t c = 0; c < columns.size(); ++c) {
      const Sample& column = columns[c];
      const std::uint32_t above = mix(a[column.first], a[column.second], column.weight);
      const std::uint32_t below = mix(b[column.first], b[column.second], column.weight);
      out[c] = mix(above, below, row.weight);
    }
  }
}

}  // namespace saver
