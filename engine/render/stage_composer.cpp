#include "engine/render/stage_composer.h"

#include <algorithm>
#include <cstdint>

#include "engine/cast/memberdata.h"
#include "engine/render/back_draw.h"
#include "engine/render/cell_geometry.h"
#include "engine/render/tavengine.h"
#include "engine/render/track_cells.h"
#include "engine/score/framedata.h"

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
  fillAround(target, request.originX, request.originY, stageWidth, stageHeight, cover,
             COLORREF(settings->backColor));
  if (drawsBackground) {
    engine.BackDraw(target, background.member - 1, stage, zoom, settings->backMode);
  }

  for (int track = kFirstCellTrack; track <= kLastCellTrack; ++track) {
    const itemdata cell = visibleCell(score, track, request.frame);
    if (!drawableMember(cell.member)) continue;
    // Zoomed centre and size; cellRect's halving then gives (w * z) / 200.
    const CRect rect = cellRect(std::int64_t(zoomed(cell.x, zoom)) + request.originX,
                                std::int64_t(zoomed(cell.y, zoom)) + request.originY,
                                zoomed(cell.width, zoom), zoomed(cell.height, zoom), cell.flip);
    drawTrackCell(engine, target, cell, rect, track, request.frame);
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
