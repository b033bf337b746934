// Storing, finding, moving and erasing the stored cells of one track.

#include <climits>
#include <vector>

#include <gtest/gtest.h>

#include "engine/score/item.h"
#include "score_fixtures.h"

namespace {

using score_test::CellFixture;
using score_test::isEmpty;
using score_test::store;

// Frames along the chain, checking both directions of every link.
std::vector<int> chainFrames(const item& track) {
  // The walk starts at firstCell and follows next. It checks that each prev points at the cell
  // walked just before, null for the first. It also checks that no stored cell is marked
  // interpolated.
  std::vector<int> frames;
  const itemdata* before = nullptr;
  for (const itemdata* c = track.firstCell(); c; c = c->next) {
    EXPECT_EQ(c->prev, before) << "at frame " << c->frame;
    EXPECT_EQ(c->interpolated, 0);
    frames.push_back(c->frame);
    before = c;
  }
  return frames;
}

TEST(ScoreItem, StoresInFrameOrderWhateverTheInsertionOrder) {
  item track;
  // The frames are stored out of order, and the chain must come back sorted with six cells.
  for (int f : {20, 5, 30, 10, 0, 25}) store(track, {.frame = f});
  EXPECT_EQ(chainFrames(track), (std::vector<int>{0, 5, 10, 20, 25, 30}));
  EXPECT_EQ(track.cellCount(), 6);
}

TEST(ScoreItem, SetItemWritesLinksBackAndForcesStoredState) {
  item track;
  store(track, {.frame = 10});
  store(track, {.frame = 30});
  itemdata c = score_test::makeCell({.frame = 20, .member = 7});
  c.interpolated = 1;
  // SetItem answers 1. It clears interpolated on the record passed in and fills in that record's
  // prev and next.
  EXPECT_EQ(track.SetItem(&c), 1);
  EXPECT_EQ(c.interpolated, 0);
  ASSERT_NE(c.prev, nullptr);
  ASSERT_NE(c.next, nullptr);
  EXPECT_EQ(c.prev->frame, 10);
  EXPECT_EQ(c.next->frame, 30);
  // The predecessor's next link leads to the stored cell for frame 20, which holds member 7.
  EXPECT_EQ(c.prev->next->member, 7);
  EXPECT_EQ(track.GetItem(20).interpolated, 0);
}

TEST(ScoreItem, StoringBeforeTheFirstCellMakesItTheFirst) {
  item track;
  store(track, {.frame = 10, .member = 1});
  store(track, {.frame = 4, .member = 2});
  // Storing a frame earlier than every other one makes it the head: prev is null and its
  // successor's prev points back to it.
  const itemdata* first = track.firstCell();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->member, 2);
  EXPECT_EQ(first->prev, nullptr);
  ASSERT_NE(first->next, nullptr);
  EXPECT_EQ(first->next->prev, first);
}

TEST(ScoreItem, StoringAtAnOccupiedFrameReplacesInPlace) {
  item track;
  store(track, {.frame = 10, .flags = 1});
  store(track, {.frame = 20, .member = 2, .flags = 1});
  store(track, {.frame = 30});
  const itemdata before = track.GetItem(20);
  // Storing at frame 20 replaces the whole contents, flags included.
  store(track, {.frame = 20, .member = 9, .flags = 0, .x = 44});
  const itemdata after = track.GetItem(20);
  EXPECT_EQ(after.member, 9);
  EXPECT_EQ(after.x, 44);
  EXPECT_EQ(after.flags, 0);  // the old link is lost with the old contents
  EXPECT_EQ(after.prev, before.prev);
  EXPECT_EQ(after.next, before.next);
  // Both neighbours must still point at one and the same stored cell, the replaced one.
  EXPECT_EQ(after.prev->next, after.next->prev);  // the same stored cell
  EXPECT_EQ(chainFrames(track), (std::vector<int>{10, 20, 30}));
}

TEST(ScoreItem, LookupsOutsideTheStoredCellsAreEmpty) {
  item empty;
  // An empty track answers the empty cell for every lookup, and its used frame is 0.
  EXPECT_TRUE(isEmpty(empty.GetItem(0)));
  EXPECT_TRUE(isEmpty(empty.PrevItem(0)));
  EXPECT_TRUE(isEmpty(empty.NextItem(0)));
  EXPECT_EQ(empty.GetUsedFrame(), 0);

  item track;
  store(track, {.frame = 10, .flags = 1, .x = 5});
  store(track, {.frame = 20, .x = 5});
  // Frames outside 10 to 20 answer the empty cell even though 10 links on. That covers before the
  // first cell, after the last, and both int extremes.
  for (int f : {-1, 0, 9, 21, 1000, INT_MIN, INT_MAX}) {
    EXPECT_TRUE(isEmpty(track.GetItem(f))) << f;
  }
}

