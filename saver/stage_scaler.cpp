#include "saver/stage_scaler.h"

#include <algorithm>
#include <cstring>

#include "platform/dc_row_kernels.h"

namespace saver {

namespace {

using Sample = StageScaler::Sample;

// Pixel centres mapped onto each other, in 1/256 of a source pixel.
Sample smoothSample(int i, int target, int source) {
  const std::int64_t position =
      std::max<std::int64_t>(0, ((2 * std::int64_t(i) + 1) * source * 256) / (2 * target) - 128);
  const int first = std::min(int(position >> 8), source - 1);
  return {first, std::min(first + 1, source - 1), int(position & 255)};
}

// Frame pixel i of a drawing `target` wide reads source pixel i * source / target.
Sample nearestSample(int i, int target, int source) {
  const int at = int(std::int64_t(i) * source / target);
  return {at, at, 0};
}

inline std::uint32_t mix(std::uint32_t a, std::uint32_t b, std::uint32_t weight) {
  // Red and blue together, then green: two multiplies a pixel.
  const std::uint32_t rb = ((a & 0xFF00FF) * (256 - weight) + (b & 0xFF00FF) * weight) >> 8;
  const std::uint32_t g = ((a & 0x00FF00) * (256 - weight) + (b & 0x00FF00) * weight) >> 8;
  return (rb & 0xFF00FF) | (g & 0x00FF00);
}

// One picture row scaled across: written once, then mixed into many frame rows.
void mixAcross(std::uint32_t* out, const std::uint32_t* row, const int* first, const int* second,
               const int* weight, int n) {
  for (int c = 0; c < n; ++c) out[c] = mix(row[first[c]], row[second[c]], std::uint32_t(weight[c]));
}

// The same mix byte by byte (each channel's sum fits in 16 bits, and the top
// byte of the rows mixed across is 0): a plain loop of 16-bit multiplies over
// whole rows with one weight, which the compiler makes wide.
void mixDown(std::uint32_t* out, const std::uint32_t* above, const std::uint32_t* below,
             std::uint32_t weight, int n) {
  auto* o = reinterpret_cast<std::uint8_t*>(out);
  const auto* a = reinterpret_cast<const std::uint8_t*>(above);
  const auto* b = reinterpret_cast<const std::uint8_t*>(below);
  const std::uint16_t keep = std::uint16_t(256 - weight), take = std::uint16_t(weight);
  for (int i = 0; i < 4 * n; ++i)
    o[i] = std::uint8_t(std::uint16_t(a[i] * keep + b[i] * take) >> 8);
}

}  // namespace

StageScaler::StageScaler(CSize picture, const CRect& rect, CSize frame, Sampling sampling)
    : m_picture(picture), m_rect(rect), m_frame(frame), m_sampling(sampling) {
  const int width = rect.Width(), height = rect.Height();
  if (width <= 0 || height <= 0 || picture.cx <= 0 || picture.cy <= 0) return;
  m_left = std::max<int>(0, rect.left);
  m_top = std::max<int>(0, rect.top);
  const int right = std::min<int>(frame.cx, rect.right);
  const int bottom = std::min<int>(frame.cy, rect.bottom);
  const auto sample = sampling == Sampling::Smooth ? smoothSample : nearestSample;
  for (int x = m_left; x < right; ++x) {
    m_columns.push_back(sample(x - rect.left, width, picture.cx));
    m_nearestColumns.push_back(m_columns.back().first);
  }
  for (int y = m_top; y < bottom; ++y) {
    m_rows.push_back(sample(y - rect.top, height, picture.cy));
  }
}

bool StageScaler::fits(CSize picture, const CRect& rect, CSize frame, Sampling sampling) const {
  return picture == m_picture && rect == m_rect && frame == m_frame && sampling == m_sampling;
}

std::pair<int, int> StageScaler::reading(const std::vector<Sample>& axis, int a, int b) {
  // Both neighbours rise with the frame pixel.
  const auto from =
      std::partition_point(axis.begin(), axis.end(), [&](const Sample& s) { return s.second < a; });
  const auto to =
      std::partition_point(from, axis.end(), [&](const Sample& s) { return s.first < b; });
  return {int(from - axis.begin()), int(to - axis.begin())};
}

CRect StageScaler::draw(const Bitmap& picture, const FrameBuffer& frame, const CRect& area) const {
  if (picture.bitsPerPixel() != 32 || picture.width() != m_picture.cx ||
      picture.height() != m_picture.cy || frame.width != m_frame.cx || frame.height != m_frame.cy)
    return CRect();
  // Plain names: lambdas below take them, which structured bindings do not
  // allow in every compiler.
  const std::pair<int, int> columnRange = reading(m_columns, area.left, area.right);
  const std::pair<int, int> rowRange = reading(m_rows, area.top, area.bottom);
  const int c0 = columnRange.first, c1 = columnRange.second;
  const int r0 = rowRange.first, r1 = rowRange.second;
  if (c0 >= c1 || r0 >= r1) return CRect();
  const int n = c1 - c0;
  auto frameRow = [&](int r) {
    return reinterpret_cast<std::uint32_t*>(frame.bits + std::size_t(m_top + r) * frame.stride) +
           m_left + c0;
  };
  auto pictureRow = [&](int y) { return reinterpret_cast<const std::uint32_t*>(picture.row(y)); };
  if (m_sampling == Sampling::Nearest) {
    const rowkernels::Kernels& kernels = rowkernels::kernels();
    const int* columns = m_nearestColumns.data() + c0;
    for (int r = r0; r < r1; ++r) {
      if (r > r0 && m_rows[std::size_t(r)].first == m_rows[std::size_t(r - 1)].first)
        std::memcpy(frameRow(r), frameRow(r - 1), std::size_t(n) * 4);
      else
        kernels.gather(frameRow(r), pictureRow(m_rows[std::size_t(r)].first), columns, n);
    }
    return CRect(m_left + c0, m_top + r0, m_left + c1, m_top + r1);
  }
  const std::size_t count = std::size_t(n);
  std::vector<int> first(count), second(count), weight(count);
  for (int c = 0; c < n; ++c) {
    const Sample& s = m_columns[std::size_t(c0 + c)];
    first[std::size_t(c)] = s.first;
    second[std::size_t(c)] = s.second;
    weight[std::size_t(c)] = s.weight;
  }
  // Two picture rows scaled across at a time; the next frame row mostly
  // reuses them.
  std::vector<std::uint32_t> lines(count * 2);
  int lineOf[2] = {-1, -1};
  auto across = [&](int y) -> const std::uint32_t* {
    for (int k = 0; k < 2; ++k)
      if (lineOf[k] == y) return lines.data() + std::size_t(k) * count;
    const int k = lineOf[0] < lineOf[1] ? 0 : 1;  // the older, lower row goes
    lineOf[k] = y;
    std::uint32_t* out = lines.data() + std::size_t(k) * count;
    mixAcross(out, pictureRow(y), first.data(), second.data(), weight.data(), n);
    return out;
  };
  for (int r = r0; r < r1; ++r) {
    const Sample& row = m_rows[std::size_t(r)];
    const std::uint32_t* above = across(row.first);
    const std::uint32_t* below = across(row.second);
    mixDown(frameRow(r), above, below, std::uint32_t(row.weight), n);
  }
  return CRect(m_left + c0, m_top + r0, m_left + c1, m_top + r1);
}

void smoothStretch(const Bitmap& picture, const FrameBuffer& frame, const CRect& rect) {
  const CSize size(picture.width(), picture.height());
  StageScaler(size, rect, CSize(frame.width, frame.height), StageScaler::Sampling::Smooth)
      .draw(picture, frame, CRect(0, 0, size.cx, size.cy));
}

}  // namespace saver
