// Straight and curve interpolation between two consecutive stored cells.
// The integer steps and the float roundings are what the stage shows, so
// they follow the original arithmetic exactly.

#include <climits>
#include <cstdint>

#include "engine/score/item.h"

namespace {

constexpr int kMaxBackKnots = 3;
constexpr int kMaxKnots = kMaxBackKnots + 3;

std::int32_t wrap32(std::int64_t v) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(v)));
}

// Truncation toward zero; a value outside the 32-bit range (or NaN) gives
// INT_MIN as the processor's conversion does, instead of undefined behaviour.
std::int32_t truncate32(long double v) {
  if (!(v > -2147483649.0L && v < 2147483648.0L)) return INT32_MIN;
  return static_cast<std::int32_t>(v);
}

// The value at step s of the distance d: n is d + 1, not d, so the value
// reaches about d / (d + 1) of the way at the frame before the end cell.
// Wide intermediates keep out-of-range inputs from overflowing.
std::int32_t linearStep(std::int32_t from, std::int32_t to, std::int64_t s, std::int64_t d) {
  const std::int64_t n = d + 1;
  const std::int64_t distance = 100 * std::int64_t{to} - 100 * std::int64_t{from};
  // The narrow division is the same quotient and much cheaper; the renderer
  // does this four times per linked track and frame.
  const bool narrow = distance >= INT32_MIN && distance <= INT32_MAX && n <= INT32_MAX;
  const std::int64_t step =
      narrow ? static_cast<std::int32_t>(distance) / static_cast<std::int32_t>(n) : distance / n;
  return wrap32((step * s + 100 * std::int64_t{from}) / 100);
}

struct Span {
  std::int64_t s;  // frames from a
  std::int64_t d;  // frames from a to b
};

// A frame outside the pair (only a direct caller can pass one) is held at the
// nearer end so the arithmetic stays bounded.
Span spanOf(const itemdata* a, const itemdata* b, int frame) {
  std::int64_t d = std::int64_t{b->frame} - a->frame;
  if (d < 1) d = 1;
  std::int64_t s = std::int64_t{frame} - a->frame;
  if (s < 0) s = 0;
  if (s > d) s = d;
  return {s, d};
}

itemdata interpolatedCopy(const itemdata* a, int frame) {
  itemdata r = *a;
  r.interpolated = 1;
  r.frame = frame;
  r.next = nullptr;
  return r;
}

}  // namespace

itemdata item::GetHokan1(const itemdata* a, const itemdata* b, int frame) {
  if (!a || !b) return itemdata();
  const Span span = spanOf(a, b, frame);
  itemdata r = interpolatedCopy(a, frame);
  r.x = linearStep(a->x, b->x, span.s, span.d);
  r.y = linearStep(a->y, b->y, span.s, span.d);
  r.width = linearStep(a->width, b->width, span.s, span.d);
  r.height = linearStep(a->height, b->height, span.s, span.d);
  return r;
}

itemdata item::GetHokan2(const itemdata* a, const itemdata* b, int frame) {
  if (!a || !b) return itemdata();
  const Span span = spanOf(a, b, frame);
  itemdata r = interpolatedCopy(a, frame);

  // Knots: up to three curve-linked cells before a, a, b, and the cell after
  // b when b goes on by curve. Knot i has the parameter i.
  const itemdata* back[kMaxBackKnots];
  int k = 0;
  for (const itemdata* c = a->prev; c && k < kMaxBackKnots && (c->flags & kLinkMask) == kLinkCurve;
       c = c->prev) {
    back[k++] = c;
  }
  POINT knots[kMaxKnots];
  float params[kMaxKnots];
  int m = 0;
  auto addKnot = [&](const itemdata* c) {
    knots[m].x = c->x;
    knots[m].y = c->y;
    params[m] = static_cast<float>(m);
    ++m;
  };
  for (int i = k - 1; i >= 0; --i) addKnot(back[i]);
  addKnot(a);
  addKnot(b);
  if ((b->flags & kLinkMask) == kLinkCurve && b->next) addKnot(b->next);

  const float part = static_cast<float>(static_cast<double>(span.s) / static_cast<double>(span.d));
  const float t = static_cast<float>(k) + part;
  const POINT p = GetHValue(knots, params, m, t);
  r.x = p.x;
  r.y = p.y;
  r.width = linearStep(a->width, b->width, span.s, span.d);
  r.height = linearStep(a->height, b->height, span.s, span.d);
  return r;
}

POINT item::GetHValue(const POINT* knots, const float* params, int n, float t) {
  POINT result;
  if (!knots || !params || n <= 0) return result;
  // The sums stay in extended precision as they did in the floating-point
  // registers; y went through a single-precision variable before conversion.
  long double x = 0;
  long double y = 0;
  for (int i = 0; i < n; ++i) {
    const long double at = params[i];
    long double num = 1;
    long double den = 1;
    for (int j = 0; j < n; ++j) {
      if (j == i) continue;
      num *= t - static_cast<long double>(params[j]);
      den *= at - params[j];
    }
    const long double weight = num / den;
    x += weight * knots[i].x;
    y += weight * knots[i].y;
  }
  result.x = truncate32(x);
  result.y = truncate32(static_cast<float>(y));
  return result;
}
