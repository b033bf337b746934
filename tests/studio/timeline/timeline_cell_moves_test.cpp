#include "studio/timeline/timeline_cell_moves.h"

#include "timeline_fixture.h"

namespace {

using timeline_test::TimelineTest;

class TimelineCellMoves : public TimelineTest {
protected:
  void SetUp() override {
    doc.settings()->length = 100;
    resetCells();
  }
  void resetCells() {
    for (int f : storedFrames(1)) score().Erase(1, f);
    storeCell(1, 10, 1);
    storeCell(1, 12, 2);
    storeCell(1, 20, 3);
    storeCell(1, 30, 4);
  }
};

TEST_F(TimelineCellMoves, MovesTheSelectionByTheAnchor) {
  struct Case {
    int start, end, anchor, pointer;
    bool moved;
    std::vector<int> frames;
    int wantStart, wantEnd;
  } cases[] = {
      {10, 12, 1, 16, true, {15, 17, 20, 30}, 15, 17},    // later into free frames
      {20, 20, 0, 14, true, {10, 12, 14, 30}, 14, 14},    // earlier into free frames
      {10, 12, 0, 10, true, {10, 12, 20, 30}, 10, 12},    // in place
      {10, 12, 2, 1, false, {10, 12, 20, 30}, 10, 12},    // start below 0
      {20, 30, 0, 95, false, {10, 12, 20, 30}, 20, 30},   // end past length
      {20, 30, 0, 90, true, {10, 12, 90, 100}, 90, 100},  // end exactly at length
  };
  for (const Case& c : cases) {
    resetCells();
    select(0, c.start, c.end);
    EXPECT_EQ(studio::moveSelectedCells(doc, c.anchor, c.pointer), c.moved) << c.pointer;
    EXPECT_EQ(storedFrames(1), c.frames) << c.pointer;
    EXPECT_EQ(doc.SelectionStart, c.wantStart) << c.pointer;
    EXPECT_EQ(doc.SelectionEnd, c.wantEnd) << c.pointer;
  }
}

TEST_F(TimelineCellMoves, StopsAtTheFirstCellThatWouldPassItsNeighbour) {
  // Later: 12..20 by +12 would put 20 at 32, past the cell at 30.
  select(0, 12, 20);
  EXPECT_FALSE(studio::moveSelectedCells(doc, 0, 24));
  EXPECT_EQ(storedFrames(1), (std::vector<int>{10, 12, 20, 30}));
  EXPECT_EQ(doc.SelectionStart, 12);
  // Earlier: 20..30 to 11..21 stops at 20, whose neighbour at 12 lies beyond 11.
  select(0, 20, 30);
  EXPECT_FALSE(studio::moveSelectedCells(doc, 0, 11));
  EXPECT_EQ(storedFrames(1), (std::vector<int>{10, 12, 20, 30}));
  EXPECT_EQ(doc.SelectionEnd, 30);
}

TEST_F(TimelineCellMoves, BackgroundCellsMoveOnTheBackgroundTrack) {
  storeBackground(5, 2);
  select(-1, 5, 5);
  EXPECT_TRUE(studio::moveSelectedCells(doc, 0, 8));
  EXPECT_EQ(score().BGGet(8).member, 2);
  EXPECT_EQ(score().BGGet(8).interpolated, 0);
  EXPECT_EQ(score().BGGet(5).member, 0);
}

TEST_F(TimelineTest, LabelsMoveOnlyOntoEmptyFrames) {
  storeLabel(5, "A");
  storeLabel(9, "", 3);       // a jump only
  storeLabel(11, "", -1, 2);  // a sound only
  int anchor = 5;
  for (int occupied : {9, 11}) {
    EXPECT_FALSE(studio::moveLabel(score(), anchor, occupied));
    EXPECT_EQ(anchor, 5);
  }
  EXPECT_FALSE(studio::moveLabel(score(), anchor, 5));
  EXPECT_TRUE(studio::moveLabel(score(), anchor, 7));
  EXPECT_EQ(anchor, 7);
  EXPECT_STREQ(score().LabelGet(7).name, "A");
  EXPECT_TRUE(studio::isEmptyLabel(score(), 5));
  EXPECT_EQ(score().labels().labelCount(), 3);
  // Dragging from a frame without a record leaves no empty record behind.
  int nothing = 20;
  EXPECT_FALSE(studio::moveLabel(score(), nothing, 21));
  EXPECT_EQ(score().labels().labelCount(), 3);
}

}  // namespace
