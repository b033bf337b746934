/*
 * Reduces a picture to a target size by averaging the source area under each output pixel, in
 * linear light with premultiplied alpha. Lookup tables, built once, convert sRGB bytes to linear
 * floats and back. spansFor gives, for each output column or row, the source range and the weight
 * of each sample in it. reducePicture converts and reduces each contributing source row across
 * only once, adds it with its weight into every output row it feeds, and encodes the float sums
 * back to bytes at the end.
 */
#include "engine/codec/import/fit_to_stage.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/render/aspect_fit.h"

namespace picture_import {

namespace {

// Sets the fineness of the linear-to-sRGB table: a linear value is rounded to one of 16385 steps
// before lookup.
constexpr int kLinearSteps = 16384;

struct LightTables {
  std::array<float, 256> toLinear;
  std::array<BYTE, kLinearSteps + 1> toSrgb;

  LightTables() {
    for (int i = 0; i < 256; ++i) {
      const double c = i / 255.0;
      toLinear[std::size_t(i)] =
          float(c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4));
    }
    for (int i = 0; i <= kLinearSteps; ++i) {
      const double l = double(i) / kLinearSteps;
      const double c = l <= 0.0031308 ? l * 12.92 : 1.055 * std::pow(l, 1 / 2.4) - 0.055;
      toSrgb[std::size_t(i)] = BYTE(std::lround(std::clamp(c, 0.0, 1.0) * 255));
    }
  }
  // Example: 0.5 picks entry 8192, whose sRGB value is 1.055 * 0.5^(1/2.4) - 0.055 ≈ 0.735, stored
  // as 188. Values outside 0 to 1 are clamped first.
  BYTE encode(float linear) const {
    const float clamped = std::clamp(linear, 0.0f, 1.0f);
    return toSrgb[std::size_t(clamped * kLinearSteps + 0.5f)];
  }
};

const LightTables& lightTables() {
  // Built on first use; a function-local static is initialised only once, even when several
  // threads reach it together.
  static const LightTables tables;
  return tables;
}

// Which source samples make one output sample, and how much each counts.
struct Spans {
  std::vector<int> first;
  std::vector<int> count;
  std::vector<std::size_t> weightsAt;
  std::vector<float> weights;
};

// Each output sample covers step source samples, and each source sample is weighted by its overlap
// with that stretch, so the weights of one span sum to 1. Example, 5 to 2: step is 2.5, output 0
// takes samples 0, 1, 2 with 0.4, 0.4, 0.2, and output 1 takes 2, 3, 4 with 0.2, 0.4, 0.4. target
// must be positive.
Spans spansFor(int source, int target) {
  Spans spans;
  const double step = double(source) / target;
  for (int i = 0; i < target; ++i) {
    const double begin = i * step;
    const double end = std::min(double(source), (i + 1) * step);
    const int from = int(begin);
    const int to = std::min(source, int(std::ceil(end)));
    spans.first.push_back(from);
    spans.count.push_back(to - from);
    // weightsAt marks where this span's weights start in the shared weights array.
    spans.weightsAt.push_back(spans.weights.size());
    for (int s = from; s < to; ++s) {
      const double overlap = std::min(end, s + 1.0) - std::max(begin, double(s));
      spans.weights.push_back(float(overlap / step));
    }
  }
  return spans;
}

// One source row in linear light, alpha premultiplied.
void linearRow(const BYTE* in, int width, int channels, const LightTables& tables, float* out) {
  // Three channels convert byte for byte. Any other count is read as four, with colour multiplied
  // by alpha so that fully transparent pixels add no colour to their neighbours.
  if (channels == 3) {
    for (int i = 0; i < width * 3; ++i) out[i] = tables.toLinear[in[i]];
    return;
  }
  for (int x = 0; x < width; ++x, in += 4, out += 4) {
    const float alpha = in[3] / 255.0f;
    out[0] = tables.toLinear[in[0]] * alpha;
    out[1] = tables.toLinear[in[1]] * alpha;
    out[2] = tables.toLinear[in[2]] * alpha;
    out[3] = alpha;
  }
}

// Applies the horizontal spans to one linear row, giving one weighted sum per output sample and
// channel, for up to four channels.
void reduceRow(const float* in, const Spans& spans, int channels, float* out) {
  const int width = int(spans.first.size());
  for (int x = 0; x < width; ++x, out += channels) {
    const float* sample = in + std::size_t(spans.first[std::size_t(x)]) * std::size_t(channels);
    const float* weight = spans.weights.data() + spans.weightsAt[std::size_t(x)];
    float sum[4] = {0, 0, 0, 0};
    for (int k = 0; k < spans.count[std::size_t(x)]; ++k, sample += channels) {
      for (int c = 0; c < channels; ++c) sum[c] += sample[c] * weight[k];
    }
    for (int c = 0; c < channels; ++c) out[c] = sum[c];
  }
}

}  // namespace

