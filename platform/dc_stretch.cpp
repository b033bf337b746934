#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/dc.h"
#include "platform/dc_pixels.h"

// Block transfers. Every call maps destination pixels to source pixels once
// per axis (a table of source columns, one source row per destination row),
// then runs a row loop chosen for the pair of depths and the raster operation.

namespace {

using pixels::Value;

enum class Rop { Copy, And, Paint, Invert, NotCopy };

bool ropFromCode(DWORD code, Rop& rop) {
  switch (code) {
    case SRCCOPY: rop = Rop::Copy; return true;
    case SRCAND: rop = Rop::And; return true;
    case SRCPAINT: rop = Rop::Paint; return true;
    case SRCINVERT: rop = Rop::Invert; return true;
    case NOTSRCCOPY: rop = Rop::NotCopy; return true;
    default: return false;
  }
}

// The destination pixels [first, last) of one axis and the source pixel each
// one samples; pixels sampling outside the source are dropped from the ends.
struct AxisMap {
  int first = 0;
  int last = 0;
  std::vector<int>* sources = nullptr;
  int count() const { return last - first; }
  int source(int p) const { return (*sources)[std::size_t(p - first)]; }
};

bool mapAxis(long long origin, long long extent, int limit, long long sourceOrigin,
             long long sourceExtent, int sourceLimit, std::vector<int>& table, AxisMap& map) {
  if (extent == 0 || sourceExtent == 0) return false;
  const long long lo = extent > 0 ? origin : origin + extent;
  const long long hi = extent > 0 ? origin + extent : origin;
  long long first = std::max<long long>(lo, 0);
  long long last = std::min<long long>(hi, limit);
  if (first >= last) return false;
  const long long dw = extent > 0 ? extent : -extent;
  const long long sw = sourceExtent > 0 ? sourceExtent : -sourceExtent;
  table.resize(std::size_t(last - first));
  for (long long p = first; p < last; ++p) {
    // i counts in drawing order, so a negative extent reverses the samples.
    const long long i = extent > 0 ? p - origin : origin - 1 - p;
    const long long j = i * sw / dw;
    table[std::size_t(p - first)] = int(std::clamp<long long>(
        sourceExtent > 0 ? sourceOrigin + j : sourceOrigin - 1 - j, -1, sourceLimit));
  }
  // Samples are monotonic, so those outside the source sit at the two ends.
  std::size_t begin = 0, end = table.size();
  while (begin < end && (table[begin] < 0 || table[begin] >= sourceLimit)) ++begin;
  while (end > begin && (table[end - 1] < 0 || table[end - 1] >= sourceLimit)) --end;
  if (begin == end) return false;
  table.erase(table.begin() + std::ptrdiff_t(end), table.end());
  table.erase(table.begin(), table.begin() + std::ptrdiff_t(begin));
  map.first = int(first + (long long)begin);
  map.last = int(first + (long long)end);
  map.sources = &table;
  return true;
}

struct BlitGeometry {
  AxisMap columns;
  AxisMap rows;
  // Source columns run c0, c0 + 1, ... (identity scale, unmirrored).
  bool contiguous = false;
};

bool mapBlit(const Bitmap& dest, const Bitmap& source, int x, int y, int width, int height,
             int sx, int sy, int sw, int sh, BlitGeometry& g) {
  thread_local std::vector<int> columnTable;
  thread_local std::vector<int> rowTable;
  if (!mapAxis(x, width, dest.width(), sx, sw, source.width(), columnTable, g.columns)) {
    return false;
  }
  if (!mapAxis(y, height, dest.height(), sy, sh, source.height(), rowTable, g.rows)) return false;
  const auto& c = columnTable;
  g.contiguous = c.back() - c.front() == int(c.size()) - 1;
  return true;
}

// Converts source native values into destination native values.
struct Conversion {
  // Sources of 8 bits or fewer convert through this table.
  std::array<Value, 256> table{};
  int sourceBpp = 0;
  int destBpp = 0;
  const Bitmap* dest = nullptr;
  Value sourceBackground = 0;  // 0x00RRGGBB, for colour to 1-bit
  // Last colour matched against an indexed destination.
  mutable Value lastRgb = 0xFFFFFFFF;
  mutable Value lastIndex = 0;

