#include "platform/region.h"

#include <algorithm>
#include <climits>
#include <cstddef>

// Regions are kept in a canonical banded form: rectangles sorted by top then
// left, the rectangles of one band share top and bottom, spans within a band
// neither overlap nor touch, and vertically touching bands with the same spans
// are merged. Every operation walks bands in order, so combining is linear in
// the number of rectangles.

namespace {

struct Span {
  LONG left;
  LONG right;
};

// Appends bands in top-down order, merging a band into the previous one when
// they touch and have the same spans.
class BandWriter {
public:
  explicit BandWriter(std::vector<RECT>& out) : m_out(out) {}

  void addBand(LONG top, LONG bottom, const std::vector<Span>& spans) {
    if (spans.empty() || top >= bottom) return;
    if (sameAsPrevious(top, spans)) {
      for (std::size_t i = m_prevStart; i < m_out.size(); ++i) m_out[i].bottom = bottom;
      return;
    }
    m_prevStart = m_out.size();
    for (const Span& s : spans) m_out.push_back(RECT{s.left, top, s.right, bottom});
  }

private:
  bool sameAsPrevious(LONG top, const std::vector<Span>& spans) const {
    if (m_prevStart == m_out.size()) return false;
    if (m_out[m_prevStart].bottom != top) return false;
    if (m_out.size() - m_prevStart != spans.size()) return false;
    for (std::size_t i = 0; i < spans.size(); ++i) {
      const RECT& r = m_out[m_prevStart + i];
      if (r.left != spans[i].left || r.right != spans[i].right) return false;
    }
    return true;
  }

  std::vector<RECT>& m_out;
  std::size_t m_prevStart = 0;
};

// One band of a canonical rectangle list: [begin, end).
struct BandCursor {
  const std::vector<RECT>& rects;
  std::size_t begin = 0;
  std::size_t end = 0;

