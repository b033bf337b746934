#pragma once
// Row loops of the block transfers. Each works on one destination row with
// the per-call column table; the specialised ones cover the stage's hot cases
// (32-bit targets), the generic one any pair of depths.

#include <cstdint>
#include <cstring>

#include "platform/dc_blit_map.h"
#include "platform/dc_convert.h"
#include "platform/dc_pixels.h"
#include "platform/dc_row_kernels.h"

namespace blitrows {

using pixels::Value;

enum class Rop { Copy, And, Paint, Invert, NotCopy };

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

// Calls f with the operation as a type, so the loops inline it.
template <class F>
void withOp(Rop rop, F&& f) {
  switch (rop) {
    case Rop::And:
      f(AndOp{});
      return;
    case Rop::Paint:
      f(PaintOp{});
      return;
    case Rop::Invert:
      f(InvertOp{});
      return;
    default:
      f(CopyOp{});
      return;
  }
}

// Runs row(destRow, sourceRow) for every drawn row. With repeatRows (the
// result does not depend on the destination), a row sampling the same
// source row as the one above is copied from it.
template <class RowFn>
void forEachRow(Bitmap& dest, const Bitmap& source, const BlitMap& map, bool repeatRows,
                RowFn&& row) {
  const int bpp = dest.bitsPerPixel();
  repeatRows = repeatRows && bpp >= 8;
  const std::size_t offset = std::size_t(map.columns.first) * std::size_t(bpp / 8);
  const std::size_t bytes = std::size_t(map.columns.count()) * std::size_t(bpp / 8);
  int previous = -1;
  for (int y = map.rows.first; y < map.rows.last; ++y) {
    const int sy = map.rows.source(y);
    if (repeatRows && sy == previous) {
      std::memcpy(dest.row(y) + offset, dest.row(y - 1) + offset, bytes);
    } else {
      row(dest.row(y), source.row(sy));
    }
    previous = sy;
  }
}

template <class Op>
inline void gather32(std::uint32_t* __restrict d, const std::uint32_t* __restrict s,
                     const int* __restrict columns, int n, Op op) {
  for (int i = 0; i < n; ++i) d[i] = op(d[i], s[columns[i]]);
}

template <class Op>
inline void run32(std::uint32_t* __restrict d, const std::uint32_t* __restrict s, int n, Op op) {
  for (int i = 0; i < n; ++i) d[i] = op(d[i], s[i]);
}

// A mirrored run: the row is written from its far end so the source is read forwards.
template <class Op>
inline void reversedRun32(std::uint32_t* __restrict d, const std::uint32_t* __restrict s, int n,
                          Op op) {
  std::uint32_t* __restrict end = d + n - 1;
  for (int k = 0; k < n; ++k) end[-k] = op(end[-k], s[k]);
}

// Expanding a source row costs its span: worth it unless the stretch shrinks a lot.
inline bool worthExpanding(const BlitMap& map) {
  return map.maxColumn - map.minColumn < 4 * map.columns.count();
}

// Destination pixels outnumber the source columns they read: neighbouring
// pixels read neighbouring columns, which a planned gather reads in blocks.
inline bool stretches(const BlitMap& map) {
  return map.maxColumn - map.minColumn < map.columns.count();
}

// Plans the column table for rows sampled by a stretch.
inline rowkernels::ColumnPlan planStretch(const BlitMap& map) {
  return rowkernels::planColumns(map.columns.sources, map.columns.count(), map.minColumn,
                                 map.maxColumn);
}

// A source pixel of 1/4/8 bits (through the table) or 24 bits as a 32-bit pixel.
template <int SourceBpp>
inline std::uint32_t convertTo32(const BYTE* row, int x, const Value* table) {
  if constexpr (SourceBpp == 24) {
    return pixels::read<24>(row, x);
  } else {
    return table[pixels::read<SourceBpp>(row, x)];
  }
}

// 24-bit pixels [first, last] of a row as 32-bit values at the same columns.
void convert24To32(const BYTE* row, int first, int last, std::uint32_t* out);
// count 24-bit pixels as 32-bit values.
void convert24To32Run(const BYTE* pixels, int count, std::uint32_t* out);

// A per-thread row of 32-bit values, with room for whole bytes of 1-bit pixels.
std::uint32_t* expansionBuffer(int width);

// Converts the read span of indexed or 24-bit source rows into 32-bit values,
// once per source row, so a stretch reads each converted pixel by its column.
template <int SourceBpp>
class RowExpander {
public:
  RowExpander(int sourceWidth, const BlitMap& map, const Value* table)
      : m_out(expansionBuffer(sourceWidth)),
        m_lo(map.minColumn),
        m_hi(map.maxColumn),
        m_table(table) {}

  const std::uint32_t* expand(const BYTE* row) {
    if (row == m_row) return m_out;
    m_row = row;
    if constexpr (SourceBpp == 1) {
      // Whole bytes, eight values each.
      const int first = m_lo >> 3;
      rowkernels::kernels().expandBits(m_out + 8 * first, row + first, (m_hi >> 3) - first + 1,
                                       m_table[0], m_table[1]);
    } else if constexpr (SourceBpp == 24) {
      convert24To32(row, m_lo, m_hi, m_out);
    } else {
      for (int c = m_lo; c <= m_hi; ++c) m_out[c] = convertTo32<SourceBpp>(row, c, m_table);
    }
    return m_out;
  }

private:
  std::uint32_t* m_out;
  int m_lo;
  int m_hi;
  const Value* m_table;
  const BYTE* m_row = nullptr;
};

template <int SourceBpp, class Op>
inline void gatherConverted(std::uint32_t* __restrict d, const BYTE* __restrict s,
                            const int* __restrict columns, int n, const Value* table, Op op) {
  for (int i = 0; i < n; ++i) d[i] = op(d[i], convertTo32<SourceBpp>(s, columns[i], table));
}

inline Value applyRop(Rop rop, Value s, Value d, Value mask) {
  switch (rop) {
    case Rop::Copy:
      return s;
    case Rop::And:
      return d & s;
    case Rop::Paint:
      return d | s;
    case Rop::Invert:
      return d ^ s;
    case Rop::NotCopy:
      return ~s & mask;
  }
  return s;
}

template <int SourceBpp, int DestBpp>
void genericRow(BYTE* d, int first, const BYTE* s, const int* columns, int n,
                const Conversion& conv, Rop rop) {
  constexpr Value kMask = pixels::valueMask(DestBpp);
  for (int i = 0; i < n; ++i) {
    const Value v = convertValue<SourceBpp>(conv, pixels::read<SourceBpp>(s, columns[i]));
    const int x = first + i;
    const Value old = rop == Rop::Copy ? 0 : pixels::read<DestBpp>(d, x);
    pixels::write<DestBpp>(d, x, applyRop(rop, v, old, kMask));
  }
}

}  // namespace blitrows