TEST(ScoreItem, UnlinkedGapsShowNothingAndLinkedGapsShowInterpolatedCells) {
  // Link values 0 and 3 leave the frames between two cells empty.
  for (int link : {0, 3}) {
    item track;
    store(track, {.frame = 10, .flags = link});
    store(track, {.frame = 20});
    for (int f = 11; f <= 19; ++f) EXPECT_TRUE(isEmpty(track.GetItem(f))) << link << " " << f;
  }
  item track;
  // Flags 1 | 8 still count as a straight link, since the gap below is filled.
  store(track, {.frame = 10, .member = 3, .flags = 1 | 8, .x = 0});
  store(track, {.frame = 20, .member = 4, .x = 100});
  const itemdata* a = track.firstCell();
  const itemdata* b = a->next;
  // Each in-between cell carries its own frame, prev and next pointing at the stored pair, and the
  // start cell's member and flags.
  for (int f = 11; f <= 19; ++f) {
    const itemdata c = track.GetItem(f);
    EXPECT_EQ(c.interpolated, 1);
    EXPECT_EQ(c.frame, f);
    EXPECT_EQ(c.prev, a);
    EXPECT_EQ(c.next, b);
    EXPECT_EQ(c.member, 3);
    EXPECT_EQ(c.flags, 1 | 8);
  }
  EXPECT_EQ(track.GetItem(10).interpolated, 0);
  EXPECT_EQ(track.GetItem(20).interpolated, 0);
  EXPECT_EQ(track.GetItem(20).x, 100);
  // A lookup of a stored cell copies its links too, so its next is the stored cell at 20.
  EXPECT_EQ(track.GetItem(10).next, b);
}

TEST(ScoreItem, LookedUpRecordsAreCopies) {
  item track;
  store(track, {.frame = 10, .member = 3});
  // Editing the copy leaves the stored cell alone. Frame 11 stays empty because the cell at 10 has
  // no link.
  itemdata c = track.GetItem(10);
  c.member = 50;
  c.frame = 11;
  EXPECT_EQ(track.GetItem(10).member, 3);
  EXPECT_EQ(track.GetItem(10).frame, 10);
  EXPECT_TRUE(isEmpty(track.GetItem(c.frame)));
}

TEST(ScoreItem, PrevAndNextFindTheNeighbours) {
  item track;
  store(track, {.frame = 10, .member = 1});
  store(track, {.frame = 20, .member = 2});
  struct Case {
    int frame;
    int prevMember;  // 0 = the empty cell
    int nextMember;
  };
  // Before the first cell and beyond the last there is no previous cell and
  // the next one is the last cell; between two cells, the earlier and the later.
  const Case cases[] = {{5, 0, 2}, {10, 1, 1}, {15, 1, 2}, {20, 2, 2}, {25, 0, 2}};
  // At a stored frame both lookups answer that cell itself: member 1 at 10 and member 2 at 20.
  for (const Case& c : cases) {
    const itemdata prev = track.PrevItem(c.frame);
    const itemdata next = track.NextItem(c.frame);
    EXPECT_EQ(prev.member, c.prevMember) << c.frame;
    if (c.prevMember == 0) {
      EXPECT_TRUE(isEmpty(prev)) << c.frame;
    }
    EXPECT_EQ(next.member, c.nextMember) << c.frame;
  }
}

TEST(ScoreItem, ErasingTheEndOfALinkClearsThePredecessorsFlags) {
  item track;
  store(track, {.frame = 10, .flags = 1 | 64});
  store(track, {.frame = 20, .flags = 0});
  // Erasing a cell answers 1.
  EXPECT_EQ(track.EraseItem(20), 1);
  // The predecessor loses its whole flags word, bit 64 as well as the link. Its next becomes null
  // and the gap reads empty.
  EXPECT_EQ(track.GetItem(10).flags, 0);
  EXPECT_EQ(track.GetItem(10).next, nullptr);
  EXPECT_TRUE(isEmpty(track.GetItem(15)));
}

TEST(ScoreItem, ErasingAMiddleCellLinksThePredecessorOnward) {
  item track;
  store(track, {.frame = 10, .flags = 1, .x = 0});
  store(track, {.frame = 20, .flags = 2});
  store(track, {.frame = 30, .x = 200});
  // Erasing 20 leaves the cell at 10 with its straight link, now reaching 30. Frame 20 then reads
  // as an in-between cell.
  EXPECT_EQ(track.EraseItem(20), 1);
  EXPECT_EQ(track.GetItem(10).flags, 1);
  EXPECT_EQ(chainFrames(track), (std::vector<int>{10, 30}));
  const itemdata c = track.GetItem(20);
  EXPECT_EQ(c.interpolated, 1);
  EXPECT_EQ(c.next->frame, 30);
}

TEST(ScoreItem, ErasingTheFirstCellPromotesItsSuccessor) {
  item track;
  store(track, {.frame = 10, .flags = 1});
  store(track, {.frame = 20});
  // Erasing the head makes its successor the head, with prev null. Erasing the last cell leaves no
  // head.
  EXPECT_EQ(track.EraseItem(10), 1);
  ASSERT_NE(track.firstCell(), nullptr);
  EXPECT_EQ(track.firstCell()->frame, 20);
  EXPECT_EQ(track.firstCell()->prev, nullptr);
  EXPECT_EQ(track.EraseItem(20), 1);
  EXPECT_EQ(track.firstCell(), nullptr);
}

