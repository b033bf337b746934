// Drawing one member into a target: plainly (ItemDraw), at a step of a simple
// effect (ItemDraw2), or at a step of a transition to another member
// (ItemDraw3).

#include <cstdlib>
#include <cstring>

#include "engine/cast/memberdata.h"
#include "engine/render/cell_effect_codes.h"
#include "engine/render/cell_geometry.h"
#include "engine/render/draw_scopes.h"
#include "engine/render/member_draw.h"
#include "engine/render/scratch_pictures.h"
#include "engine/render/tavengine.h"
#include "engine/score/itemdata.h"

namespace {

int slotOfMember(int member) {
  return member >= 1 && member <= memberdata::kSlots ? member - 1 : -1;
}

// One stretch of a whole source picture; if the call fails, the rows are
// stretched one by one instead. Rows that fall outside the target picture are
// not tried, since they would be clipped anyway.
void stretchWithRowFallback(CDC* dc, int x, int y, int w, int h, CDC* source, CSize size,
                            DWORD rop) {
  if (dc->StretchBlt(x, y, w, h, source, 0, 0, size.cx, size.cy, rop)) return;
  const HBITMAP target = dc->GetCurrentBitmap();
  if (h < 1 || !target) return;
  const std::int64_t rowStep = std::int64_t(size.cy) * 100 / h;
  const std::int64_t first = std::max<std::int64_t>(0, -std::int64_t(y));
  const std::int64_t last = std::min<std::int64_t>(h, std::int64_t(target->height()) - y);
  for (std::int64_t i = first; i < last; ++i) {
    dc->StretchBlt(x, int(y + i), w, 1, source, 0, int(rowStep * i / 100), size.cx, 1, rop);
  }
}

// True when the rectangle (x, y, w, h) with signed extents lies wholly inside
// the picture selected into dc.
bool insidePicture(CDC* dc, int x, int y, int w, int h) {
  const HBITMAP picture = dc->GetCurrentBitmap();
  if (!picture) return false;
  const std::int64_t left = w < 0 ? std::int64_t(x) + w : x;
  const std::int64_t top = h < 0 ? std::int64_t(y) + h : y;
  return left >= 0 && top >= 0 && left + std::abs(std::int64_t(w)) <= picture->width() &&
         top + std::abs(std::int64_t(h)) <= picture->height();
}

// The target's pixels under a cell rectangle, in the cell's orientation (a
// mirrored rectangle reads them mirrored). Pixels the target does not have
// are 0, as in a fresh picture.
void captureBackground(CDC* into, CDC* dc, int x, int y, int w, int h) {
  if (!insidePicture(dc, x, y, w, h)) clearPicture(into->GetCurrentBitmap());
  into->StretchBlt(0, 0, std::abs(w), std::abs(h), dc, x, y, w, h, SRCCOPY);
}

BITMAP bitmapOf(HBITMAP picture) {
  BITMAP bm;
  GetObject(picture, &bm);
  return bm;
}

}  // namespace

void drawMemberPlainly(CDC* dc, const MemberLook& member, CRect rect) {
  const HBITMAP picture = member.picture;
  int w = 0, h = 0;
  if (!dc || !picture || !signedExtents(rect, w, h)) return;
  const HBITMAP mask = member.mask;
  MemoryContext pictureDc(dc, picture);
  PaletteScope palette(dc, member.palette);
  dc->SetStretchBltMode(COLORONCOLOR);
  if (!mask) {
    stretchWithRowFallback(dc, rect.left, rect.top, w, h, pictureDc.dc(), pictureSize(picture),
                           SRCCOPY);
    return;
  }
  MemoryContext maskDc(dc, mask);
  MaskColours colours(dc, MaskColours::kBlack, MaskColours::kWhite);
  const CSize size = pictureSize(picture);
  // Mask and picture in one pass where they have one size.
  if (pictureSize(mask) == size && dc->MaskedStretchBlt(rect.left, rect.top, w, h, pictureDc.dc(),
                                                        maskDc.dc(), 0, 0, size.cx, size.cy)) {
    return;
  }
  stretchWithRowFallback(dc, rect.left, rect.top, w, h, maskDc.dc(), pictureSize(mask), SRCAND);
  stretchWithRowFallback(dc, rect.left, rect.top, w, h, pictureDc.dc(), size, SRCPAINT);
}

void CTavEngine::ItemDraw(CDC* dc, int slot, CRect rect) {
  if (!dc || !cast) return;
  const HBITMAP picture = cast->GetMember(slot);
  if (!picture) return;
  drawMemberPlainly(dc, {picture, cast->GetMemMask(slot), cast->GetMempal(slot)}, rect);
}