  explicit BandCursor(const std::vector<RECT>& r) : rects(r) { findEnd(); }
  bool done() const { return begin >= rects.size(); }
  LONG top() const { return rects[begin].top; }
  LONG bottom() const { return rects[begin].bottom; }
  void next() {
    begin = end;
    findEnd();
  }

private:
  void findEnd() {
    end = begin;
    while (end < rects.size() && rects[end].top == rects[begin].top) ++end;
  }
};

bool applyOp(int mode, bool inA, bool inB) {
  switch (mode) {
    case RGN_AND:
      return inA && inB;
    case RGN_OR:
      return inA || inB;
    case RGN_XOR:
      return inA != inB;
    default:
      return inA && !inB;  // RGN_DIFF
  }
}

// Spans of one band from two sorted span lists under a set operation.
void combineSpans(const RECT* a, std::size_t na, const RECT* b, std::size_t nb, int mode,
                  std::vector<Span>& out) {
  out.clear();
  constexpr long long kNone = LLONG_MAX;
  std::size_t ia = 0, ib = 0;
  long long pos = std::min(na ? (long long)a[0].left : kNone, nb ? (long long)b[0].left : kNone);
  while (ia < na || ib < nb) {
    const bool inA = ia < na && a[ia].left <= pos;
    const bool inB = ib < nb && b[ib].left <= pos;
    const long long nextA = ia < na ? (inA ? a[ia].right : a[ia].left) : kNone;
    const long long nextB = ib < nb ? (inB ? b[ib].right : b[ib].left) : kNone;
    const long long next = std::min(nextA, nextB);
    if (applyOp(mode, inA, inB)) {
      if (!out.empty() && out.back().right == pos) {
        out.back().right = LONG(next);
      } else {
        out.push_back(Span{LONG(pos), LONG(next)});
      }
    }
    pos = next;
    if (ia < na && a[ia].right == pos) ++ia;
    if (ib < nb && b[ib].right == pos) ++ib;
  }
}

std::vector<RECT> combine(const std::vector<RECT>& a, const std::vector<RECT>& b, int mode) {
  std::vector<RECT> out;
  BandWriter writer(out);
  BandCursor ca(a), cb(b);
  std::vector<Span> spans;
  constexpr long long kNone = LLONG_MAX;
  long long y = LLONG_MIN;
  while (!ca.done() || !cb.done()) {
    const long long aTop = ca.done() ? kNone : ca.top();
    const long long bTop = cb.done() ? kNone : cb.top();
    const long long start = std::max(y, std::min(aTop, bTop));
    const bool inA = !ca.done() && aTop <= start;
    const bool inB = !cb.done() && bTop <= start;
    const long long end =
        std::min(inA ? (long long)ca.bottom() : aTop, inB ? (long long)cb.bottom() : bTop);
    combineSpans(inA ? &a[ca.begin] : nullptr, inA ? ca.end - ca.begin : 0,
                 inB ? &b[cb.begin] : nullptr, inB ? cb.end - cb.begin : 0, mode, spans);
    writer.addBand(LONG(start), LONG(end), spans);
    y = end;
    if (inA && ca.bottom() == end) ca.next();
    if (inB && cb.bottom() == end) cb.next();
  }
  return out;
}

// Union of arbitrary rectangles by a sweep over the distinct top and bottom
// edges; each slab merges the spans of the rectangles crossing it.
std::vector<RECT> normalize(std::vector<RECT> rects) {
  std::erase_if(rects, [](const RECT& r) { return r.right <= r.left || r.bottom <= r.top; });
  if (rects.size() <= 1) return rects;
  std::vector<RECT> out;
  std::sort(rects.begin(), rects.end(), [](const RECT& p, const RECT& q) {
    return p.top != q.top ? p.top < q.top : p.left < q.left;
  });
  std::vector<LONG> edges;
  edges.reserve(rects.size() * 2);
  for (const RECT& r : rects) {
    edges.push_back(r.top);
    edges.push_back(r.bottom);
  }
  std::sort(edges.begin(), edges.end());
  edges.erase(std::unique(edges.begin(), edges.end()), edges.end());

  BandWriter writer(out);
  std::vector<RECT> active;
  std::vector<Span> spans;
  std::size_t nextRect = 0;
  for (std::size_t k = 0; k + 1 < edges.size(); ++k) {
    const LONG top = edges[k];
    const LONG bottom = edges[k + 1];
    std::erase_if(active, [top](const RECT& r) { return r.bottom <= top; });
    const std::size_t oldCount = active.size();
    while (nextRect < rects.size() && rects[nextRect].top == top)
      active.push_back(rects[nextRect++]);
    // Keep the active list sorted by left: the new ones came sorted.
    std::inplace_merge(active.begin(), active.begin() + std::ptrdiff_t(oldCount), active.end(),
                       [](const RECT& p, const RECT& q) { return p.left < q.left; });
    spans.clear();
    for (const RECT& r : active) {
      if (!spans.empty() && r.left <= spans.back().right) {
        spans.back().right = std::max(spans.back().right, r.right);
      } else {
        spans.push_back(Span{r.left, r.right});
      }
    }
    writer.addBand(top, bottom, spans);
  }
  return out;
}

bool sameSpans(const RECT* a, const RECT* b, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    if (a[i].left != b[i].left || a[i].right != b[i].right) return false;
  }
  return true;
}

// Index of the first rectangle of the band that holds rects[end - 1].
std::size_t bandStart(const std::vector<RECT>& rects, std::size_t end) {
  const LONG top = rects[end - 1].top;
  return std::size_t(std::partition_point(rects.begin(), rects.begin() + std::ptrdiff_t(end),
                                          [top](const RECT& r) { return r.top < top; }) -
                     rects.begin());
}

// Merges the last band into the band above when they touch and match.
void coalesceLastBand(std::vector<RECT>& rects) {
  const std::size_t last = bandStart(rects, rects.size());
  if (last == 0 || rects[last - 1].bottom != rects[last].top) return;
  const std::size_t previous = bandStart(rects, last);
  const std::size_t count = rects.size() - last;
  if (last - previous != count || !sameSpans(&rects[previous], &rects[last], count)) return;
  for (std::size_t i = previous; i < last; ++i) rects[i].bottom = rects.back().bottom;
  rects.resize(last);
}

