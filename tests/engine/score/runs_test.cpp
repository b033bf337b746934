// Runs of linked cells and the range queries over them.

#include <climits>

#include <gtest/gtest.h>

#include "engine/score/framedata.h"
#include "score_fixtures.h"

namespace {

using score_test::makeCell;
using score_test::store;

// Any track from 1 to 50 would do.
constexpr int kTrack = 4;

// Stored cells at 10 and 20 linking straight, ending at 30.
class ScoreRuns : public ::testing::Test {
protected:
  // The cells at 10 and 20 have flags 1, so they link on. The cell at 30 has flags 0 and closes
  // the run.
  void SetUp() override {
    store(score, kTrack, {.frame = 10, .flags = 1});
    store(score, kTrack, {.frame = 20, .flags = 1});
    store(score, kTrack, {.frame = 30, .flags = 0});
  }
  framedata score;
};

TEST_F(ScoreRuns, BeginAndEndOfALinkedRun) {
  struct Case {
    int frame;
    int begin;
    int end;
  };
  // The end cell at 30 carries no flags: a run seen from it ends where it
  // stands. Frames 5 and 31 show nothing and answer with themselves.
  const Case cases[] = {
      {10, 10, 30}, {12, 10, 30}, {20, 10, 30}, {25, 10, 30}, {30, 10, 30}, {5, 5, 5}, {31, 31, 31},
  };
  // Every frame from 10 to 30 belongs to the same run, so each one reports 10 as the begin and 30
  // as the end.
  for (const Case& c : cases) {
    EXPECT_EQ(score.GetBeginAnime(kTrack, c.frame), c.begin) << c.frame;
    EXPECT_EQ(score.GetEndAnime(kTrack, c.frame), c.end) << c.frame;
  }
}

TEST_F(ScoreRuns, LinkQueriesLookAtTheFrameBefore) {
  // Frame 30 has no flags itself, but frame 29 lies inside the run, so 30 counts. Frame 31 follows
  // 30, which has flags 0, so it does not count.
  EXPECT_EQ(score.IsHokan(kTrack, 30), 1);
  EXPECT_EQ(score.IsHokan(kTrack, 31), 0);
  EXPECT_EQ(score.IsHokan(kTrack, 10), 1);
  EXPECT_EQ(score.IsHokan(kTrack, 9), 0);
  // IsCorS gives the flags seen at or just before the frame. At 30 that is the 1 carried from the
  // cell at 20.
  EXPECT_EQ(score.IsCorS(kTrack, 30), 1);
  EXPECT_EQ(score.IsCorS(kTrack, 31), 0);
  // A range that starts inside the run, at 25, still counts that run once. The full int range must
  // not overflow while walking.
  EXPECT_EQ(score.CheckArea(kTrack, 0, 40), 1);
  EXPECT_EQ(score.CheckArea(kTrack, 25, 40), 1);
  EXPECT_EQ(score.CheckArea(kTrack, 31, 40), 0);
  EXPECT_EQ(score.CheckArea(kTrack, INT_MIN, INT_MAX), 1);
}

// Tracks outside 0 to 50 give the frame back for begin and end, and 0 from every other query.
TEST_F(ScoreRuns, BadTracksAnswerWithTheFrameOrZero) {
  for (int track : {-1, 51, INT_MAX}) {
    EXPECT_EQ(score.GetBeginAnime(track, 25), 25);
    EXPECT_EQ(score.GetEndAnime(track, 25), 25);
    EXPECT_EQ(score.IsHokan(track, 25), 0);
    EXPECT_EQ(score.IsGroup(track, 25), 0);
    EXPECT_EQ(score.IsEffect(track, 25), 0);
    EXPECT_EQ(score.IsEffectType(track, 25), 0);
    EXPECT_EQ(score.IsCorS(track, 25), 0);
    EXPECT_EQ(score.CheckArea(track, 0, 40), 0);
    EXPECT_EQ(score.CheckGroup(track, 0, 40), 0);
    EXPECT_EQ(score.CheckBall(track, 0, 40), 0);
    EXPECT_EQ(score.CheckItem(track, 0, 40), 0);
    EXPECT_EQ(score.GetAnimePathNum(track, 0, 40), 0);
  }
}

TEST(ScoreRunEnds, AnEffectCellAtTheLastUsedFrameEndsThere) {
  framedata score;
  store(score, 2, {.frame = 50, .flags = 8});
  // Frame 50 is the last used frame of the score, so the walk cannot step past it.
  EXPECT_EQ(score.GetEndAnime(2, 50), 50);
  // Before the last used frame a lone effect cell runs into the empty frame after it.
  store(score, 3, {.frame = 60});
  // Now the last used frame is 60. The walk steps to 51, finds flags 0 there and returns 51.
  EXPECT_EQ(score.GetEndAnime(2, 50), 51);
}

TEST(ScoreRunEnds, MemberRunsIgnoreMemberChangesGroupRunsStopAtAnotherGroup) {
  framedata score;
  store(score, 1, {.frame = 0, .member = 1, .flags = 1});
  store(score, 1, {.frame = 10, .member = 2, .flags = 2});
  store(score, 1, {.frame = 20, .member = 3});
  // The member changes from 1 to 2 to 3, but the cells stay linked, so a single run covers 0 to
  // 20.
  EXPECT_EQ(score.GetBeginAnime(1, 15), 0);
  EXPECT_EQ(score.GetEndAnime(1, 3), 20);

  store(score, 2, {.frame = 0, .member = 0, .flags = 1, .group = 1});
  store(score, 2, {.frame = 10, .member = 0, .flags = 1, .group = 1});
  store(score, 2, {.frame = 20, .member = 0, .flags = 1, .group = 2});
  store(score, 2, {.frame = 30, .member = 0, .group = 2});
  // Group 1 holds frames 0 and 10, and group 2 starts at 20. So a run seen from 0 ends at 19, and
  // a run seen from 25 begins at 20.
  EXPECT_EQ(score.GetEndAnime(2, 0), 19);
  EXPECT_EQ(score.GetBeginAnime(2, 25), 20);
  EXPECT_EQ(score.GetBeginAnime(2, 19), 0);
  EXPECT_EQ(score.GetEndAnime(2, 20), 30);
  // The four group cells, in two groups, are expected to give a CheckGroup count of 2.
  EXPECT_EQ(score.CheckGroup(2, 0, 40), 2);
  EXPECT_EQ(score.CheckArea(2, 0, 40), 2);  // the change of group ends the first run
}

// Cells at the very ends of the int range check that the walks stop there instead of wrapping
// around.
TEST(ScoreRunEnds, WalksStopAtTheEndsOfTheFrameRange) {
  framedata score;
  store(score, 1, {.frame = INT_MIN, .flags = 1});
  store(score, 1, {.frame = INT_MIN + 5, .flags = 0});
  // The walk back from INT_MIN+3 stops at INT_MIN, the lowest frame there is.
  EXPECT_EQ(score.GetBeginAnime(1, INT_MIN + 3), INT_MIN);
  EXPECT_EQ(score.GetBeginAnime(1, INT_MIN), INT_MIN);
  EXPECT_EQ(score.IsHokan(1, INT_MIN), 1);
  store(score, 2, {.frame = INT_MAX, .flags = 1});
  EXPECT_EQ(score.GetEndAnime(2, INT_MAX), INT_MAX);
  EXPECT_EQ(score.CheckArea(2, INT_MAX - 2, INT_MAX), 1);
}

TEST(ScoreEffects, EffectKindsFromTheFlags) {
  struct Case {
    int flags;
    int isEffect;
    int type;
  };
  // Each row gives the flags and the expected IsEffect and IsEffectType answers. A flags value of
  // 1 alone, or of 0, gives no effect.
  const Case cases[] = {
      {8 + 1, 1, 2},  {4 + 2, 1, 1}, {3 * 256 + 1, 1, 2}, {1, 0, 0}, {16, 1, 1},
      {32 + 2, 1, 2}, {64, 1, 1},    {128 + 1, 1, 2},     {0, 0, 0},
  };
  for (const Case& c : cases) {
    framedata score;
    store(score, 1, {.frame = 10, .flags = c.flags});
    EXPECT_EQ(score.IsEffect(1, 10), c.isEffect) << c.flags;
    EXPECT_EQ(score.IsEffectType(1, 10), c.type) << c.flags;
    // The frame after a stored cell is judged by the cell before it.
    EXPECT_EQ(score.IsEffect(1, 11), c.isEffect) << c.flags;
    EXPECT_EQ(score.IsEffectType(1, 11), c.type) << c.flags;
    EXPECT_EQ(score.IsCorS(1, 11), c.flags) << c.flags;
    // The cell at 10 has no cell to link to, so frame 12 no longer carries its effect.
    EXPECT_EQ(score.IsEffect(1, 12), 0) << c.flags;
  }
}

TEST(ScoreEffects, TheCellsOwnEffectComesFirst) {
  framedata score;
  store(score, 1, {.frame = 0, .flags = 4 + 1});
  store(score, 1, {.frame = 5, .flags = 8 + 1});
  store(score, 1, {.frame = 9});
  // At frame 5 the cell's own flags, 8+1, give type 2. Frame 4 still carries the 4+1 of the cell
  // at 0 and gives type 1.
  EXPECT_EQ(score.IsEffectType(1, 5), 2);
  EXPECT_EQ(score.IsEffectType(1, 4), 1);
  EXPECT_EQ(score.IsEffectType(1, 9), 2);  // the end cell has none: the frame before counts
  // Frame 5's own flags, 9, are returned, not those of the frame before.
  EXPECT_EQ(score.IsCorS(1, 5), 9);
}

TEST(ScoreCounts, StoredCellsLooseCellsAndRunsInARange) {
  framedata score;
  constexpr int t = 6;
  store(score, t, {.frame = 5});               // loose
  store(score, t, {.frame = 10, .flags = 1});  // run 10..20
  store(score, t, {.frame = 20});
  store(score, t, {.frame = 25, .member = 0, .group = 3});  // group cell
  store(score, t, {.frame = 30});                           // loose
  store(score, t, {.frame = 35, .member = 0});              // neither member nor group
  // The background cell at 12 is on the separate background track, so it does not change the
  // counts on track 6.
  itemdata bg = makeCell({.frame = 12, .member = 2});
  score.BGSet(&bg);

  struct Case {
    int from;
    int to;
    int items;
    int balls;
    int areas;
    int groups;
  };
  // 11..19 lies inside the run: no stored cell there, but one run met.
  const Case cases[] = {
      {0, 40, 5, 2, 1, 1},  {11, 19, 0, 0, 1, 0},           {20, 30, 3, 1, 1, 1},
      {31, 40, 0, 0, 0, 0}, {INT_MIN, INT_MAX, 5, 2, 1, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(score.CheckItem(t, c.from, c.to), c.items) << c.from << ".." << c.to;
    // On an ordinary track GetAnimePathNum is expected to match CheckItem.
    EXPECT_EQ(score.GetAnimePathNum(t, c.from, c.to), c.items) << c.from << ".." << c.to;
    EXPECT_EQ(score.CheckBall(t, c.from, c.to), c.balls) << c.from << ".." << c.to;
    EXPECT_EQ(score.CheckArea(t, c.from, c.to), c.areas) << c.from << ".." << c.to;
    EXPECT_EQ(score.CheckGroup(t, c.from, c.to), c.groups) << c.from << ".." << c.to;
  }
  EXPECT_EQ(score.CheckItem(0, 0, 40), 1);  // track 0 counts the background
  // On track 0 the background cell is not counted as a path.
  EXPECT_EQ(score.GetAnimePathNum(0, 0, 40), 0);
  EXPECT_EQ(score.IsGroup(t, 25), 1);
  // The group cell has no flags, so its group does not carry on to frame 26.
  EXPECT_EQ(score.IsGroup(t, 26), 0);
}

}  // namespace
