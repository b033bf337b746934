// The run queries step over whole gaps between stored cells; on random
// scores they must answer exactly as walking frame by frame with Get does.

#include <algorithm>
#include <random>

#include <gtest/gtest.h>

#include "engine/score/framedata.h"
#include "score_fixtures.h"

namespace {

// The number of frames filled on each track. The queries start two frames before and end three
// frames past this range.
constexpr int kFrames = 120;

// Returns f itself when the cell there has neither group nor member. Otherwise it steps back to
// the first frame with flags 0, or to a frame in another group when the key cell has a group, and
// answers with the frame after it.
int referenceBegin(const framedata& score, int track, int f) {
  const itemdata key = score.Get(track, f);
  if (key.group == 0 && key.member == 0) return f;
  for (;;) {
    --f;
    const itemdata d = score.Get(track, f);
    if (d.flags == 0 || (key.group != 0 && d.group != key.group)) return f + 1;
  }
}

// Steps forward no further than the last used frame of the score. A frame with flags 0 ends the
// run and is itself the answer, while a change of group ends the run on the frame before.
int referenceEnd(const framedata& score, int track, int f) {
  const itemdata key = score.Get(track, f);
  if (key.flags == 0 || (key.group == 0 && key.member == 0)) return f;
  const int last = static_cast<int>(score.GetUsedFrame(0));
  while (f < last) {
    ++f;
    const itemdata d = score.Get(track, f);
    if (d.flags == 0) return f;
    if (key.group != 0 && d.group != key.group) return f - 1;
  }
  return f;
}

// A frame starts a run when it or the frame before it has flags. The walk then jumps to the end of
// that run, so each run is counted once.
int referenceCheckArea(const framedata& score, int track, int from, int to) {
  int n = 0;
  for (int f = from; f <= to; ++f) {
    const bool hokan = score.Get(track, f).flags != 0 || score.Get(track, f - 1).flags != 0;
    if (hokan) {
      f = referenceEnd(score, track, f);
      ++n;
    }
  }
  return n;
}

// Covers tracks 1 to 50. The member shown is looked up through GetGroup for a group cell. Only
// frames that are not interpolated start a count, and the walk skips to the end of the run after
// each one.
int referenceMemberUsed(const framedata& score, int member) {
  int uses = 0;
  for (int track = 1; track <= 50; ++track) {
    const int last = static_cast<int>(score.GetUsedFrame(track));
    for (int f = 0; f <= last; ++f) {
      const itemdata k = score.Get(track, f);
      const int shown = k.group != 0 ? score.GetGroup(k.group, track, f) : k.member;
      if (shown != 0 && k.interpolated == 0) {
        if (shown == member) ++uses;
        f = referenceEnd(score, track, f);
      }
    }
  }
  return uses;
}

// Random cells on a few tracks: any link kind (3 included), some effects,
// some group cells and some cells with neither member nor group.
void fillRandomly(framedata& score, std::mt19937& random) {
  std::uniform_int_distribution<int> pick(0, 99);
  for (int track : {1, 2, 7, 50}) {
    for (int f = 0; f < kFrames; ++f) {
      // About 18 frames in 100 get a cell.
      if (pick(random) >= 18) continue;
      score_test::CellFixture fixture;
      fixture.frame = f;
      const int kind = pick(random);
      // A kind below 10 gives a cell with neither member nor group. Kinds 10 to 34 give group 1 or
      // 2, and the rest give a plain member. Flags take any of the values 0 to 3, with 8 added
      // about one time in five.
      fixture.member = kind < 10 ? 0 : 1 + pick(random) % 4;
      fixture.group = kind < 10 ? 0 : kind < 35 ? 1 + pick(random) % 2 : 0;
      fixture.flags = pick(random) % 4 | (pick(random) < 20 ? 8 : 0);
      score_test::store(score, track, fixture);
    }
  }
  for (int member = 1; member <= 2; ++member) {
    // Fills two group tables, so GetGroup has entries to resolve for group cells.
    score.setGroupTable(member - 1, {{member, 0, 10, 10}, {member + 2, 3, 20, 20}});
  }
}

TEST(ScoreRunsReference, StretchWalksMatchFrameByFrameWalks) {
  // The fixed seed makes every round the same on each run, so a failing frame can be found again.
  std::mt19937 random(20261213);
  for (int round = 0; round < 20; ++round) {
    framedata score;
    fillRandomly(score, random);
    for (int track : {1, 2, 7, 50}) {
      for (int f = -2; f < kFrames + 3; ++f) {
        ASSERT_EQ(score.GetBeginAnime(track, f), referenceBegin(score, track, f))
            << "round " << round << " track " << track << " frame " << f;
        ASSERT_EQ(score.GetEndAnime(track, f), referenceEnd(score, track, f))
            << "round " << round << " track " << track << " frame " << f;
      }
      for (int from = -1; from < kFrames; from += 13) {
        const int to = from + 29;
        ASSERT_EQ(score.CheckArea(track, from, to), referenceCheckArea(score, track, from, to))
            << "round " << round << " track " << track << " from " << from;
      }
    }
    // Members 5 and 6 are never stored, so they test answers of 0. Member 0 tests cells that show
    // nothing.
    for (int member = 0; member <= 6; ++member) {
      ASSERT_EQ(score.GetMemberUsed(member), referenceMemberUsed(score, member))
          << "round " << round << " member " << member;
    }
  }
}

}  // namespace