void CTavEngine::ItemDraw2(CDC* dc, itemdata cell, CRect rect, int s, int n) {
  if (s == 0) return;
  const int slot = slotOfMember(cell.member);
  const int code = itemDraw2Code(cell.flags);
  // Step n, no effect and a number without a table entry: the plain picture.
  if (s == n || code < 0) {
    ItemDraw(dc, slot, rect);
    return;
  }
  if (!dc || !cast) return;
  const HBITMAP picture = cast->GetMember(slot);
  int w = 0, h = 0;
  if (!picture || !signedExtents(rect, w, h)) return;
  const int width = std::abs(w), height = std::abs(h);
  const HBITMAP cellPicture = scratchPicture(ScratchPicture::kFirst, width, height);
  const HBITMAP background = scratchPicture(ScratchPicture::kSecond, width, height);
  if (!cellPicture || !background) return;
  const HBITMAP mask = cast->GetMemMask(slot);
  const HPALETTE palette = cast->GetMempal(slot);
  PaletteScope targetPalette(dc, palette);
  dc->SetStretchBltMode(COLORONCOLOR);
  {
    MemoryContext backgroundDc(dc, background);
    PaletteScope capturePalette(backgroundDc.dc(), palette);
    captureBackground(backgroundDc.dc(), dc, rect.left, rect.top, w, h);
  }
  MemoryContext cellDc(dc, cellPicture);
  {
    MemoryContext pictureDc(dc, picture);
    stretchWithRowFallback(cellDc.dc(), 0, 0, width, height, pictureDc.dc(), pictureSize(picture),
                           SRCCOPY);
  }
  DrawEffect(bitmapOf(cellPicture), bitmapOf(background), code, s, n);

  // The copy back mirrors again, so the captured background returns as it was.
  if (!mask) {
    dc->StretchBlt(rect.left, rect.top, w, h, cellDc.dc(), 0, 0, width, height, SRCCOPY);
    return;
  }
  MemoryContext maskDc(dc, mask);
  {
    // The mask read inverted: white under the visible pixels, so AND clears
    // the transparent ones. The cast's mask itself is never changed.
    MaskColours inverted(cellDc.dc(), MaskColours::kWhite, MaskColours::kBlack);
    stretchWithRowFallback(cellDc.dc(), 0, 0, width, height, maskDc.dc(), pictureSize(mask),
                           SRCAND);
  }
  MaskColours colours(dc, MaskColours::kBlack, MaskColours::kWhite);
  stretchWithRowFallback(dc, rect.left, rect.top, w, h, maskDc.dc(), pictureSize(mask), SRCAND);
  dc->StretchBlt(rect.left, rect.top, w, h, cellDc.dc(), 0, 0, width, height, SRCPAINT);
}

void CTavEngine::ItemDraw3(CDC* dc, itemdata a, itemdata b, CRect rect, int s, int n) {
  const int code = itemDraw3Code(a.flags);
  if (code == kHalfTransparencyCode) {
    a.flags = 4;  // an even blend with the background for the whole run
    ItemDraw2(dc, a, rect, 1, 2);
    return;
  }
  if (s == 0 && code != kNoTableEntry) {
    ItemDraw2(dc, b, rect, 1, 1);
    return;
  }
  // Step n, and a cell without an effect the dispatch knows: A's member plainly.
  if (s == n || code < 0) {
    ItemDraw2(dc, a, rect, 1, 1);
    return;
  }
  int w = 0, h = 0;
  if (!dc || !signedExtents(rect, w, h)) return;
  const int width = std::abs(w), height = std::abs(h);
  const HBITMAP first = scratchPicture(ScratchPicture::kFirst, width, height);
  const HBITMAP second = scratchPicture(ScratchPicture::kSecond, width, height);
  if (!first || !second) return;
  MemoryContext firstDc(dc, first);
  MemoryContext secondDc(dc, second);
  captureBackground(firstDc.dc(), dc, rect.left, rect.top, w, h);
  std::memcpy(second->bits(), first->bits(), first->imageSize());
  const CRect whole(0, 0, width, height);
  ItemDraw(firstDc.dc(), slotOfMember(a.member), whole);
  ItemDraw(secondDc.dc(), slotOfMember(b.member), whole);
  dc->SetStretchBltMode(COLORONCOLOR);
  DrawEffect(bitmapOf(first), bitmapOf(second), code, s, n);
  // The whole rectangle is replaced: the captured background lies inside.
  dc->StretchBlt(rect.left, rect.top, w, h, firstDc.dc(), 0, 0, width, height, SRCCOPY);
}
