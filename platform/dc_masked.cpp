#include "platform/dc.h"
#include "platform/dc_blit_map.h"
#include "platform/dc_blit_rows.h"

// Drawing a picture through its mask in one pass: the sprite path of every
// stage frame.

namespace {

using pixels::Value;

// dest = (dest AND mask) OR picture; 32-bit picture and target, 1-bit mask
// whose bits select the mask colours.
void maskedRows(Bitmap& dest, const Bitmap& picture, const Bitmap& mask, const BlitMap& map,
                const Value maskColors[2]) {
  const int* columns = map.columns.sources;
  const int n = map.columns.count();
  const bool expand = blitrows::worthExpanding(map);
  std::uint32_t* expanded = blitrows::expansionBuffer(mask.width());
  int expandedRow = -1;
  for (int y = map.rows.first; y < map.rows.last; ++y) {
    const int sy = map.rows.source(y);
    const auto* __restrict p = reinterpret_cast<const std::uint32_t*>(picture.row(sy));
    auto* __restrict d = reinterpret_cast<std::uint32_t*>(dest.row(y)) + map.columns.first;
    if (!expand) {
      const BYTE* m = mask.row(sy);
      for (int i = 0; i < n; ++i) {
        const int c = columns[i];
        d[i] = (d[i] & maskColors[pixels::read<1>(m, c)]) | p[c];
      }
      continue;
    }
    // Enlarged rows repeat a source row: its mask is expanded once.
    if (sy != expandedRow) {
      blitrows::expandRow<1>(mask.row(sy), map.minColumn, map.maxColumn, maskColors, expanded);
      expandedRow = sy;
    }
    const std::uint32_t* __restrict m = expanded;
    for (int i = 0; i < n; ++i) {
      const int c = columns[i];
      d[i] = (d[i] & m[c]) | p[c];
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
  const bool fused = m_bitmap->bitsPerPixel() == 32 && pic.bitsPerPixel() == 32 &&
                     msk.bitsPerPixel() == 1 && pic.width() == msk.width() &&
                     pic.height() == msk.height() && m_bitmap != &pic && m_bitmap != &msk;
  if (!fused) {
    StretchBlt(x, y, width, height, mask, sx, sy, sw, sh, SRCAND);
    return StretchBlt(x, y, width, height, picture, sx, sy, sw, sh, SRCPAINT);
  }
  BlitMap map;
  if (!mapBlit(*m_bitmap, pic, x, y, width, height, sx, sy, sw, sh, map)) return TRUE;
  const Value maskColors[2] = {pixels::rgbFromColor(m_textColor), pixels::rgbFromColor(m_bkColor)};
  maskedRows(*m_bitmap, pic, msk, map, maskColors);
  return TRUE;
}
