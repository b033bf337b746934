/*
 * Implements BitBlt and StretchBlt on the drawing context. StretchBlt sends pattern-only
 * operations to PatBlt, maps the operation code to a Rop, and maps both rectangles into a BlitMap.
 * It snapshots the source when source and destination are the same bitmap, then prepares a
 * Conversion. runBlit picks the row loop: a raw row copy where values keep, dedicated loops for
 * each source depth into 32 bits, or the generic loop over every pair of depths. The blitrows
 * helpers here turn 24-bit rows into 32-bit values and hand out a per-thread expansion buffer.
 */
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>
#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

#include "platform/cpu_features.h"
#include "platform/dc.h"
#include "platform/dc_blit_map.h"
#include "platform/dc_blit_rows.h"
#include "platform/dc_convert.h"
#include "platform/dc_row_kernels.h"

// Block transfers: map both axes once per call, then pick the row loop for
// the pair of depths and the raster operation.

namespace {

using blitrows::Rop;
using pixels::Value;

// Codes with no Rop return false, and StretchBlt then fails.
bool ropFromCode(DWORD code, Rop& rop) {
  switch (code) {
    case SRCCOPY:
      rop = Rop::Copy;
      return true;
    case SRCAND:
      rop = Rop::And;
      return true;
    case SRCPAINT:
      rop = Rop::Paint;
      return true;
    case SRCINVERT:
      rop = Rop::Invert;
      return true;
    case NOTSRCCOPY:
      rop = Rop::NotCopy;
      return true;
    default:
      return false;
  }
}

// The destination pixel at the first mapped column of this row.
std::uint32_t* row32(BYTE* row, const BlitMap& map) {
  return reinterpret_cast<std::uint32_t*>(row) + map.columns.first;
}

void blit32To32(Bitmap& dest, const Bitmap& source, const BlitMap& map, Rop rop) {
  const int* columns = map.columns.sources;
  const int n = map.columns.count();
  const bool copy = rop == Rop::Copy;
  // The plan is built once per call and serves every row. Only a pure copy can use plannedGather,
  // because it applies no operation.
  const bool planned = copy && !map.contiguous && !map.reversed && blitrows::stretches(map);
  const rowkernels::ColumnPlan plan =
      planned ? blitrows::planStretch(map) : rowkernels::ColumnPlan{};
  blitrows::withOp(rop, [&](auto op) {
    blitrows::forEachRow(dest, source, map, copy, [&](BYTE* d, const BYTE* s) {
      const auto* s32 = reinterpret_cast<const std::uint32_t*>(s);
      // The branch order matters: a contiguous map is taken before a reversed one, and both before
      // a stretch or a general gather.
      if (map.contiguous && copy) {
        std::memcpy(row32(d, map), s32 + columns[0], std::size_t(n) * 4);
      } else if (map.contiguous) {
        blitrows::run32(row32(d, map), s32 + columns[0], n, op);
      } else if (map.reversed) {
        blitrows::reversedRun32(row32(d, map), s32 + columns[n - 1], n, op);
      } else if (planned) {
        rowkernels::kernels().plannedGather(row32(d, map), s32, plan);
      } else {
        blitrows::gather32(row32(d, map), s32, columns, n, op);
      }
    });
  });
}

// Indexed and 24-bit sources into 32 bits: each source row is converted once
// and then sampled like a 32-bit row, unless the stretch shrinks a lot.
template <int SourceBpp>
void blitConvertedTo32(Bitmap& dest, const Bitmap& source, const BlitMap& map,
                       const Conversion& conv, Rop rop) {
  const int* columns = map.columns.sources;
  const int n = map.columns.count();
  const Value* table = conv.table.data();
  const bool copy = rop == Rop::Copy;
  if constexpr (SourceBpp == 24) {
    // A same-size 24-bit copy needs no table and no expansion.
    if (copy && map.contiguous) {
      // Same size: each row converted straight into the destination.
      blitrows::forEachRow(dest, source, map, true, [&](BYTE* d, const BYTE* s) {
        // The source row starts 3 bytes per pixel further on, at the first mapped source column.
        blitrows::convert24To32Run(s + 3 * std::size_t(columns[0]), n, row32(d, map));
      });
      return;
    }
  }
  blitrows::withOp(rop, [&](auto op) {
    // A row worth expanding is converted whole once and then sampled. Otherwise gatherConverted
    // converts only the pixels that are read.
    if (blitrows::worthExpanding(map)) {
      blitrows::RowExpander<SourceBpp> expander(source.width(), map, table);
      // The planned gather writes the converted values without combining them with the
      // destination, so it is taken only for copies.
      if (copy && blitrows::stretches(map)) {
        const rowkernels::ColumnPlan plan = blitrows::planStretch(map);
        blitrows::forEachRow(dest, source, map, true, [&](BYTE* d, const BYTE* s) {
          rowkernels::kernels().plannedGather(row32(d, map), expander.expand(s), plan);
        });
        return;
      }
      blitrows::forEachRow(dest, source, map, copy, [&](BYTE* d, const BYTE* s) {
        blitrows::gather32(row32(d, map), expander.expand(s), columns, n, op);
      });
      return;
    }
    blitrows::forEachRow(dest, source, map, copy, [&](BYTE* d, const BYTE* s) {
      blitrows::gatherConverted<SourceBpp>(row32(d, map), s, columns, n, table, op);
    });
  });
}

void blitGeneric(Bitmap& dest, const Bitmap& source, const BlitMap& map, const Conversion& conv,
                 Rop rop) {
  // Copy and NotCopy are the two operations whose result does not depend on the destination, and
  // this flag tells forEachRow that.
  const bool repeat = rop == Rop::Copy || rop == Rop::NotCopy;
  // The nested withDepth calls build one genericRow for each pair of source and destination
  // depths.
  pixels::withDepth(source.bitsPerPixel(), [&](auto sd) {
    pixels::withDepth(dest.bitsPerPixel(), [&](auto dd) {
      blitrows::forEachRow(dest, source, map, repeat, [&](BYTE* d, const BYTE* s) {
        blitrows::genericRow<decltype(sd)::value, decltype(dd)::value>(
            d, map.columns.first, s, map.columns.sources, map.columns.count(), conv, rop);
      });
    });
  });
}

void runBlit(Bitmap& dest, const Bitmap& source, const BlitMap& map, const Conversion& conv,
             Rop rop) {
  const int sb = source.bitsPerPixel();
  const int db = dest.bitsPerPixel();
  // An identity copy between equal formats is a row copy.
  if (rop == Rop::Copy && map.contiguous && db >= 8 && conv.keepsValues()) {
    const std::size_t bytesPerPixel = std::size_t(db / 8);
    blitrows::forEachRow(dest, source, map, true, [&](BYTE* d, const BYTE* s) {
      std::memcpy(d + std::size_t(map.columns.first) * bytesPerPixel,
                  s + std::size_t(map.columns.sources[0]) * bytesPerPixel,
                  std::size_t(map.columns.count()) * bytesPerPixel);
    });
    return;
  }
  // NotCopy into 32 bits goes to the generic loop.
  if (db == 32 && rop != Rop::NotCopy) {
    switch (sb) {
      case 32:
        blit32To32(dest, source, map, rop);
        return;
      case 24:
        blitConvertedTo32<24>(dest, source, map, conv, rop);
        return;
      case 8:
        blitConvertedTo32<8>(dest, source, map, conv, rop);
        return;
      case 4:
        blitConvertedTo32<4>(dest, source, map, conv, rop);
        return;
      case 1:
        blitConvertedTo32<1>(dest, source, map, conv, rop);
        return;
      // 16-bit sources go to the generic loop.
      default:
        break;
    }
  }
  blitGeneric(dest, source, map, conv, rop);
}

Bitmap* cloneBitmap(const Bitmap& bitmap) {
  const auto& table = bitmap.colorTable();
  // A mask is copied as a mask, and any other picture with its depth and colour table.
  Bitmap* copy = bitmap.isMask()
                     ? Bitmap::createMask(bitmap.width(), bitmap.height())
                     : Bitmap::create(bitmap.width(), bitmap.height(), bitmap.bitsPerPixel(),
                                      table.data(), int(table.size()));
  // Copies all pixel bytes. A failed creation returns null, and StretchBlt then fails.
  if (copy) std::memcpy(copy->bits(), bitmap.bits(), bitmap.imageSize());
  return copy;
}

}  // namespace