Size fittedSize(int width, int height, int maxWidth, int maxHeight) {
  // A non-positive bound means no limit. Otherwise the picture changes only when it exceeds a
  // bound, and fitAspect gives the new size.
  if (maxWidth <= 0 || maxHeight <= 0 || (width <= maxWidth && height <= maxHeight)) {
    return {width, height};
  }
  const CSize fitted = fitAspect(CSize(width, height), CSize(maxWidth, maxHeight));
  return {int(fitted.cx), int(fitted.cy)};
}

Picture reducePicture(const Picture& picture, int width, int height) {
  const LightTables& tables = lightTables();
  const int channels = picture.channels;
  const Spans across = spansFor(picture.width, width);
  const Spans down = spansFor(picture.height, height);

  // Which output rows each source row feeds; reducing, at most two.
  std::vector<std::vector<std::pair<int, float>>> feeds(std::size_t(picture.height));
  // Inverts the vertical spans, so the source is walked once from top to bottom and each row is
  // converted and reduced across only once.
  for (int y = 0; y < height; ++y) {
    const float* weight = down.weights.data() + down.weightsAt[std::size_t(y)];
    for (int k = 0; k < down.count[std::size_t(y)]; ++k) {
      feeds[std::size_t(down.first[std::size_t(y)] + k)].emplace_back(y, weight[k]);
    }
  }

  const std::size_t outRow = std::size_t(width) * std::size_t(channels);
  // The whole output is accumulated as floats before any byte is written.
  std::vector<float> sums(outRow * std::size_t(height), 0.0f);
  std::vector<float> linear(std::size_t(picture.width) * std::size_t(channels));
  std::vector<float> reduced(outRow);
  for (int sy = 0; sy < picture.height; ++sy) {
    const auto& targets = feeds[std::size_t(sy)];
    // A source row that no output row draws on is never converted.
    if (targets.empty()) continue;
    linearRow(picture.row(sy), picture.width, channels, tables, linear.data());
    reduceRow(linear.data(), across, channels, reduced.data());
    for (const auto& [y, weight] : targets) {
      float* sum = sums.data() + outRow * std::size_t(y);
      for (std::size_t i = 0; i < outRow; ++i) sum[i] += reduced[i] * weight;
    }
  }

  Picture out;
  out.width = width;
  out.height = height;
  out.channels = channels;
  // delayMs carries over; a palette does not, because only 3 or 4 channels are handled.
  out.delayMs = picture.delayMs;
  out.pixels.resize(outRow * std::size_t(height));
  BYTE* pixel = out.pixels.data();
  const float* sum = sums.data();
  const std::size_t count = std::size_t(width) * std::size_t(height);
  if (channels == 3) {
    for (std::size_t i = 0; i < count * 3; ++i) pixel[i] = tables.encode(sum[i]);
    return out;
  }
  for (std::size_t i = 0; i < count; ++i, pixel += 4, sum += 4) {
    const float alpha = sum[3];
    // The sums are premultiplied, so colour is divided by the summed alpha; a fully transparent
    // result gets colour 0.
    const float unpremultiply = alpha > 0 ? 1.0f / alpha : 0.0f;
    for (int c = 0; c < 3; ++c) pixel[c] = tables.encode(sum[c] * unpremultiply);
    pixel[3] = BYTE(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255));
  }
  return out;
}

}  // namespace picture_import
