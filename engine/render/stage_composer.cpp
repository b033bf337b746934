#include "engine/render/stage_composer.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "engine/cast/memberdata.h"
#include "engine/render/back_draw.h"
#include "engine/render/cell_geometry.h"
#include "engine/render/member_draw.h"
#include "engine/render/tavengine.h"
#include "engine/render/track_cells.h"
#include "engine/render/wide_copies.h"
#include "engine/score/framedata.h"
#include "platform/region.h"

namespace {

// value * zoom / 100 in 64 bits, so stored values cannot overflow.
int zoomed(int value, int zoom) { return int(std::int64_t(value) * zoom / 100); }

// The back colour over the stage (x, y, width, height) except the cover,
// which lies inside it and is about to be overwritten: the bands above and
// below it, then those to its sides.
void fillAround(CDC* target, int x, int y, int width, int height, const CRect& cover,
                COLORREF color) {
  if (cover.IsRectEmpty()) {
    target->FillSolidRect(x, y, width, height, color);
    return;
  }
  const std::int64_t right = std::int64_t(x) + width, bottom = std::int64_t(y) + height;
  target->FillSolidRect(x, y, width, int(cover.top - std::int64_t(y)), color);
  target->FillSolidRect(x, cover.bottom, width, int(bottom - cover.bottom), color);
  target->FillSolidRect(x, cover.top, int(cover.left - std::int64_t(x)), cover.Height(), color);
  target->FillSolidRect(cover.right, cover.top, int(right - cover.right), cover.Height(), color);
  // The whole fill would have left its colour as the background colour.
  target->SetBkColor(color);
}

// A cell with its rectangle in the target.
struct PlacedCell {
  itemdata cell;
  CRect rect;
  int track;
};

// The pixels of a cell rectangle, whichever way it is mirrored.
Region regionOf(const CRect& rect) {
  return Region({RECT{std::min(rect.left, rect.right), std::min(rect.top, rect.bottom),
                      std::max(rect.left, rect.right), std::max(rect.top, rect.bottom)}});
}

RECT intersection(const RECT& a, const RECT& b) {
  return RECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
              std::min(a.bottom, b.bottom)};
}

// Runs draw once for each rectangle of the region, with the target clipped to
// it (within any clip the target already had). With an empty region it runs
// once under an empty clip, so the context's colours and modes end as a whole
// drawing leaves them.
template <class Draw>
void drawWithin(CDC* target, const Region& region, Draw&& draw) {
  const std::optional<RECT> outer =
      target->GetClipRect() ? std::optional<RECT>(*target->GetClipRect()) : std::nullopt;
  auto clipTo = [&](RECT clip) {
    if (outer) clip = intersection(clip, *outer);
    target->SetClipRect(&clip);
    draw();
  };
  if (region.empty()) clipTo(RECT{0, 0, 0, 0});
  for (const RECT& rect : region.rects()) clipTo(rect);
  target->SetClipRect(outer ? &*outer : nullptr);
}

// Pixels of the target inside the region.
std::int64_t pixelsWithin(const Region& region, const Bitmap& picture) {
  std::int64_t count = 0;
  for (const RECT& r : region.rects()) {
    const std::int64_t w =
        std::int64_t(std::min<LONG>(r.right, picture.width())) - std::max<LONG>(r.left, 0);
    const std::int64_t h =
        std::int64_t(std::min<LONG>(r.bottom, picture.height())) - std::max<LONG>(r.top, 0);
    if (w > 0 && h > 0) count += w * h;
  }
  return count;
}

// How each plain cell's member is drawn: a 24-bit member drawn into a 32-bit
// target over at least twice as many pixels as it has is drawn from a 32-bit
// copy; below that, making the copy and copying from it costs more than
// converting the rows the pieces read.
std::vector<MemberLook> plainLooks(const CTavEngine& engine, const Bitmap* target,
                                   const std::vector<PlacedCell>& cells,
                                   const std::vector<Region>& seen, WideCopies& copies) {
  std::vector<MemberLook> looks;
  std::vector<std::int64_t> drawn(seen.size());
  for (std::size_t i = 0; i < seen.size(); ++i) {
    const int slot = cells[i].cell.member - 1;
    looks.push_back({engine.cast->GetMember(slot), engine.cast->GetMemMask(slot),
                     engine.cast->GetMempal(slot)});
    if (target) drawn[i] = pixelsWithin(seen[i], *target);
  }
  if (!target || target->bitsPerPixel() != 32) return looks;
  for (std::size_t i = 0; i < looks.size(); ++i) {
    const HBITMAP picture = looks[i].picture;
    if (!picture || picture->bitsPerPixel() != 24) continue;
    std::int64_t total = 0;
    for (std::size_t k = 0; k < looks.size(); ++k)
      total += looks[k].picture == picture ? drawn[k] : 0;
    if (total >= 2 * std::int64_t(picture->width()) * picture->height()) {
      if (const HBITMAP copy = copies.copyOf(picture)) looks[i].picture = copy;
    }
  }
  return looks;
}

}  // namespace