namespace blitrows {

namespace {

void convert24To32Plain(const BYTE* __restrict pixels, int count, std::uint32_t* __restrict out) {
  for (int i = 0; i < count; ++i) out[i] = pixels::read<24>(pixels, i);
}

#if defined(__x86_64__) || defined(__i386__)
// Eight pixels at a time: two runs of four 3-byte pixels spread into 4-byte
// lanes. Reads stay within the bytes of the count pixels.
__attribute__((target("avx2"))) void convert24To32Wide(const BYTE* __restrict pixels, int count,
                                                       std::uint32_t* __restrict out) {
  // Each 4-byte lane takes three source bytes and a -1 index, which gives a zero top byte. The
  // shuffle works inside each 128-bit half, so both halves use indexes 0 to 11 of their own 12
  // bytes.
  const __m256i spread = _mm256_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1, 0,
                                          1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
  int i = 0;
  // The second 16-byte load ends at byte 3i + 28, so it must not pass the 3 * count bytes of the
  // run. For count = 10 (30 bytes), i = 0 runs and the last 2 pixels go to plain. For count = 9
  // (27 bytes), every pixel goes to plain.
  for (; 3 * i + 28 <= 3 * count; i += 8) {
    const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + 3 * i));
    const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + 3 * i + 12));
    const __m256i both = _mm256_inserti128_si256(_mm256_castsi128_si256(low), high, 1);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), _mm256_shuffle_epi8(both, spread));
  }
  convert24To32Plain(pixels + 3 * i, count - i, out + i);
}
#endif

}  // namespace