  Value fromRgb(Value rgb) const {
    rgb &= 0xFFFFFF;
    if (destBpp == 1) return rgb == sourceBackground ? 1 : 0;
    if (destBpp <= 8) {
      if (rgb != lastRgb) {
        lastRgb = rgb;
        lastIndex = pixels::nativeOf(*dest, rgb);
      }
      return lastIndex;
    }
    if (destBpp == 16) return pixels::rgb555From(rgb);
    return rgb;
  }
};

// Builds the conversion; mono sources take the destination context's colours.
void prepareConversion(const Bitmap& dest, const Bitmap& source, const CDC& destDc,
                       const CDC& sourceDc, Conversion& conv) {
  conv.sourceBpp = source.bitsPerPixel();
  conv.destBpp = dest.bitsPerPixel();
  conv.dest = &dest;
  conv.sourceBackground = pixels::rgbFromColor(sourceDc.GetBkColor());
  if (conv.sourceBpp == 1) {
    if (conv.destBpp == 1) {
      conv.table[0] = 0;
      conv.table[1] = 1;
    } else {
      conv.table[0] = pixels::nativeOf(dest, pixels::rgbFromColor(destDc.GetTextColor()));
      conv.table[1] = pixels::nativeOf(dest, pixels::rgbFromColor(destDc.GetBkColor()));
    }
    return;
  }
  if (conv.sourceBpp <= 8) {
    const bool sameTable = conv.destBpp == conv.sourceBpp &&
                           dest.colorTable().size() == source.colorTable().size() &&
                           std::memcmp(dest.colorTable().data(), source.colorTable().data(),
                                       dest.colorTable().size() * sizeof(RGBQUAD)) == 0;
    const int entries = 1 << conv.sourceBpp;
    for (int i = 0; i < entries; ++i) {
      conv.table[std::size_t(i)] =
          sameTable ? Value(i) : conv.fromRgb(pixels::rgbOf(source, Value(i)));
    }
  }
}

template <int SourceBpp>
inline Value convertValue(const Conversion& conv, Value raw) {
  if constexpr (SourceBpp <= 8) {
    return conv.table[raw];
  } else if constexpr (SourceBpp == 16) {
    return conv.fromRgb(pixels::rgbFrom555(raw));
  } else {
    return conv.fromRgb(raw);
  }
}

inline Value applyRop(Rop rop, Value s, Value d, Value mask) {
  switch (rop) {
    case Rop::Copy: return s;
    case Rop::And: return d & s;
    case Rop::Paint: return d | s;
    case Rop::Invert: return d ^ s;
    case Rop::NotCopy: return ~s & mask;
  }
  return s;
}

template <int SourceBpp, int DestBpp>
void genericRows(Bitmap& dest, const Bitmap& source, const BlitGeometry& g,
                 const Conversion& conv, Rop rop) {
  const Value mask = pixels::valueMask(DestBpp);
  const int* columns = g.columns.sources->data();
  const int n = g.columns.count();
  for (int y = g.rows.first; y < g.rows.last; ++y) {
    const BYTE* s = source.row(g.rows.source(y));
    BYTE* d = dest.row(y);
    for (int i = 0; i < n; ++i) {
      const Value v = convertValue<SourceBpp>(conv, pixels::read<SourceBpp>(s, columns[i]));
      const int x = g.columns.first + i;
      const Value old = rop == Rop::Copy ? 0 : pixels::read<DestBpp>(d, x);
      pixels::write<DestBpp>(d, x, applyRop(rop, v, old, mask));
    }
  }
}

// 32-bit to 32-bit: the hottest case.
template <class Op>
void rows32To32(Bitmap& dest, const Bitmap& source, const BlitGeometry& g, Op op) {
  const int* columns = g.columns.sources->data();
  const int n = g.columns.count();
  for (int y = g.rows.first; y < g.rows.last; ++y) {
    const auto* s = reinterpret_cast<const std::uint32_t*>(source.row(g.rows.source(y)));
    auto* __restrict d = reinterpret_cast<std::uint32_t*>(dest.row(y)) + g.columns.first;
    if (g.contiguous) {
      const std::uint32_t* __restrict run = s + columns[0];
      for (int i = 0; i < n; ++i) d[i] = op(d[i], run[i]);
    } else {
      for (int i = 0; i < n; ++i) d[i] = op(d[i], s[columns[i]]);
    }
  }
}

void copy32To32(Bitmap& dest, const Bitmap& source, const BlitGeometry& g) {
  if (!g.contiguous) {
    rows32To32(dest, source, g, [](std::uint32_t, std::uint32_t s) { return s; });
    return;
  }
  const std::size_t bytes = std::size_t(g.columns.count()) * 4;
  const int firstSource = g.columns.source(g.columns.first);
  for (int y = g.rows.first; y < g.rows.last; ++y) {
    std::memmove(dest.row(y) + std::size_t(g.columns.first) * 4,
                 source.row(g.rows.source(y)) + std::size_t(firstSource) * 4, bytes);
  }
}

// 1-bit and indexed sources into 32 bits go through the conversion table.
template <int SourceBpp, class Op>
void indexedTo32(Bitmap& dest, const Bitmap& source, const BlitGeometry& g,
                 const Conversion& conv, Op op) {
  const int* columns = g.columns.sources->data();
  const int n = g.columns.count();
  const Value* table = conv.table.data();
  for (int y = g.rows.first; y < g.rows.last; ++y) {
    const BYTE* s = source.row(g.rows.source(y));
    auto* __restrict d = reinterpret_cast<std::uint32_t*>(dest.row(y)) + g.columns.first;
    for (int i = 0; i < n; ++i) d[i] = op(d[i], table[pixels::read<SourceBpp>(s, columns[i])]);
  }
}

void copy24To32(Bitmap& dest, const Bitmap& source, const BlitGeometry& g) {
  const int* columns = g.columns.sources->data();
  const int n = g.columns.count();
  for (int y = g.rows.first; y < g.rows.last; ++y) {
    const BYTE* s = source.row(g.rows.source(y));
    auto* __restrict d = reinterpret_cast<std::uint32_t*>(dest.row(y)) + g.columns.first;
    for (int i = 0; i < n; ++i) {
      const BYTE* p = s + 3 * columns[i];
      d[i] = std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16);
    }
  }
}

