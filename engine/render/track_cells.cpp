/*
 * Works out what each track shows at a frame and draws it. visibleCell resolves group cells to the
 * member and size of their group entry, and cellRect turns the centre and size into a possibly
 * mirrored rectangle. plainCovers finds the pixels a plain drawing is sure to overwrite, caching
 * each mask's opaque bands in a MaskBands for the frame. drawTrackCell then draws a cell plainly
 * or at the current step of its effect run.
 */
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
  // The odd pixel goes right and down. Width 5 at x 10 gives left 8 and right 13.
  CRect rect(LONG(x - width / 2), LONG(y - height / 2), LONG(x + width - width / 2),
             LONG(y + height - height / 2));
  if (flip == 1 || flip == 3) std::swap(rect.left, rect.right);
  if (flip == 2 || flip == 3) std::swap(rect.top, rect.bottom);
  return rect;
}

namespace {

// Target pixels [first, last) along one axis that sample source pixels
// [a, b) when `size` source pixels are stretched to the signed extent from
// origin: pixel i in drawing order samples i * size / |extent|.
std::pair<std::int64_t, std::int64_t> drawnFrom(std::int64_t origin, std::int64_t extent,
                                                std::int64_t size, int a, int b) {
  const std::int64_t drawn = extent < 0 ? -extent : extent;
  // The first target pixel sampling source pixel j is ceil(j * drawn / size). With size 10 and
  // extent 20, source pixels [2, 5) map to [origin + 4, origin + 10). With extent -20 they map to
  // [origin - 10, origin - 4), mirrored about the edge origin names.
  auto firstSampling = [&](std::int64_t j) { return (j * drawn + size - 1) / size; };
  const std::int64_t ia = firstSampling(a), ib = firstSampling(b);
  if (extent > 0) return {origin + ia, origin + ib};
  return {origin - ib, origin - ia};
}

}  // namespace

const OpaqueBands& MaskBands::of(const Bitmap& mask) {
  // Masks are matched by address, so the same mask object is worked out once per MaskBands.
  for (const auto& [known, bands] : m_known) {
    if (known == &mask) return bands;
  }
  m_known.emplace_back(&mask, opaqueBands(mask));
  return m_known.back().second;
}

std::vector<CRect> plainCovers(const CTavEngine& engine, const itemdata& cell, const CRect& rect,
                               const Bitmap* target, MaskBands& masks) {
  if (!engine.cast || !drawableMember(cell.member)) return {};
  const HBITMAP picture = engine.cast->GetMember(cell.member - 1);
  int width = 0, height = 0;
  if (!picture || !signedExtents(rect, width, height) || width == 0 || height == 0) return {};
  const CRect whole(std::min(rect.left, rect.right), std::min(rect.top, rect.bottom),
                    std::max(rect.left, rect.right), std::max(rect.top, rect.bottom));
  const HBITMAP mask = engine.cast->GetMemMask(cell.member - 1);
  // An unmasked member overwrites its whole rectangle, whichever way it is mirrored.
  if (!mask) return {whole};
  // Where the mask is opaque a masked drawing into a 32-bit target keeps
  // nothing of the target: the mask's colour there is black, all bits 0.
  if (!target || target->bitsPerPixel() != 32 || !mask->isMask() ||
      pictureSize(mask) != pictureSize(picture)) {
    return {};
  }
  const OpaqueBands& bands = masks.of(*mask);
  std::vector<CRect> covers;
  if (bands.rowFirst < bands.rowLast) {
    const auto [top, bottom] =
        drawnFrom(rect.top, height, mask->height(), bands.rowFirst, bands.rowLast);
    // The opaque rows give a cover spanning the full width, and the opaque columns give one
    // spanning the full height.
    if (top < bottom) covers.emplace_back(whole.left, LONG(top), whole.right, LONG(bottom));
  }
  if (bands.columnFirst < bands.columnLast) {
    const auto [left, right] =
        drawnFrom(rect.left, width, mask->width(), bands.columnFirst, bands.columnLast);
    if (left < right) covers.emplace_back(LONG(left), whole.top, LONG(right), whole.bottom);
  }
  return covers;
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
  // Effect type 1 counts up from the run's first frame, and any other type counts down from its
  // end. With begin 10, end 20 and frame 13, type 1 gives step 3 of 10; the other types give step
  // 7.
  int step = score.IsEffectType(track, frame) == 1 ? frame - begin : end - frame;
  // Clamped to 0 to steps; a run of zero length always gives step 0.
  step = steps == 0 ? 0 : std::max(0, std::min(step, steps));
  const itemdata first = score.Get(track, begin);
  // Flags above the low byte on the run's first cell mark a transition; they are copied onto the
  // cell, which is drawn toward the run's end cell.
  if ((first.flags & ~0xFF) != 0) {
    cell.flags = first.flags;
    engine.ItemDraw3(dc, cell, score.Get(track, end), rect, step, steps);
  } else if (step >= 1) {
    engine.ItemDraw2(dc, cell, rect, step, steps);
  }
}
