// Runs (stretches of a track joined by a link or an effect) and the range
// queries over them. They read only the link, effect, member and group of
// the cells seen, never their interpolated geometry.

#include <algorithm>
#include <climits>
#include <cstdint>

#include "engine/score/framedata.h"

namespace {

// Bits of flags that carry an effect; of those, the rising kinds.
constexpr std::int32_t kEffectBits = ~kLinkMask;
constexpr std::int32_t kRisingEffects = 4 | 16 | 64;

}  // namespace

item::Stretch framedata::stretch(int track, std::int64_t frame) const {
  if (!validTrack(track) || frame < INT32_MIN || frame > INT32_MAX) {
    return {{}, INT32_MIN, INT32_MAX};
  }
  return m_tracks[track].stretchAt(static_cast<int>(frame));
}

item::Seen framedata::seen(int track, std::int64_t frame) const {
  return stretch(track, frame).seen;
}

std::int32_t framedata::flagsHere(int track, int frame) const {
  const std::int32_t here = seen(track, frame).flags;
  return here != 0 ? here : seen(track, std::int64_t{frame} - 1).flags;
}

// Both walks step over whole stretches of frames that show the same cell: a
// stretch passes or fails the run test as a whole, so the result is the one
// of stepping frame by frame.

int framedata::GetBeginAnime(int track, int frame) const {
  if (!validTrack(track)) return frame;
  const item::Seen key = seen(track, frame);
  if (key.group == 0 && key.member == 0) return frame;
  std::int64_t f = frame;
  for (;;) {
    const item::Stretch before = stretch(track, f - 1);
    const item::Seen& d = before.seen;
    if (d.flags == 0 || (key.group != 0 && d.group != key.group)) break;
    f = before.first;
  }
  return static_cast<int>(f);
}

int framedata::GetEndAnime(int track, int frame) const {
  if (!validTrack(track)) return frame;
  const item::Seen key = seen(track, frame);
  if (key.flags == 0 || (key.group == 0 && key.member == 0)) return frame;
  const int last = static_cast<int>(GetUsedFrame(0));
  int f = frame;
  while (f < last) {
    const item::Stretch after = stretch(track, f + 1);
    const item::Seen& d = after.seen;
    if (d.flags == 0) return f + 1;
    if (key.group != 0 && d.group != key.group) return f;
    f = std::min(after.last, last);
  }
  return f;
}

int framedata::IsGroup(int track, int frame) const { return seen(track, frame).group != 0 ? 1 : 0; }

int framedata::IsHokan(int track, int frame) const { return flagsHere(track, frame) != 0 ? 1 : 0; }

int framedata::IsEffect(int track, int frame) const {
  const bool here = (seen(track, frame).flags & kEffectBits) != 0;
  return here || (seen(track, std::int64_t{frame} - 1).flags & kEffectBits) != 0 ? 1 : 0;
}

int framedata::IsEffectType(int track, int frame) const {
  std::int32_t effect = seen(track, frame).flags & kEffectBits;
  if (effect == 0) effect = seen(track, std::int64_t{frame} - 1).flags & kEffectBits;
  if (effect == 0) return 0;
  return (effect & kRisingEffects) != 0 ? 1 : 2;
}

int framedata::IsCorS(int track, int frame) const { return flagsHere(track, frame); }

template <class Test>
int framedata::countRuns(int track, int from, int to, Test inRun) const {
  if (!validTrack(track)) return 0;
  const item& cells = m_tracks[track];
  const itemdata* first = cells.firstCell();
  if (!first) return 0;
  // Before the first stored cell and beyond the frame after the last one no
  // frame is in a run, so the walk can skip those stretches.
  const std::int64_t begin = std::max<std::int64_t>(from, first->frame);
  const std::int64_t end = std::min<std::int64_t>(to, std::int64_t{cells.GetUsedFrame()} + 1);
  int runs = 0;
  for (std::int64_t f = begin; f <= end; ++f) {
    if (inRun(static_cast<int>(f))) {
      f = GetEndAnime(track, static_cast<int>(f));
      ++runs;
    }
  }
  return runs;
}

int framedata::CheckArea(int track, int from, int to) const {
  return countRuns(track, from, to, [&](int f) { return IsHokan(track, f) != 0; });
}

int framedata::CheckGroup(int track, int from, int to) const {
  return countRuns(track, from, to, [&](int f) { return IsGroup(track, f) != 0; });
}

template <class Test>
int framedata::countStored(const item& cells, int from, int to, Test counts) {
  int n = 0;
  for (const itemdata* c = cells.firstCellFrom(from); c && c->frame <= to; c = c->next) {
    if ((c->member != 0 || c->group != 0) && counts(*c)) ++n;
  }
  return n;
}

int framedata::GetAnimePathNum(int track, int from, int to) const {
  if (track < 1 || !validTrack(track)) return 0;
  return countStored(m_tracks[track], from, to, [](const itemdata&) { return true; });
}

int framedata::CheckItem(int track, int from, int to) const {
  if (!validTrack(track)) return 0;
  const item& cells = track == 0 ? m_background : m_tracks[track];
  return countStored(cells, from, to, [](const itemdata&) { return true; });
}

int framedata::CheckBall(int track, int from, int to) const {
  if (!validTrack(track)) return 0;
  return countStored(m_tracks[track], from, to, [&](const itemdata& c) {
    return IsGroup(track, c.frame) == 0 && IsHokan(track, c.frame) == 0;
  });
}