void convert24To32Run(const BYTE* pixels, int count, std::uint32_t* out) {
#if defined(__x86_64__) || defined(__i386__)
  // Checked once, on the first call.
  static const bool wide = platform::hasWideVectors();
  if (wide) return convert24To32Wide(pixels, count, out);
#endif
  convert24To32Plain(pixels, count, out);
}

// first and last are inclusive, and the output is indexed by source column. first = 5 and last = 9
// convert 5 pixels into out[5..9].
void convert24To32(const BYTE* row, int first, int last, std::uint32_t* out) {
  convert24To32Run(row + 3 * std::size_t(first), last - first + 1, out + first);
}

std::uint32_t* expansionBuffer(int width) {
  thread_local std::vector<std::uint32_t> buffer;
  // Rounded up to a whole number of eight-value groups, so width 13 gives 16.
  const std::size_t size = (std::size_t(width) + 7) / 8 * 8;
  if (buffer.size() < size) buffer.resize(size);
  return buffer.data();
}

}  // namespace blitrows

BOOL CDC::BitBlt(int x, int y, int width, int height, CDC* source, int sx, int sy, DWORD rop) {
  // BitBlt is a StretchBlt whose source size equals the destination size.
  return StretchBlt(x, y, width, height, source, sx, sy, width, height, rop);
}

BOOL CDC::StretchBlt(int x, int y, int width, int height, CDC* source, int sx, int sy, int sw,
                     int sh, DWORD rop) {
  if (!m_bitmap || !source || !source->m_bitmap) return FALSE;
  // These three operations do not read the source, so PatBlt draws them.
  if (rop == DSTINVERT || rop == BLACKNESS || rop == WHITENESS) {
    return PatBlt(x, y, width, height, rop);
  }
  Rop op;
  if (!ropFromCode(rop, op)) return FALSE;
  BlitMap map;
  if (!mapBlit(*m_bitmap, drawableArea(), *source->m_bitmap, x, y, width, height, sx, sy, sw, sh,
               map)) {
    // A mapping with nothing to draw still counts as success.
    return TRUE;
  }
  // Reading a picture while writing it needs a snapshot of the source.
  std::unique_ptr<Bitmap> snapshot;
  const Bitmap* from = source->m_bitmap;
  // Without the snapshot, rows already written could be read back as source when the areas
  // overlap.
  if (from == m_bitmap) {
    snapshot.reset(cloneBitmap(*from));
    if (!snapshot) return FALSE;
    from = snapshot.get();
  }
  Conversion conv;
  // The source context's background colour decides colour-to-1-bit conversion. This context's text
  // and background colours colour a mask source.
  prepareConversion(*m_bitmap, *from, m_textColor, m_bkColor, source->m_bkColor, conv);
  runBlit(*m_bitmap, *from, map, conv, op);
  return TRUE;
}
