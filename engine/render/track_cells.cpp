#include "engine/render/track_cells.h"

#include <algorithm>
#include <cstdint>

#include "engine/cast/memberdata.h"
#include "engine/render/cell_geometry.h"
#include "engine/render/tavengine.h"
#include "engine/score/framedata.h"

itemdata visibleCell(const framedata& score, int track, int frame) {
  itemdata cell = score.Get(track, frame);
  if (cell.group != 0) {
    cell.member = score.GetGroup(cell.group, track, frame);
    const CPoint size = score.GetGroupRect(cell.group, track, frame);
    // Wide enough that stored values cannot overflow; the result wraps like
    // the 32-bit field it lands in.
    cell.width = std::int32_t(std::int64_t(cell.width) * size.x / 1000);
    cell.height = std::int32_t(std::int64_t(cell.height) * size.y / 1000);
  }
  return cell;
}

CRect cellRect(std::int64_t x, std::int64_t y, std::int64_t width, std::int64_t height, int flip) {
  CRect rect(LONG(x - width / 2), LONG(y - height / 2), LONG(x + width - width / 2),
             LONG(y + height - height / 2));
  if (flip == 1 || flip == 3) std::swap(rect.left, rect.right);
  if (flip == 2 || flip == 3) std::swap(rect.top, rect.bottom);
  return rect;
}

CRect plainCover(const CTavEngine& engine, const itemdata& cell, const CRect& rect) {
  if (!engine.cast || !drawableMember(cell.member)) return CRect();
  const HBITMAP picture = engine.cast->GetMember(cell.member - 1);
  int width = 0, height = 0;
  if (!picture || engine.cast->GetMemMask(cell.member - 1) || !signedExtents(rect, width, height) ||
      width == 0 || height == 0) {
    return CRect();
  }
  return CRect(std::min(rect.left, rect.right), std::min(rect.top, rect.bottom),
               std::max(rect.left, rect.right), std::max(rect.top, rect.bottom));
}

void drawTrackCell(CTavEngine& engine, CDC* dc, itemdata cell, CRect rect, int track, int frame) {
  const framedata& score = *engine.score;
  if (!score.IsEffect(track, frame)) {
    engine.ItemDraw2(dc, cell, rect, 1, 1);
    return;
  }
  const int begin = score.GetBeginAnime(track, frame);
  const int end = score.GetEndAnime(track, frame);
  const int steps = end - begin;
  int step = score.IsEffectType(track, frame) == 1 ? frame - begin : end - frame;
  step = steps == 0 ? 0 : std::max(0, std::min(step, steps));
  const itemdata first = score.Get(track, begin);
  if ((first.flags & ~0xFF) != 0) {
    cell.flags = first.flags;
    engine.ItemDraw3(dc, cell, score.Get(track, end), rect, step, steps);
  } else if (step >= 1) {
    engine.ItemDraw2(dc, cell, rect, step, steps);
  }
}