TEST(ScoreItem, ErasingAFrameWithoutACellChangesNothing) {
  item track;
  store(track, {.frame = 10, .flags = 1});
  store(track, {.frame = 20});
  // Frames without a stored cell answer 0 and change neither the chain nor any flags.
  for (int f : {9, 15, 21, INT_MIN, INT_MAX}) EXPECT_EQ(track.EraseItem(f), 0) << f;
  EXPECT_EQ(chainFrames(track), (std::vector<int>{10, 20}));
  EXPECT_EQ(track.GetItem(10).flags, 1);
  item empty;
  EXPECT_EQ(empty.EraseItem(0), 0);
}

TEST(ScoreItem, MovesStayBetweenTheNeighbours) {
  struct Case {
    int from;
    int wanted;
    int result;
  };
  // The first cell has no lower bound and the last no upper bound; frame 12
  // holds no stored cell, so the wanted frame comes back and nothing moves.
  const Case cases[] = {{15, 30, 19}, {15, 3, 11},    {15, 17, 17}, {15, 10, 11},
                        {15, 20, 19}, {10, -50, -50}, {20, 90, 90}, {12, 30, 30}};
  // A move stays strictly between the neighbours: wanting 30 from 15 gives 19, and wanting 10
  // gives 11. A wanted frame that is free comes back as it is.
  for (const Case& c : cases) {
    item track;
    store(track, {.frame = 10, .member = 1});
    store(track, {.frame = 15, .member = 2});
    store(track, {.frame = 20, .member = 3});
    // Only the frame is set, because MoveItem finds the cell to move by that frame.
    itemdata which;
    which.frame = c.from;
    EXPECT_EQ(track.MoveItem(&which, c.wanted), c.result) << c.from << " -> " << c.wanted;
    const std::vector<int> frames = chainFrames(track);
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_LT(frames[0], frames[1]);
    EXPECT_LT(frames[1], frames[2]);
    // For frame 12 nothing moved, so there is no cell at 30 to look up.
    if (c.from != 12) {
      EXPECT_EQ(track.GetItem(c.result).frame, c.result);
    }
  }
  item empty;
  itemdata which;
  // An empty track, or a null record, answers the wanted frame unchanged.
  EXPECT_EQ(empty.MoveItem(&which, 7), 7);
  EXPECT_EQ(empty.MoveItem(nullptr, 7), 7);
}

TEST(ScoreItem, MovedCellKeepsItsContentsAndFindsByItsNewFrame) {
  item track;
  store(track, {.frame = 10, .member = 1});
  store(track, {.frame = 15, .member = 2, .flags = 2, .x = 33});
  store(track, {.frame = 20, .member = 3});
  itemdata which;
  which.frame = 15;
  // Moving 15 to 18 sits inside the neighbours 10 and 20, so no clamping happens.
  track.MoveItem(&which, 18);
  // The cell at 10 is now the last stored cell at or before 15.
  EXPECT_EQ(track.PrevItem(15).member, 1);
  EXPECT_TRUE(isEmpty(track.GetItem(15)));  // the cell at 10 does not link on
  const itemdata moved = track.GetItem(18);
  EXPECT_EQ(moved.member, 2);
  EXPECT_EQ(moved.flags, 2);
  EXPECT_EQ(moved.x, 33);
  // The moved cell keeps its member, flags and x, and stays a stored cell rather than an
  // interpolated one.
  EXPECT_EQ(moved.interpolated, 0);
}

TEST(ScoreItem, UsedFrameIsTheLastStoredFrame) {
  item track;
  // An empty track reports 0, the same as a track whose only cell is at frame 0.
  EXPECT_EQ(track.GetUsedFrame(), 0);
  store(track, {.frame = 0});
  EXPECT_EQ(track.GetUsedFrame(), 0);
  store(track, {.frame = 40});
  store(track, {.frame = 7});
  // The answer is the highest stored frame, whatever order the cells were stored in.
  EXPECT_EQ(track.GetUsedFrame(), 40);
  // AllErase empties the track: no head cell, used frame 0, and every lookup answers empty.
  track.AllErase();
  EXPECT_EQ(track.GetUsedFrame(), 0);
  EXPECT_EQ(track.firstCell(), nullptr);
  EXPECT_TRUE(isEmpty(track.GetItem(7)));
}

TEST(ScoreItem, ExtremeFramesAreOrdinaryKeys) {
  item track;
  store(track, {.frame = INT_MAX, .member = 2});
  // INT_MIN is stored second and still becomes the head.
  store(track, {.frame = INT_MIN, .member = 1, .flags = 1, .x = 0});
  EXPECT_EQ(chainFrames(track), (std::vector<int>{INT_MIN, INT_MAX}));
  EXPECT_EQ(track.GetItem(INT_MAX).member, 2);
  // The straight link spans the whole int range, so frame 0 reads as an in-between cell.
  EXPECT_EQ(track.GetItem(0).interpolated, 1);
  EXPECT_EQ(track.GetUsedFrame(), INT_MAX);
  EXPECT_EQ(track.SetItem(nullptr), 1);
}

}  // namespace
