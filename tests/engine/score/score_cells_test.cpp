// The score's cell access: track numbers, the background track, used frames.

#include <climits>

#include <gtest/gtest.h>

#include "engine/score/framedata.h"
#include "score_fixtures.h"

namespace {

using score_test::isEmpty;
using score_test::makeCell;
using score_test::store;

// Track numbers outside 0 to 50 must leave the score as it is and give empty answers.
TEST(ScoreCells, BadTrackNumbersTouchNothing) {
  framedata score;
  store(score, 3, {.frame = 5});
  for (int track : {-1, 51, 1000, INT_MIN, INT_MAX}) {
    itemdata c = makeCell({.frame = 5, .member = 9});
    EXPECT_EQ(score.Set(track, &c), 0) << track;
    EXPECT_EQ(score.Move(track, &c, 8), 0) << track;
    EXPECT_EQ(score.Erase(track, 5), 0) << track;
    EXPECT_TRUE(isEmpty(score.Get(track, 5))) << track;
    EXPECT_TRUE(isEmpty(score.GetNext(track, 5))) << track;
    EXPECT_TRUE(isEmpty(score.GetPrev(track, 5))) << track;
    // -1 is swapped for 51 because GetUsedFrame(-1) asks for the whole score, as the background
    // test shows, instead of a track.
    EXPECT_EQ(score.GetUsedFrame(track == -1 ? 51 : track), 0u);
    EXPECT_EQ(score.track(track).firstCell(), nullptr);
  }
  // The cell on track 3 is untouched. Its member is 1, which the fixture sets by default.
  EXPECT_EQ(score.GetUsedFrame(0), 5u);
  EXPECT_EQ(score.Get(3, 5).member, 1);
}

TEST(ScoreCells, EveryTrackFrom0To50IsItsOwn) {
  framedata score;
  for (int track = 0; track < framedata::kTracks; ++track) {
    // Each track gets one cell at its own frame, with a member one above its number, so a mix-up
    // between tracks would show.
    store(score, track, {.frame = track, .member = track + 1});
  }
  for (int track = 0; track < framedata::kTracks; ++track) {
    EXPECT_EQ(score.Get(track, track).member, track + 1);
    EXPECT_EQ(score.track(track).cellCount(), 1);
    // Track 0 is skipped here because GetUsedFrame(0) gives the highest frame over the whole
    // score, 50.
    if (track > 0) {
      EXPECT_EQ(score.GetUsedFrame(track), unsigned(track));
    }
  }
  EXPECT_EQ(score.GetUsedFrame(0), 50u);
  // A cell stored with Set on track 0 does not land on the background.
  EXPECT_TRUE(isEmpty(score.BGGet(0)));
}

TEST(ScoreCells, CellOperationsForwardToTheTrack) {
  framedata score;
  store(score, 7, {.frame = 10, .member = 1, .flags = 1, .x = 0});
  store(score, 7, {.frame = 20, .member = 2, .x = 110});
  // Frame 11 lies inside the run from 10 to 20, so Get gives an x between those of the two cells.
  EXPECT_EQ(score.Get(7, 11).x, 10);
  EXPECT_EQ(score.GetPrev(7, 15).member, 1);
  EXPECT_EQ(score.GetNext(7, 15).member, 2);
  itemdata which = makeCell({.frame = 20});
  EXPECT_EQ(score.Move(7, &which, 5), 11);
  EXPECT_EQ(score.Erase(7, 11), 1);
  // The erased cell did not link on, so erasing it clears the link of the cell at 10.
  EXPECT_EQ(score.Get(7, 10).flags, 0);
}

TEST(ScoreCells, BackgroundTrackIsSeparate) {
  framedata score;
  itemdata bg = makeCell({.frame = 40, .member = 2, .flags = 1});
  // BGSet returns 1 and leaves the caller's copy unlinked and not interpolated.
  EXPECT_EQ(score.BGSet(&bg), 1);
  EXPECT_EQ(bg.prev, nullptr);
  EXPECT_EQ(bg.interpolated, 0);
  store(score, 1, {.frame = 25});
  // The background's frame 40 counts toward the score's used frame for both 0 and -1. Track 1
  // reports only its own 25.
  EXPECT_EQ(score.GetUsedFrame(0), 40u);
  EXPECT_EQ(score.GetUsedFrame(-1), 40u);
  EXPECT_EQ(score.GetUsedFrame(1), 25u);
  // The background is not reachable through Get on track 0.
  EXPECT_TRUE(isEmpty(score.Get(0, 40)));
  EXPECT_EQ(score.background().cellCount(), 1);
}

TEST(ScoreCells, BackgroundCellsLastUntilTheNextOne) {
  framedata score;
  itemdata first = makeCell({.frame = 0, .member = 4, .flags = 1});
  itemdata second = makeCell({.frame = 30, .member = 5, .flags = 1});
  score.BGSet(&first);
  score.BGSet(&second);
  // The first cell has flags 1, so frames 1 to 29 show its member and are marked interpolated.
  for (int f = 1; f < 30; ++f) {
    const itemdata c = score.BGGet(f);
    EXPECT_EQ(c.member, 4) << f;
    EXPECT_EQ(c.interpolated, 1) << f;
  }
  EXPECT_EQ(score.BGGet(30).member, 5);
  EXPECT_EQ(score.BGGet(30).interpolated, 0);
  // The second cell has nothing after it to link to, so frame 31 is empty.
  EXPECT_TRUE(isEmpty(score.BGGet(31)));
  EXPECT_EQ(score.BGGetPrev(31).member, 0);
  EXPECT_EQ(score.BGGetNext(31).member, 5);
  EXPECT_EQ(score.BGGetPrev(12).member, 4);
  itemdata which = makeCell({.frame = 30});
  // BGMove is expected to return 10 here. The next line erases the cell at frame 10.
  EXPECT_EQ(score.BGMove(&which, 10), 10);
  EXPECT_EQ(score.BGErase(10), 1);
  EXPECT_EQ(score.BGGet(0).flags, 1);  // the erased cell linked on, so the first keeps its link
}

TEST(ScoreCells, UsedFrameOfAnEmptyScoreIsZero) {
  framedata score;
  // The list includes -1, the score as a whole, and the tracks at both ends of the range.
  for (int track : {-1, 0, 1, 50}) EXPECT_EQ(score.GetUsedFrame(track), 0u) << track;
}

TEST(ScoreCells, DeleteFrameEmptiesTracksAndGroupsButKeepsLabels) {
  framedata score;
  store(score, 1, {.frame = 5, .member = 1});
  store(score, 50, {.frame = 6, .member = 2});
  itemdata bg = makeCell({.frame = 3, .member = 3});
  score.BGSet(&bg);
  // A group entry is set so the test can check that DeleteFrame clears it.
  ASSERT_EQ(score.SetGroup(1, 5, 1), 1);
  labeldata mark;
  mark.frame = 9;
  mark.name[0] = 'A';
  score.LabelSet(&mark);

  score.DeleteFrame();
  EXPECT_TRUE(isEmpty(score.Get(1, 5)));
  EXPECT_TRUE(isEmpty(score.Get(50, 6)));
  EXPECT_TRUE(isEmpty(score.BGGet(3)));
  // With every cell gone, the used frame drops back to 0.
  EXPECT_EQ(score.GetUsedFrame(0), 0u);
  EXPECT_EQ(score.GetGroupPoint(1), 0);
  // The label at 9 survives because labels are kept apart from the cells.
  EXPECT_EQ(score.LabelGetNum(), 1);
  EXPECT_EQ(score.LabelGet(9).name[0], 'A');
}

}  // namespace
