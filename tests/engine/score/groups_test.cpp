// Group tables, the member a group cell shows, and usage counts.

#include <climits>
#include <vector>

#include <gtest/gtest.h>

#include "engine/score/framedata.h"
#include "score_fixtures.h"

namespace {

using score_test::store;

// This is the track whose stored cells the group table is built from.
constexpr int kSourceTrack = 3;
// This is the track that holds the cells referring to the group by number.
constexpr int kGroupTrack = 2;

// A group made from cells at 5, 7 and 10 (members 3, 4, 5), and a group cell
// run on another track from frame 100 to 120.
class ScoreGroups : public ::testing::Test {
protected:
  // The source cells must be stored before SetGroup runs, because the table is read from them. The
  // group cell run on the other track needs the group number SetGroup returns.
  void SetUp() override {
    store(score, kSourceTrack, {.frame = 5, .member = 3, .width = 10, .height = 20});
    store(score, kSourceTrack, {.frame = 7, .member = 4, .width = 30, .height = 40});
    store(score, kSourceTrack, {.frame = 10, .member = 5, .width = 50, .height = 60});
    // SetGroup starts at frame 5 on the source track and takes three cells. It returns the slot
    // number it filled.
    group = score.SetGroup(kSourceTrack, 5, 3);
    // Flags 1 links this cell on to the one at 120, so the run covers frames 100 to 120.
    store(score, kGroupTrack,
          {.frame = 100, .member = 0, .flags = 1, .width = 1000, .height = 1000, .group = group});
    store(score, kGroupTrack,
          {.frame = 120, .member = 0, .width = 1000, .height = 1000, .group = group});
  }
  // This is the score under test, rebuilt for each test.
  framedata score;
  // This holds the slot number SetGroup returned, expected to be 1.
  int group = 0;
};

TEST_F(ScoreGroups, TableHoldsMembersOffsetsAndSizes) {
  ASSERT_EQ(group, 1);
  // GetGroupPoint is the entry count, 3. GetGroupLength is the last offset, 10 - 5 = 5.
  EXPECT_EQ(score.GetGroupPoint(group), 3);
  EXPECT_EQ(score.GetGroupLength(group), 5);
  // Offsets are frames counted from the first source cell: 5 - 5, 7 - 5 and 10 - 5.
  const int offsets[] = {0, 2, 5};
  for (int k = 0; k < 3; ++k) EXPECT_EQ(score.GetGroupNumFrame(group, k), offsets[k]);
  // An entry index outside 0 to 2 answers 0.
  EXPECT_EQ(score.GetGroupNumFrame(group, 3), 0);
  EXPECT_EQ(score.GetGroupNumFrame(group, -1), 0);
  // Tables are indexed from 0, so group 1 lives in table 0.
  const std::vector<GroupEntry>& table = score.groupTable(0);
  ASSERT_EQ(table.size(), 3u);
  EXPECT_EQ(table[1].member, 4);
  EXPECT_EQ(table[1].width, 30);
  EXPECT_EQ(table[1].height, 40);
}

TEST_F(ScoreGroups, GroupCellCyclesFromTheStartOfItsRun) {
  struct Case {
    int frame;
    int member;
    int width;
    int height;
  };
  // The cycle repeats every length + 1 = 6 frames, counted from frame 100. At each position it
  // shows the entry with the largest offset not above that position. Frame 111 is position 5,
  // which shows member 5; frame 120 is position 2, which shows member 4.
  const Case cases[] = {
      {100, 3, 10, 20}, {101, 3, 10, 20}, {102, 4, 30, 40}, {104, 4, 30, 40},
      {105, 5, 50, 60}, {106, 3, 10, 20}, {111, 5, 50, 60}, {120, 4, 30, 40},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(score.GetGroup(group, kGroupTrack, c.frame), c.member) << c.frame;
    // The returned point holds the width and height of the shown entry, not a position.
    const CPoint size = score.GetGroupRect(group, kGroupTrack, c.frame);
    EXPECT_EQ(size.x, c.width) << c.frame;
    EXPECT_EQ(size.y, c.height) << c.frame;
  }
}

TEST_F(ScoreGroups, BadOrFreeGroupNumbersShowNothing) {
  // None of these numbers names a filled slot, so every query answers 0.
  for (int g : {0, 2, 101, 102, -1, INT_MIN, INT_MAX}) {
    EXPECT_EQ(score.GetGroup(g, kGroupTrack, 103), 0) << g;
    EXPECT_EQ(score.GetGroupRect(g, kGroupTrack, 103), CPoint(0, 0)) << g;
    EXPECT_EQ(score.GetGroupPoint(g), 0) << g;
    EXPECT_EQ(score.GetGroupLength(g), 0) << g;
    EXPECT_EQ(score.GetGroupNumFrame(g, 0), 0) << g;
  }
  EXPECT_EQ(score.GetGroup(group, 99, 103), 3);  // bad track: the frame itself starts the cycle
  // DelGroup answers 0 for numbers it cannot use and 1 when it deletes. It takes the table index,
  // so 0 removes group 1.
  EXPECT_EQ(score.DelGroup(-1), 0);
  EXPECT_EQ(score.DelGroup(101), 0);
  EXPECT_EQ(score.DelGroup(0), 1);
  EXPECT_EQ(score.GetGroup(group, kGroupTrack, 103), 0);
}

TEST_F(ScoreGroups, UsageCountsRunsByTheirFirstCell) {
  // This frame lies before the scan, so it adds nothing to member 3's count.
  store(score, 1, {.frame = -5, .member = 3});  // before frame 0: never scanned
  store(score, 1, {.frame = 0, .member = 3});
  store(score, 1, {.frame = 10, .member = 3, .flags = 1});
  store(score, 1, {.frame = 20, .member = 4});  // ends the run, not counted on its own
  store(score, 0, {.frame = 0, .member = 3});   // track 0 is not scanned
  itemdata bg = score_test::makeCell({.frame = 0, .member = 3});
  score.BGSet(&bg);

  struct Case {
    int member;
    int uses;
  };
  // Member 3 is counted 4 times: track 1 at 0, track 1 at 10, the background cell, and source
  // frame 5. Member 4 is counted only from source frame 7, and member 5 only from source frame 10.
  const Case cases[] = {{3, 4}, {4, 1}, {5, 1}, {6, 0}, {0, 0}};
  for (const Case& c : cases) EXPECT_EQ(score.GetMemberUsed(c.member), c.uses) << c.member;
  // The group run at 100 to 120 has two stored cells but counts once.
  EXPECT_EQ(score.GetGroupUsed(group), 1);
  EXPECT_EQ(score.GetGroupUsed(2), 0);
  EXPECT_EQ(score.GetGroupUsed(0), 0);
}

TEST(ScoreGroupSlots, LowestFreeSlotFirstAndMinusOneWhenFull) {
  framedata score;
  store(score, 1, {.frame = 0, .member = 1});
  // Filling every slot returns 1, 2, and so on up to kGroups, in order.
  for (int g = 1; g <= framedata::kGroups; ++g) ASSERT_EQ(score.SetGroup(1, 0, 1), g);
  EXPECT_EQ(score.SetGroup(1, 0, 1), -1);
  // Freeing table index 6 opens group number 7. That is the lowest free slot, so the next SetGroup
  // returns it.
  EXPECT_EQ(score.DelGroup(6), 1);
  EXPECT_EQ(score.SetGroup(1, 0, 1), 7);
  // After DeleteFrame, slot 1 is free again. The cell is stored again before the next SetGroup.
  score.DeleteFrame();
  store(score, 1, {.frame = 0, .member = 1});
  EXPECT_EQ(score.SetGroup(1, 0, 1), 1);
}

TEST(ScoreGroupSlots, EntriesStopWhereTheChainEnds) {
  framedata score;
  store(score, 1, {.frame = 2, .member = 1});
  store(score, 1, {.frame = 4, .member = 2});
  // The chain holds only two cells from frame 2 on, so the huge count yields 2 entries and length
  // 4 - 2 = 2.
  EXPECT_EQ(score.SetGroup(1, 2, 1000000), 1);
  EXPECT_EQ(score.GetGroupPoint(1), 2);
  EXPECT_EQ(score.GetGroupLength(1), 2);
  // A count of zero or less answers -1. As the next check shows, no slot is filled.
  EXPECT_EQ(score.SetGroup(1, 2, 0), -1);
  EXPECT_EQ(score.SetGroup(1, 2, -3), -1);
  EXPECT_EQ(score.GetGroupPoint(2), 0);
  // From an empty frame: one empty entry.
  EXPECT_EQ(score.SetGroup(1, 50, 3), 2);
  // A single empty entry still counts as one point.
  EXPECT_EQ(score.GetGroupPoint(2), 1);
}

TEST(ScoreGroupSlots, TablesFromFilesWithBadOffsetsShowNothing) {
  framedata score;
  store(score, 1, {.frame = 0, .member = 0, .group = 1});
  // The second number of each entry is the offset. A last offset of -1 makes the cycle length 0,
  // so nothing shows.
  score.setGroupTable(0, {{7, 0, 1, 1}, {8, -1, 2, 2}});  // cycle length 0
  EXPECT_EQ(score.GetGroup(1, 1, 0), 0);
  // A table that shows nothing also adds nothing to the usage count of its members.
  EXPECT_EQ(score.GetMemberUsed(7), 0);
  // Without an entry at offset 0, position 0 has nothing to show.
  score.setGroupTable(0, {{7, 3, 1, 1}, {8, 4, 2, 2}});  // nothing at offset 0
  EXPECT_EQ(score.GetGroup(1, 1, 0), 0);
  // A last offset of INT_MAX still lets position 0 show member 7.
  score.setGroupTable(0, {{7, 0, 1, 1}, {8, INT_MAX, 2, 2}});
  EXPECT_EQ(score.GetGroup(1, 1, 0), 7);
  // Tables at indices outside the slot range are ignored, and reading one answers an empty table.
  score.setGroupTable(200, {{7, 0, 1, 1}});
  score.setGroupTable(-1, {{7, 0, 1, 1}});
  EXPECT_TRUE(score.groupTable(200).empty());
  // Emptying table 0 frees slot 1, so SetGroup hands it out again.
  score.setGroupTable(0, {});
  EXPECT_EQ(score.GetGroupPoint(1), 0);
  EXPECT_EQ(score.SetGroup(1, 0, 1), 1);
}

}  // namespace
