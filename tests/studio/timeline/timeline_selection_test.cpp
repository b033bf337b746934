#include "studio/timeline/timeline_selection.h"

#include "timeline_fixture.h"

namespace {

using timeline_test::TimelineTest;

TEST_F(TimelineTest, TighteningShrinksToTheCellsOfTheSelectedRow) {
  storeCell(1, 12, 3);
  storeCell(2, 20, 4);
  storeCell(2, 24, 5, 0, 0);
  storeCell(3, 30, 0, 0, 7);  // a group cell
  storeCell(3, 34, 2);
  storeBackground(40, 1);
  storeBackground(50, 3);
  struct Case {
    int row, start, end;
    int wantStart, wantEnd;
  } cases[] = {
      {0, 10, 14, 12, 12},                        // one cell inside
      {0, 14, 10, 12, 12},                        // reversed order reads the same
      {0, 12, 12, 12, 12},                        // a single frame is left alone
      {0, 13, 19, 19, 13},                        // no cell: reversed, so empty
      {1, 18, 26, 20, 24}, {2, 28, 33, 30, 30},   // a group cell stops the end
      {2, 29, 36, 30, 34}, {-1, 38, 45, 40, 45},  // a background cell is seen up to the next one
      {0, -1, -1, -1, -1},                        // no selection stays none
  };
  for (const Case& c : cases) {
    select(c.row, c.start, c.end);
    studio::tightenSelection(doc);
    EXPECT_EQ(doc.SelectionStart, c.wantStart) << c.row << ":" << c.start << ".." << c.end;
    EXPECT_EQ(doc.SelectionEnd, c.wantEnd) << c.row << ":" << c.start << ".." << c.end;
  }
}

TEST_F(TimelineTest, TighteningKeepsInterpolatedFramesOfARun) {
  storeCell(1, 10, 1, 1);
  storeCell(1, 20, 2);
  select(0, 5, 15);
  studio::tightenSelection(doc);
  EXPECT_EQ(doc.SelectionStart, 10);
  EXPECT_EQ(doc.SelectionEnd, 15);
}

}  // namespace
