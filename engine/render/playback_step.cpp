/*
 * Steps score playback by one frame. A frame's label record may list jump targets, one of which is
 * drawn at random, and may name a sound slot to start. The result then wraps to frame 0 past the
 * project length or the used frames. Draws come from the engine's clock-seeded generator or from a
 * closure over a mixed seed. Hit tests scan the cell tracks for boxes under a stage point. For
 * member jumps, they map the point into the member's pixels and resolve its label to a frame.
 */
#include "engine/render/playback_step.h"

#include <chrono>
#include <cstdint>
#include <vector>

#include "engine/cast/memberdata.h"
#include "engine/codec/project_settings.h"
#include "engine/render/engine_random.h"
#include "engine/render/tavengine.h"
#include "engine/render/track_cells.h"
#include "engine/score/framedata.h"
#include "engine/score/labeldata.h"

// Each call reseeds the engine's shared generator, which changes every later engineRandom draw.
int clockSeededRandom() {
  using namespace std::chrono;
  const auto ms = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
  seedEngineRandom(std::uint32_t(ms));
  return engineRandom();
}

PlaybackRandom seededPlaybackRandom(std::uint32_t seed) {
  // The generator's first draws barely differ for neighbouring seeds; mixing
  // the bits first makes seeds 1, 2, 3 take different jumps.
  std::uint32_t state = seed;
  state = (state ^ (state >> 16)) * 0x7FEB352Du;
  state = (state ^ (state >> 15)) * 0x846CA68Bu;
  state ^= state >> 16;
  // The closure keeps its own copy of the state, apart from the engine's shared generator.
  return [state]() mutable { return nextEngineRandom(state); };
}

int nextFrameByLabel(CTavEngine& engine, int frame, const PlaybackRandom& random,
                     const PlaybackSoundStart& startSound) {
  const labeldata record = engine.score->LabelGet(frame);
  int next = frame + 1;
  int targets = 0;
  while (targets < labeldata::kJumps && record.jump[targets] != -1) ++targets;
  if (targets > 0) {
    // Draws are never negative, but a custom source might be.
    int draw = random() % targets;
    // For example, a draw of -7 with 3 targets gives -1, which becomes 2.
    if (draw < 0) draw += targets;
    next = record.jump[draw];
  }
  const int slot = record.sound - 1;
  // Sound numbers are one-based. Both 0 and -1 mean no sound, and numbers past kSounds are
  // ignored.
  if (record.sound != -1 && record.sound != 0 && slot >= 0 && slot < memberdata::kSounds) {
    CWave& sound = engine.cast->wave[slot];
    // A sound is started only if Get() succeeds: through startSound when one is given, otherwise
    // by Play.
    if (sound.Get()) {
      if (startSound)
        startSound(slot, sound);
      else
        sound.Play();
    }
  }
  return next;
}

int wrapPlaybackFrame(const CTavEngine& engine, int frame) {
  if (frame > engine.settings->length) return 0;
  // Either limit sends playback back to frame 0. The used-frame count is compared in 64 bits.
  if (std::int64_t(frame) > std::int64_t(engine.score->GetUsedFrame(0))) return 0;
  return frame;
}

int playbackStep(CTavEngine& engine, int frame, const PlaybackRandom& random,
                 const PlaybackSoundStart& startSound) {
  return wrapPlaybackFrame(engine, nextFrameByLabel(engine, frame, random, startSound));
}

namespace {

struct CellBox {
  itemdata cell;
  std::int64_t left, top, width, height;
  bool contains(CPoint p) const {
    return p.x >= left && p.x < left + width && p.y >= top && p.y < top + height;
  }
};

// A cell's box centred on its position, or nothing for an empty cell.
bool cellBox(const framedata& score, int track, int frame, CellBox& box) {
  const itemdata cell = visibleCell(score, track, frame);
  // A cell with neither a member nor a group is empty.
  if (cell.member == 0 && cell.group == 0) return false;
  // For example, width 5 at x 10 gives left 8, and contains then accepts x from 8 to 12.
  box = {cell, std::int64_t(cell.x) - cell.width / 2, std::int64_t(cell.y) - cell.height / 2,
         cell.width, cell.height};
  return true;
}

// The frame of label jump `index`: the named labels in frame order.
int labelFrame(const framedata& score, int index) {
  const int count = score.LabelGetNum();
  if (index < 0 || index >= count) return -1;
  std::vector<std::int32_t> frames(std::size_t(count) + 1);
  score.LabelGetFrame(frames.data());
  return frames[std::size_t(index)];
}

}  // namespace

int topTrackAt(const CTavEngine& engine, int frame, CPoint stagePoint) {
  int hit = 0;
  // Later tracks overwrite earlier hits, so the highest-numbered track containing the point wins.
  // 0 means no track.
  for (int track = kFirstCellTrack; track <= kLastCellTrack; ++track) {
    CellBox box;
    if (cellBox(*engine.score, track, frame, box) && box.contains(stagePoint)) hit = track;
  }
  return hit;
}

int memberJumpAt(const CTavEngine& engine, int frame, CPoint stagePoint) {
  int target = -1;
  for (int track = kFirstCellTrack; track <= kLastCellTrack; ++track) {
    CellBox box;
    if (!cellBox(*engine.score, track, frame, box) || !box.contains(stagePoint)) continue;
    const int slot = box.cell.member - 1;
    // Only drawable members whose pixel under the point passes GetCheckPoint and whose label jump
    // resolves count. As in topTrackAt, the last such track wins.
    if (!drawableMember(box.cell.member)) continue;
    const CSize size = engine.cast->GetMemberSize(slot);
    // The point is scaled from box to member pixels in 64 bits. For example, 30 pixels into a
    // 60-wide box on a 120-wide member gives 60.
    const std::int64_t mx = (stagePoint.x - box.left) * size.cx / box.width;
    const std::int64_t my = (stagePoint.y - box.top) * size.cy / box.height;
    if (!engine.cast->GetCheckPoint(slot, int(mx), int(my))) continue;
    const int jump = engine.cast->GetLabeldata(slot);
    if (jump == -1) continue;
    const int found = labelFrame(*engine.score, jump);
    if (found != -1) target = found;
  }
  return target;
}
