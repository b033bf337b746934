#include "engine/render/stage_composer.h"

#include <algorithm>
#include <cstdint>

#include "engine/render/tavengine.h"
#include "engine/render/track_cells.h"
#include "engine/score/framedata.h"

namespace {

// value * zoom / 100 in 64 bits, so stored values cannot overflow.
int zoomed(int value, int zoom) { return int(std::int64_t(value) * zoom / 100); }

}  // namespace

void composeStageFrame(CTavEngine& engine, CDC* target, const StageFrame& request) {
  const ProjectSettings* settings = request.settings ? request.settings : engine.settings.get();
  if (!target || !settings || !engine.score) return;
  const framedata& score = *engine.score;
  const int zoom = request.zoomPercent;
  const int stageWidth = zoomed(settings->width, zoom);
  const int stageHeight = zoomed(settings->height, zoom);
  target->FillSolidRect(request.originX, request.originY, stageWidth, stageHeight,
                        COLORREF(settings->backColor));

  const itemdata background = score.BGGet(request.frame);
  if (drawableMember(background.member)) {
    engine.BackDraw(target, background.member - 1,
                    CRect(request.originX, request.originY, stageWidth, stageHeight), zoom,
                    settings->backMode);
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