// Union in place when b only adds below a, or to the right within a's last
// band: how pictures are turned into regions run by run. False when b lies
// elsewhere.
bool appendUnion(std::vector<RECT>& a, const std::vector<RECT>& b) {
  if (b.empty()) return true;
  if (a.empty()) {
    a = b;
    return true;
  }
  const RECT last = a.back();
  if (b.front().top >= last.bottom) {
    // Only the first band of b can match the band above it.
    std::size_t firstBandEnd = 0;
    while (firstBandEnd < b.size() && b[firstBandEnd].top == b.front().top) ++firstBandEnd;
    const std::size_t lastBand = bandStart(a, a.size());
    std::size_t from = 0;
    if (last.bottom == b.front().top && a.size() - lastBand == firstBandEnd &&
        sameSpans(&a[lastBand], b.data(), firstBandEnd)) {
      for (std::size_t i = lastBand; i < a.size(); ++i) a[i].bottom = b.front().bottom;
      from = firstBandEnd;
    }
    a.insert(a.end(), b.begin() + std::ptrdiff_t(from), b.end());
    return true;
  }
  const bool oneBand = b.front().top == b.back().top;
  if (!oneBand || b.front().top != last.top || b.front().bottom != last.bottom ||
      b.front().left < last.right) {
    return false;
  }
  std::size_t from = 0;
  if (b.front().left == last.right) {
    a.back().right = b.front().right;
    from = 1;
  }
  a.insert(a.end(), b.begin() + std::ptrdiff_t(from), b.end());
  coalesceLastBand(a);
  return true;
}

int regionType(const Region& region) {
  if (region.empty()) return NULLREGION;
  return region.rects().size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

}  // namespace

Region::Region(std::vector<RECT> rects) : m_rects(normalize(std::move(rects))) {}

void Region::assign(std::vector<RECT> rects) { m_rects = normalize(std::move(rects)); }

bool Region::contains(int x, int y) const {
  auto band = std::partition_point(m_rects.begin(), m_rects.end(),
                                   [y](const RECT& r) { return r.bottom <= y; });
  if (band == m_rects.end() || band->top > y) return false;
  const LONG top = band->top;
  auto hit = std::partition_point(band, m_rects.end(),
                                  [x, top](const RECT& r) { return r.top == top && r.right <= x; });
  return hit != m_rects.end() && hit->top == top && hit->left <= x;
}

RECT Region::bounds() const {
  if (m_rects.empty()) return RECT{};
  RECT box{m_rects.front().left, m_rects.front().top, m_rects.front().right, m_rects.back().bottom};
  for (const RECT& r : m_rects) {
    box.left = std::min(box.left, r.left);
    box.right = std::max(box.right, r.right);
  }
  return box;
}

void Region::offset(int dx, int dy) {
  for (RECT& r : m_rects) {
    r.left += dx;
    r.right += dx;
    r.top += dy;
    r.bottom += dy;
  }
}

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  return new Region(std::vector<RECT>{RECT{left, top, right, bottom}});
}

HRGN CreateRgnFromRects(const RECT* rects, int count) {
  if (count <= 0 || !rects) return new Region;
  return new Region(std::vector<RECT>(rects, rects + count));
}

int CombineRgn(HRGN dest, HRGN a, HRGN b, int mode) {
  if (!dest || !a) return RGN_ERROR;
  if (mode == RGN_COPY) {
    if (dest != a) *dest = *a;
    return regionType(*dest);
  }
  if (!b || mode < RGN_AND || mode > RGN_DIFF) return RGN_ERROR;
  if (mode == RGN_OR && dest == a && a != b && appendUnion(dest->m_rects, b->m_rects)) {
    return regionType(*dest);
  }
  // The result is already canonical.
  dest->m_rects = combine(a->rects(), b->rects(), mode);
  return regionType(*dest);
}

int OffsetRgn(HRGN region, int dx, int dy) {
  if (!region) return RGN_ERROR;
  region->offset(dx, dy);
  return regionType(*region);
}

BOOL PtInRegion(HRGN region, int x, int y) {
  return region && region->contains(x, y) ? TRUE : FALSE;
}

int GetRgnBox(HRGN region, RECT* box) {
  if (!region) return RGN_ERROR;
  if (box) *box = region->bounds();
  return regionType(*region);
}

void DeleteObject(HRGN region) { delete region; }
