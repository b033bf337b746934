#include <cstring>
#include <vector>

#include "platform/dc.h"
#include "platform/dc_blit_map.h"
#include "platform/dc_blit_rows.h"
#include "platform/dc_convert.h"
#include "platform/dc_row_kernels.h"

// Drawing a picture through its mask in one pass: the sprite path of every
// stage frame.

namespace {

using pixels::Value;

// Two per-thread rows of 32-bit values.
struct StretchedRows {
  std::uint32_t* mask;
  std::uint32_t* picture;
};
StretchedRows stretchedRows(int width) {
  thread_local std::vector<std::uint32_t> buffer;
  if (buffer.size() < 2 * std::size_t(width)) buffer.resize(2 * std::size_t(width));
  return {buffer.data(), buffer.data() + width};
}

// True when bits [first, last] of a 1-bit row are all clear.
bool noBitsSet(const BYTE* row, int first, int last) {
  const int a = first >> 3, b = last >> 3;
  const BYTE head = BYTE(0xFF >> (first & 7)), tail = BYTE(0xFF << (7 - (last & 7)));
  if (a == b) return (row[a] & head & tail) == 0;
  if ((row[a] & head) != 0 || (row[b] & tail) != 0) return false;
  for (int i = a + 1; i < b; ++i) {
    if (row[i] != 0) return false;
  }
  return true;
}

// The picture's row as 32-bit values over the columns the blit reads:
// 32-bit rows as they are, 24-bit rows converted (top byte 0, as the picture
// step of the two-step draw converts them) into a per-thread row.
template <int PictureBpp>
const std::uint32_t* pictureRow(const BYTE* row, const BlitMap& map, int width) {
  if constexpr (PictureBpp == 32) {
    return reinterpret_cast<const std::uint32_t*>(row);
  } else {
    thread_local std::vector<std::uint32_t> converted;
    if (converted.size() < std::size_t(width)) converted.resize(std::size_t(width));
    blitrows::convert24To32(row, map.minColumn, map.maxColumn, converted.data());
    return converted.data();
  }
}

// dest = (dest AND mask) OR picture; 32-bit target, 24- or 32-bit picture
// and 1-bit mask whose bits select the mask colours. Each source row is
// converted once into rows of 32-bit mask and picture values. A stretch then
// reads them through the column plan in every destination row (on AVX2 eight
// pixels with one shuffle each, mirrored cells too); a shrink samples them
// once into rows in destination order, so each destination row is one
// straight vector run. Neither has a branch per pixel.
template <int PictureBpp>
void maskedRows(Bitmap& dest, const Bitmap& picture, const Bitmap& mask, const BlitMap& map,
                const Value maskColors[2]) {
  const rowkernels::Kernels& run = rowkernels::kernels();
  const int* columns = map.columns.sources;
  const int n = map.columns.count();
  const bool expand = blitrows::worthExpanding(map);
  blitrows::RowExpander<1> expander(mask.width(), map, maskColors);
  const StretchedRows stretched = stretchedRows(n);
  const bool planned = expand && !map.contiguous && blitrows::stretches(map);
  const rowkernels::ColumnPlan plan =
      planned ? blitrows::planStretch(map) : rowkernels::ColumnPlan{};
  // Where the mask's colour for opaque pixels is black, a row of the mask
  // with no transparent pixel in the span read sets each pixel by itself:
  // drawn as a plain copy, without reading the target.
  const bool blackOpaque = maskColors[0] == 0;
  int sampledRow = -1;
  bool opaqueRow = false;
  const std::uint32_t* sampledMask = nullptr;
  const std::uint32_t* sampledPicture = nullptr;
  const std::size_t rowBytes = std::size_t(n) * 4;
  for (int y = map.rows.first; y < map.rows.last; ++y) {
    const int sy = map.rows.source(y);
    auto* __restrict d = reinterpret_cast<std::uint32_t*>(dest.row(y)) + map.columns.first;
    if (!expand) {
      // A strong shrink reads few pixels of each row: no row conversion.
      const BYTE* p = picture.row(sy);
      const BYTE* m = mask.row(sy);
      for (int i = 0; i < n; ++i) {
        const int c = columns[i];
        d[i] = (d[i] & maskColors[pixels::read<1>(m, c)]) |
               std::uint32_t(pixels::read<PictureBpp>(p, c));
      }
      continue;
    }
    if (sy != sampledRow) {
      opaqueRow = blackOpaque && noBitsSet(mask.row(sy), map.minColumn, map.maxColumn);
      const std::uint32_t* m = opaqueRow ? nullptr : expander.expand(mask.row(sy));
      const std::uint32_t* p = pictureRow<PictureBpp>(picture.row(sy), map, picture.width());
      if (map.contiguous) {
        // Same-size sprites: the converted rows are already in order.
        if (opaqueRow) {
          std::memcpy(d, p + columns[0], rowBytes);
        } else {
          run.maskedRun(d, m + columns[0], p + columns[0], n);
        }
        continue;
      }
      sampledMask = m;
      sampledPicture = p;
      if (!planned) {
        if (!opaqueRow) run.gather(stretched.mask, m, columns, n);
        run.gather(stretched.picture, p, columns, n);
      }
      sampledRow = sy;
    }
    if (planned) {
      if (opaqueRow) {
        run.plannedGather(d, sampledPicture, plan);
      } else {
        run.plannedMaskedRun(d, sampledMask, sampledPicture, plan);
      }
    } else if (opaqueRow) {
      std::memcpy(d, stretched.picture, rowBytes);
    } else {
      run.maskedRun(d, stretched.mask, stretched.picture, n);
    }
  }
}

}  // namespace

BOOL CDC::MaskedStretchBlt(int x, int y, int width, int height, CDC* picture, CDC* mask, int sx,
                           int sy, int sw, int sh) {
  if (!m_bitmap || !picture || !picture->m_bitmap || !mask || !mask->m_bitmap) return FALSE;
  const Bitmap& pic = *picture->m_bitmap;
  const Bitmap& msk = *mask->m_bitmap;
  // One sampling serves both only when they have the same size; other
  // combinations take the two steps they stand for.
  const int pictureBpp = pic.bitsPerPixel();
  const bool fused = m_bitmap->bitsPerPixel() == 32 && (pictureBpp == 32 || pictureBpp == 24) &&
                     msk.bitsPerPixel() == 1 && pic.width() == msk.width() &&
                     pic.height() == msk.height() && m_bitmap != &pic && m_bitmap != &msk;
  if (!fused) {
    StretchBlt(x, y, width, height, mask, sx, sy, sw, sh, SRCAND);
    return StretchBlt(x, y, width, height, picture, sx, sy, sw, sh, SRCPAINT);
  }
  BlitMap map;
  if (!mapBlit(*m_bitmap, drawableArea(), pic, x, y, width, height, sx, sy, sw, sh, map))
    return TRUE;
  const auto maskColors = monoColors(msk, m_textColor, m_bkColor);
  if (pictureBpp == 32) {
    maskedRows<32>(*m_bitmap, pic, msk, map, maskColors.data());
  } else {
    maskedRows<24>(*m_bitmap, pic, msk, map, maskColors.data());
  }
  return TRUE;
}