void copySameDepth(Bitmap& dest, const Bitmap& source, const BlitGeometry& g) {
  const std::size_t bytesPerPixel = std::size_t(dest.bitsPerPixel() / 8);
  const std::size_t bytes = std::size_t(g.columns.count()) * bytesPerPixel;
  const int firstSource = g.columns.source(g.columns.first);
  for (int y = g.rows.first; y < g.rows.last; ++y) {
    std::memmove(dest.row(y) + std::size_t(g.columns.first) * bytesPerPixel,
                 source.row(g.rows.source(y)) + std::size_t(firstSource) * bytesPerPixel, bytes);
  }
}

struct CopyOp {
  std::uint32_t operator()(std::uint32_t, std::uint32_t s) const { return s; }
};
struct AndOp {
  std::uint32_t operator()(std::uint32_t d, std::uint32_t s) const { return d & s; }
};
struct PaintOp {
  std::uint32_t operator()(std::uint32_t d, std::uint32_t s) const { return d | s; }
};
struct InvertOp {
  std::uint32_t operator()(std::uint32_t d, std::uint32_t s) const { return d ^ s; }
};

template <class F>
void withOp(Rop rop, F&& f) {
  switch (rop) {
    case Rop::And: f(AndOp{}); return;
    case Rop::Paint: f(PaintOp{}); return;
    case Rop::Invert: f(InvertOp{}); return;
    default: f(CopyOp{}); return;
  }
}

// True when converting leaves every value as it is (equal formats and tables).
bool keepsValues(const Conversion& conv) {
  if (conv.sourceBpp != conv.destBpp) return false;
  if (conv.sourceBpp > 8) return true;
  for (int i = 0; i < (1 << conv.sourceBpp); ++i) {
    if (conv.table[std::size_t(i)] != Value(i)) return false;
  }
  return true;
}

void runBlit(Bitmap& dest, const Bitmap& source, const BlitGeometry& g, const Conversion& conv,
             Rop rop) {
  const int sb = source.bitsPerPixel();
  const int db = dest.bitsPerPixel();
  // An identity copy between equal formats is a row copy.
  if (rop == Rop::Copy && g.contiguous && sb == db && db >= 8 && keepsValues(conv)) {
    copySameDepth(dest, source, g);
    return;
  }
  if (db == 32 && rop != Rop::NotCopy) {
    if (sb == 32) {
      if (rop == Rop::Copy) {
        copy32To32(dest, source, g);
      } else {
        withOp(rop, [&](auto op) { rows32To32(dest, source, g, op); });
      }
      return;
    }
    if (sb == 1) {
      withOp(rop, [&](auto op) { indexedTo32<1>(dest, source, g, conv, op); });
      return;
    }
    if (sb == 8) {
      withOp(rop, [&](auto op) { indexedTo32<8>(dest, source, g, conv, op); });
      return;
    }
    if (sb == 24 && rop == Rop::Copy) {
      copy24To32(dest, source, g);
      return;
    }
  }
  pixels::withDepth(sb, [&](auto sd) {
    pixels::withDepth(db, [&](auto dd) {
      genericRows<decltype(sd)::value, decltype(dd)::value>(dest, source, g, conv, rop);
    });
  });
}