void composeStageFrame(CTavEngine& engine, CDC* target, const StageFrame& request) {
  const ProjectSettings* settings = request.settings ? request.settings : engine.settings.get();
  if (!target || !settings || !engine.score) return;
  const framedata& score = *engine.score;
  const int zoom = request.zoomPercent;
  const int stageWidth = zoomed(settings->width, zoom);
  const int stageHeight = zoomed(settings->height, zoom);
  const CRect stage(request.originX, request.originY, stageWidth, stageHeight);
  const itemdata background = score.BGGet(request.frame);
  const bool drawsBackground = drawableMember(background.member) && engine.cast;
  const HBITMAP backPicture =
      drawsBackground ? engine.cast->GetMember(background.member - 1) : nullptr;
  const CRect cover =
      backPicture ? backgroundCover(pictureSize(backPicture), stage, zoom, settings->backMode)
                  : CRect();
  std::vector<PlacedCell> cells;
  for (int track = kFirstCellTrack; track <= kLastCellTrack; ++track) {
    const itemdata cell = visibleCell(score, track, request.frame);
    if (!drawableMember(cell.member)) continue;
    // Zoomed centre and size; cellRect's halving then gives (w * z) / 200.
    const CRect rect = cellRect(std::int64_t(zoomed(cell.x, zoom)) + request.originX,
                                std::int64_t(zoomed(cell.y, zoom)) + request.originY,
                                zoomed(cell.width, zoom), zoomed(cell.height, zoom), cell.flip);
    cells.push_back({cell, rect, track});
  }

  // A plain cell without a mask reads nothing of the target and sets each
  // pixel of its rectangle by itself, and so does a masked one where its mask
  // is opaque. Up to the first cell with an effect run, every layer is
  // therefore drawn only where no such cover of a plain cell above it lies:
  // the pixels come out the same, and the covered ones are written once.
  const auto firstEffect = std::find_if(cells.begin(), cells.end(), [&](const PlacedCell& c) {
    return score.IsEffect(c.track, request.frame) != 0;
  });
  const std::size_t plainCells = std::size_t(firstEffect - cells.begin());
  const HBITMAP picture = target->GetCurrentBitmap();
  std::vector<RECT> covers;
  std::vector<std::size_t> coverOwners;
  MaskBands masks;
  for (std::size_t i = 0; i < plainCells; ++i) {
    for (const CRect& cover : plainCovers(engine, cells[i].cell, cells[i].rect, picture, masks)) {
      covers.push_back(cover);
      coverOwners.push_back(i);
    }
  }
  std::vector<Region> seen(plainCells);
  for (std::size_t i = 0; i < plainCells; ++i) {
    Region own = regionOf(cells[i].rect);
    // Only the few covers above that reach into the cell take part.
    const RECT box = own.bounds();
    std::vector<RECT> above;
    for (std::size_t k = 0; k < covers.size(); ++k) {
      if (coverOwners[k] <= i) continue;
      const RECT cut = intersection(covers[k], box);
      if (cut.left < cut.right && cut.top < cut.bottom) above.push_back(cut);
    }
    if (above.empty()) {
      seen[i] = std::move(own);
    } else {
      Region hidden(std::move(above));
      CombineRgn(&seen[i], &own, &hidden, RGN_DIFF);
    }
  }
  Region ground({RECT{0, 0, picture ? picture->width() : 0, picture ? picture->height() : 0}});
  Region hidden(std::move(covers));
  CombineRgn(&ground, &ground, &hidden, RGN_DIFF);

  drawWithin(target, ground, [&] {
    fillAround(target, request.originX, request.originY, stageWidth, stageHeight, cover,
               COLORREF(settings->backColor));
    if (drawsBackground) {
      engine.BackDraw(target, background.member - 1, stage, zoom, settings->backMode);
    }
  });
  // A plain cell is its member drawn plainly (see drawTrackCell).
  WideCopies copies;
  const std::vector<MemberLook> looks = engine.cast
                                            ? plainLooks(engine, picture, cells, seen, copies)
                                            : std::vector<MemberLook>(plainCells);
  for (std::size_t i = 0; i < plainCells; ++i) {
    drawWithin(target, seen[i], [&] { drawMemberPlainly(target, looks[i], cells[i].rect); });
  }
  for (auto c = firstEffect; c != cells.end(); ++c) {
    drawTrackCell(engine, target, c->cell, c->rect, c->track, request.frame);
  }
}

std::vector<int> membersOfFrame(const CTavEngine& engine, int frame) {
  std::vector<int> slots;
  if (!engine.score) return slots;
  const framedata& score = *engine.score;
  auto add = [&](int member) {
    if (drawableMember(member)) slots.push_back(member - 1);
  };
  add(score.BGGet(frame).member);
  for (int track = kFirstCellTrack; track <= kLastCellTrack; ++track) {
    const itemdata cell = visibleCell(score, track, frame);
    if (!drawableMember(cell.member)) continue;
    add(cell.member);
    if (score.IsEffect(track, frame)) add(score.Get(track, score.GetEndAnime(track, frame)).member);
  }
  std::sort(slots.begin(), slots.end());
  slots.erase(std::unique(slots.begin(), slots.end()), slots.end());
  return slots;
}
