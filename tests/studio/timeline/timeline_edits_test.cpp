/*
 * Calls the timeline edit functions directly on cells stored through the fixture and checks the
 * flags, frames, groups and selection they leave. Selection rows are zero-based, so row 0 is track
 * 1 and row -1 the background. No host or undo is involved; each test builds its own cells.
 */
#include "studio/timeline/timeline_edits.h"

#include "timeline_fixture.h"

namespace {

using timeline_test::TimelineTest;

TEST_F(TimelineTest, LinkingSetsEveryCellButTheLast) {
  storeCell(1, 10, 1, 0x08);
  storeCell(1, 14, 2);
  storeCell(1, 18, 3, 0x20);
  select(0, 10, 18);
  // Every selected cell but the last gets the link value in place of its flags, effect bits
  // included, and the run from 10 ends at 18.
  studio::setSelectionLink(doc, kLinkCurve);
  EXPECT_EQ(score().Get(1, 10).flags, kLinkCurve);  // the effect goes
  EXPECT_EQ(score().Get(1, 14).flags, kLinkCurve);
  EXPECT_EQ(score().Get(1, 18).flags, 0x20);  // the last keeps its flags and ends the run
  EXPECT_EQ(score().GetEndAnime(1, 10), 18);

  select(0, 14, 14);  // one frame changes nothing
  studio::setSelectionLink(doc, kLinkStraight);
  EXPECT_EQ(score().Get(1, 14).flags, kLinkCurve);
}

TEST_F(TimelineTest, UnlinkOnlyFromInsideARun) {
  storeCell(1, 10, 1, kLinkStraight);
  storeCell(1, 14, 2, kLinkStraight);
  storeCell(1, 18, 3);
  storeCell(1, 30, 4, 0x08);
  storeCell(1, 40, 5);
  select(0, 20, 30);  // IsHokan false at 20: nothing
  studio::unlinkSelection(doc);
  EXPECT_EQ(score().Get(1, 30).flags, 0x08);
  select(0, 10, 18);
  // From inside the run 10..18 both link flags clear, so frame 15 yields no cell any more.
  studio::unlinkSelection(doc);
  EXPECT_EQ(score().Get(1, 10).flags, 0);
  EXPECT_EQ(score().Get(1, 14).flags, 0);
  EXPECT_EQ(score().Get(1, 15).member, 0);  // no longer interpolated
}

TEST_F(TimelineTest, GroupAndUngroupRoundTripOnAThreeMemberCycle) {
  storeCell(2, 5, 3);
  storeCell(2, 7, 4);
  storeCell(2, 10, 5);
  select(1, 5, 10);
  // The three cells on track 2 become one group: the middle cell goes, the start cell has no
  // member, width 1000 and the link, and both ends share a group number of at least 1.
  ASSERT_TRUE(studio::groupSelection(doc, kLinkStraight));
  EXPECT_EQ(storedFrames(2), (std::vector<int>{5, 10}));
  const itemdata start = score().Get(2, 5);
  EXPECT_EQ(start.member, 0);
  EXPECT_EQ(start.width, 1000);
  EXPECT_EQ(start.flags, kLinkStraight);
  const int group = start.group;
  ASSERT_GE(group, 1);
  EXPECT_EQ(score().Get(2, 10).group, group);
  EXPECT_EQ(score().GetGroupPoint(group), 3);
  // The group starts at member 3, and at frame 8 it reports member 4, the cell that stood at 7.
  EXPECT_EQ(score().GetGroup(group, 2, 8), 4);

  ASSERT_TRUE(studio::ungroupSelection(doc));
  // Ungrouping restores the three cells at their frames with no group or flags.
  EXPECT_EQ(storedFrames(2), (std::vector<int>{5, 7, 10}));
  const int members[] = {3, 4, 5};
  const int frames[] = {5, 7, 10};
  for (int i = 0; i < 3; ++i) {
    const itemdata cell = score().Get(2, frames[i]);
    EXPECT_EQ(cell.member, members[i]) << frames[i];
    EXPECT_EQ(cell.group, 0);
    EXPECT_EQ(cell.flags, 0);
    EXPECT_EQ(cell.width, 40);  // 1000 thousandths of the entry's 40 pixels
    EXPECT_EQ(cell.height, 30);
  }
}

TEST_F(TimelineTest, GroupingNeedsTwoCellsAndAFreeGroup) {
  storeCell(1, 5, 3);
  select(0, 5, 9);
  // Only one stored cell lies in 5..9, so grouping is refused and the cell stays.
  EXPECT_FALSE(studio::groupSelection(doc, kLinkStraight));
  EXPECT_EQ(score().Get(1, 5).member, 3);

  storeCell(1, 9, 4);
  for (int slot = 0; slot < framedata::kGroups; ++slot) {
    score().setGroupTable(slot, {GroupEntry{1, 0, 10, 10}});
  }
  // With every group slot filled, grouping fails before any change, not even the link is set.
  EXPECT_FALSE(studio::groupSelection(doc, kLinkStraight));
  EXPECT_EQ(storedFrames(1), (std::vector<int>{5, 9}));
  EXPECT_EQ(score().Get(1, 5).flags, 0);  // not even linked
}

TEST_F(TimelineTest, EffectPreselectionFromTheFirstSelectedCell) {
  struct Case {
    std::int32_t flags;
    int entry;
  } cases[] = {
      {0, 0},           {1, 0},
      {0x08 | 1, 1},    {0x04, 2},
      {0x20 | 2, 3},    {0x10, 4},
      {0x80, 5},        {0x40, 6},
      {0x08 | 0x40, 6},  // a later bit wins
      {7 << 8, 7},      {(25 << 8) | 1, 25},
      {43 << 8, 0},  // a transition the list does not offer
  };
  select(0, 10, 10);
  for (const Case& c : cases) {
    storeCell(1, 10, 1, c.flags);
    // Only the cell at the selection start is read; link bits 1 and 2 are ignored, and 43 << 8, an
    // upper number with no list entry, gives 0.
    EXPECT_EQ(studio::effectPreselection(doc), c.entry) << std::hex << c.flags;
  }
}

TEST_F(TimelineTest, EffectIsStoredOnTheSelectionButItsLastCell) {
  storeCell(1, 10, 1, kLinkCurve);
  storeCell(1, 20, 2, 0x04);
  select(0, 10, 20);
  EXPECT_EQ(studio::effectPreselection(doc), 0);
  // Entry 12 writes 12 << 8 beside the link on the first cell and leaves the last cell's 0x04, so
  // the preselection then reads 12.
  studio::applyEffect(doc, 12);
  EXPECT_EQ(score().Get(1, 10).flags, (12 << 8) | kLinkCurve);
  EXPECT_EQ(score().Get(1, 20).flags, 0x04);
  EXPECT_EQ(studio::effectPreselection(doc), 12);
}

TEST_F(TimelineTest, InsertAndDeleteFramesShiftTheTrackOnly) {
  doc.settings()->length = 40;
  storeCell(1, 12, 1);
  storeCell(1, 20, 2);
  storeCell(1, 38, 3);
  storeCell(2, 20, 4);
  select(0, 12, 12);
  studio::insertFrames(doc);
  // Inserting at 12 moves every track 1 cell from 12 on by one frame and leaves track 2 alone.
  EXPECT_EQ(storedFrames(1), (std::vector<int>{13, 21, 39}));  // the last stops at length - 1
  EXPECT_EQ(storedFrames(2), (std::vector<int>{20}));

  select(0, 13, 16);
  studio::deleteFrames(doc);
  // Deleting 13..16, four frames, pulls 21 and 39 back to 17 and 35, and the selection keeps its
  // range.
  EXPECT_EQ(storedFrames(1), (std::vector<int>{17, 35}));
  EXPECT_EQ(doc.SelectionStart, 13);
  EXPECT_EQ(doc.SelectionEnd, 16);
}

TEST_F(TimelineTest, InsertTrackLosesTrackFiftyAndDeleteTrackPullsUp) {
  storeCell(1, 3, 1);
  storeCell(2, 4, 2, kLinkStraight);
  storeCell(2, 8, 3);
  storeCell(50, 6, 9);
  select(1, 0, 0);
  // Inserting at row 1 shifts tracks 2 and up down by one: track 2's run moves to track 3 still
  // linked, and track 50's cell is lost.
  ASSERT_TRUE(studio::insertTrack(doc));
  EXPECT_EQ(storedFrames(1), (std::vector<int>{3}));
  EXPECT_TRUE(storedFrames(2).empty());
  EXPECT_EQ(storedFrames(3), (std::vector<int>{4, 8}));
  EXPECT_EQ(score().Get(3, 6).interpolated, 1);  // still linked
  EXPECT_TRUE(storedFrames(50).empty());         // nowhere to go

  select(0, 0, 0);
  // Deleting row 0 removes track 1 and pulls the later tracks up by one.
  ASSERT_TRUE(studio::deleteTrack(doc));
  EXPECT_TRUE(storedFrames(1).empty());
  EXPECT_EQ(storedFrames(2), (std::vector<int>{4, 8}));
  EXPECT_TRUE(storedFrames(3).empty());

  select(-1, 0, 0);
  // On the background row both track commands refuse.
  EXPECT_FALSE(studio::insertTrack(doc));
  EXPECT_FALSE(studio::deleteTrack(doc));
}

TEST_F(TimelineTest, DeletingOnTheBackgroundRowErasesBackgroundCells) {
  storeBackground(5, 1);
  storeBackground(9, 2);
  storeCell(1, 6, 3);
  select(-1, 5, 8);
  // Only background cells inside 5..8 are erased; the track cell at 6 and the background cell at 9
  // stay.
  studio::deleteSelectedCells(doc);
  EXPECT_EQ(score().BGGet(5).member, 0);
  EXPECT_EQ(score().BGGet(9).member, 2);
  EXPECT_EQ(score().Get(1, 6).member, 3);
}

}  // namespace