Bitmap* cloneBitmap(const Bitmap& bitmap) {
  const auto& table = bitmap.colorTable();
  Bitmap* copy = Bitmap::create(bitmap.width(), bitmap.height(), bitmap.bitsPerPixel(),
                                table.data(), int(table.size()));
  if (copy) std::memcpy(copy->bits(), bitmap.bits(), bitmap.imageSize());
  return copy;
}

// dest = (dest AND mask) OR picture, 32-bit picture and destination, 1-bit mask.
void maskedRows(Bitmap& dest, const Bitmap& picture, const Bitmap& mask, const BlitGeometry& g,
                const std::array<Value, 2>& maskColors) {
  const int* columns = g.columns.sources->data();
  const int n = g.columns.count();
  const std::uint32_t m0 = maskColors[0], m1 = maskColors[1];
  for (int y = g.rows.first; y < g.rows.last; ++y) {
    const int sy = g.rows.source(y);
    const auto* p = reinterpret_cast<const std::uint32_t*>(picture.row(sy));
    const BYTE* m = mask.row(sy);
    auto* __restrict d = reinterpret_cast<std::uint32_t*>(dest.row(y)) + g.columns.first;
    for (int i = 0; i < n; ++i) {
      const int c = columns[i];
      const std::uint32_t bit = (m[c >> 3] >> (7 - (c & 7))) & 1;
      d[i] = (d[i] & (bit ? m1 : m0)) | p[c];
    }
  }
}

}  // namespace

BOOL CDC::BitBlt(int x, int y, int width, int height, CDC* source, int sx, int sy, DWORD rop) {
  return StretchBlt(x, y, width, height, source, sx, sy, width, height, rop);
}

BOOL CDC::StretchBlt(int x, int y, int width, int height, CDC* source, int sx, int sy, int sw,
                     int sh, DWORD rop) {
  if (!m_bitmap || !source || !source->m_bitmap) return FALSE;
  if (rop == DSTINVERT || rop == BLACKNESS || rop == WHITENESS) {
    return PatBlt(x, y, width, height, rop);
  }
  Rop op;
  if (!ropFromCode(rop, op)) return FALSE;
  BlitGeometry g;
  if (!mapBlit(*m_bitmap, *source->m_bitmap, x, y, width, height, sx, sy, sw, sh, g)) return TRUE;
  // Reading a picture while writing it needs a snapshot of the source.
  std::unique_ptr<Bitmap> snapshot;
  const Bitmap* from = source->m_bitmap;
  if (from == m_bitmap) {
    snapshot.reset(cloneBitmap(*from));
    if (!snapshot) return FALSE;
    from = snapshot.get();
  }
  Conversion conv;
  prepareConversion(*m_bitmap, *from, *this, *source, conv);
  runBlit(*m_bitmap, *from, g, conv, op);
  return TRUE;
}

BOOL CDC::MaskedStretchBlt(int x, int y, int width, int height, CDC* picture, CDC* mask, int sx,
                           int sy, int sw, int sh) {
  if (!m_bitmap || !picture || !picture->m_bitmap || !mask || !mask->m_bitmap) return FALSE;
  const Bitmap& pic = *picture->m_bitmap;
  const Bitmap& msk = *mask->m_bitmap;
  const bool fused = m_bitmap->bitsPerPixel() == 32 && pic.bitsPerPixel() == 32 &&
                     msk.bitsPerPixel() == 1 && pic.width() == msk.width() &&
                     pic.height() == msk.height() && m_bitmap != &pic && m_bitmap != &msk;
  if (!fused) {
    StretchBlt(x, y, width, height, mask, sx, sy, sw, sh, SRCAND);
    return StretchBlt(x, y, width, height, picture, sx, sy, sw, sh, SRCPAINT);
  }
  BlitGeometry g;
  if (!mapBlit(*m_bitmap, pic, x, y, width, height, sx, sy, sw, sh, g)) return TRUE;
  const std::array<Value, 2> maskColors{pixels::rgbFromColor(m_textColor),
                                        pixels::rgbFromColor(m_bkColor)};
  maskedRows(*m_bitmap, pic, msk, g, maskColors);
  return TRUE;
}
