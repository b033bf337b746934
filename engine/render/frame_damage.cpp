#include "engine/render/frame_damage.h"

#include <algorithm>

#include "engine/render/cell_effect_codes.h"
#include "engine/render/tavengine.h"
#include "engine/score/framedata.h"

namespace {

// Beyond this many separate rectangles one box around them all is cheaper.
constexpr std::size_t kMostRectangles = 8;

CellLook cellLook(const framedata& score, int track, int frame) {
  const itemdata cell = visibleCell(score, track, frame);
  CellLook look;
  if (!drawableMember(cell.member)) return look;
  look.member = cell.member;
  look.x = cell.x;
  look.y = cell.y;
  look.width = cell.width;
  look.height = cell.height;
  look.flip = cell.flip;
  // Outside an effect run the flags (link kind) change nothing drawn.
  if (!score.IsEffect(track, frame)) return look;
  look.flags = cell.flags;
  // The step as the cell drawing works it out.
  const int begin = score.GetBeginAnime(track, frame);
  const int end = score.GetEndAnime(track, frame);
  look.effect = true;
  look.steps = end - begin;
  const int step = score.IsEffectType(track, frame) == 1 ? frame - begin : end - frame;
  look.step = look.steps == 0 ? 0 : std::max(0, std::min(step, look.steps));
  look.firstFlags = score.Get(track, begin).flags;
  look.endMember = score.Get(track, end).member;
  const bool transition = (look.firstFlags & ~0xFF) != 0;
  const int code = transition ? itemDraw3Code(look.firstFlags) : itemDraw2Code(look.flags);
  look.random = code == kDissolveCode;
  if (transition && code == kHalfTransparencyCode) {
    // The same even blend at every step of the run.
    look.step = look.steps = look.endMember = 0;
  }
  return look;
}

// The stage pixels a cell's drawing may touch, however it is mirrored.
CRect cellArea(const CellLook& look, CSize stage) {
  if (look.member == 0) return CRect();
  const CRect rect = cellRect(look.x, look.y, look.width, look.height, look.flip);
  CRect area(std::max<LONG>(0, std::min(rect.left, rect.right)),
             std::max<LONG>(0, std::min(rect.top, rect.bottom)),
             std::min<LONG>(stage.cx, std::max(rect.left, rect.right)),
             std::min<LONG>(stage.cy, std::max(rect.top, rect.bottom)));
  if (area.left >= area.right || area.top >= area.bottom) return CRect();
  return area;
}

bool overlap(const CRect& a, const CRect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

CRect box(const CRect& a, const CRect& b) {
  return CRect(std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
               std::max(a.bottom, b.bottom));
}

// Adds rect, joining it with every rectangle it overlaps into their box.
void addArea(std::vector<CRect>& areas, CRect rect) {
  if (rect.IsRectEmpty()) return;
  for (bool joined = true; joined;) {
    joined = false;
    for (auto it = areas.begin(); it != areas.end(); ++it) {
      if (!overlap(*it, rect)) continue;
      rect = box(*it, rect);
      areas.erase(it);
      joined = true;
      break;
    }
  }
  areas.push_back(rect);
}

// True when the area reaches into the changed areas without lying inside one
// of them (they never overlap each other).
bool partlyChanged(const CRect& area, const std::vector<CRect>& changed) {
  if (area.IsRectEmpty()) return false;
  for (const CRect& c : changed) {
    if (!overlap(c, area)) continue;
    return area.left < c.left || area.top < c.top || area.right > c.right || area.bottom > c.bottom;
  }
  return false;
}

}  // namespace

FrameLook frameLook(const CTavEngine& engine, int frame) {
  FrameLook look;
  if (!engine.score) return look;
  const framedata& score = *engine.score;
  const int background = score.BGGet(frame).member;
  look.background = drawableMember(background) ? background : 0;
  for (int track = kFirstCellTrack; track <= kLastCellTrack; ++track)
    look.cells[std::size_t(track - kFirstCellTrack)] = cellLook(score, track, frame);
  return look;
}

std::vector<CRect> frameDamage(const FrameLook& shown, const FrameLook& next, CSize stage) {
  const CRect whole(0, 0, std::max<LONG>(0, stage.cx), std::max<LONG>(0, stage.cy));
  std::vector<CRect> areas;
  if (shown.background != next.background) {
    addArea(areas, whole);
    return areas;
  }
  for (std::size_t i = 0; i < next.cells.size(); ++i) {
    const CellLook& before = shown.cells[i];
    const CellLook& after = next.cells[i];
    if (before == after && !after.random) continue;
    addArea(areas, cellArea(before, stage));
    addArea(areas, cellArea(after, stage));
  }
  // An effect cell reaching into a changed area reads all of its pixels, and
  // may carry changes from any of them to any other.
  for (bool grown = !areas.empty(); grown;) {
    grown = false;
    if (areas.size() > kMostRectangles) {
      CRect all = areas.front();
      for (const CRect& area : areas) all = box(all, area);
      areas.assign(1, all);
    }
    for (const CellLook& cell : next.cells) {
      const CRect area = cellArea(cell, stage);
      if (cell.effect && partlyChanged(area, areas)) {
        addArea(areas, area);
        grown = true;
      }
    }
  }
  return areas;
}
