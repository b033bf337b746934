/*
 * Checks the cast window's grid. Columns of 120-pixel cells and rows of 125-pixel cells fill the
 * client area below the toolbar, and slots run from 0 to 99. Hit testing, arrow keys and scroll
 * actions all move from a first visible slot that stays on a row boundary. The thumbnail helpers
 * are checked on their own: they fit a picture into the box above a cell's number plate.
 */
#include <gtest/gtest.h>

#include "studio/castedit/cast_grid.h"

namespace {

using studio::CastArrow;
using studio::CastGrid;
using studio::CastScroll;

// Toolbar height passed to every layout; the client heights below add it, so each case reads as
// the grid area alone.
constexpr int kToolbar = 30;

// Lays out a fresh grid at the given client size, using the shared toolbar height.
CastGrid gridOf(int width, int height) {
  CastGrid grid;
  grid.layout(width, height, kToolbar);
  return grid;
}

TEST(StudioCastGrid, ColumnsAndRowsComeFromTheClientSize) {
  // Only whole cells count. A width of 119 gives 0 columns and a height of 124 gives 0 rows, while
  // 250 by 260 gives 2 by 2, a page of 4.
  struct Case {
    int width, height;
    int columns, rows;
  } cases[] = {
      {250, kToolbar + 260, 2, 2},
      {119, kToolbar + 125, 0, 1},
      {480, kToolbar + 124, 4, 0},
      {1200, kToolbar + 1300, 10, 10},
  };
  for (const Case& c : cases) {
    const CastGrid grid = gridOf(c.width, c.height);
    EXPECT_EQ(grid.columns(), c.columns) << c.width;
    EXPECT_EQ(grid.rows(), c.rows) << c.height;
    EXPECT_EQ(grid.page(), c.columns * c.rows);
  }
}

TEST(StudioCastGrid, PaintsOnePartlyVisibleRowMoreButNeverSlot100) {
  CastGrid grid = gridOf(250, kToolbar + 260);
  std::vector<studio::CastCell> cells = grid.visibleCells();
  ASSERT_EQ(cells.size(), 6u);  // two full rows and the partly visible third
  EXPECT_EQ(cells[5].slot, 5);
  // The sixth cell is column 1 of the third row, spanning x 120 to 240 and y 250 to 375 below the
  // toolbar, though only 10 pixels of it show.
  EXPECT_EQ(cells[5].rect, CRect(120, kToolbar + 250, 240, kToolbar + 375));

  // 3 columns end on a row holding 99 alone; 100 and 101 would fit beside it.
  grid.layout(360, kToolbar + 1000, kToolbar);
  // A first slot of 99 puts the last slot on the top row, and nothing past it is painted even
  // though the grid has room.
  grid.setFirstSlot(99);
  cells = grid.visibleCells();
  ASSERT_FALSE(cells.empty());
  EXPECT_EQ(cells.back().slot, 99);
  for (const studio::CastCell& cell : cells) EXPECT_LT(cell.slot, 100);
}

TEST(StudioCastGrid, SlotUnderAPoint) {
  CastGrid grid = gridOf(250, kToolbar + 400);
  // A height of 400 gives 3 full rows of 2 columns plus a partial fourth row, and slots count from
  // the first slot 4, left to right and then down.
  grid.setFirstSlot(4);
  struct Case {
    CPoint point;
    int slot;
  } cases[] =
      {
          {CPoint(0, kToolbar), 4},         {CPoint(119, kToolbar + 124), 4},
          {CPoint(120, kToolbar), 5},       {CPoint(10, kToolbar + 125), 6},
          {CPoint(245, kToolbar + 10), -1},  // right of the last full column
          {CPoint(10, kToolbar - 1), -1},    // on the toolbar
      };
  for (const Case& c : cases)
    EXPECT_EQ(grid.slotAt(c.point), c.slot) << c.point.x << "," << c.point.y;
  // With 2 columns and 3 full rows, the last first slot is 94, so column 1 of the partial fourth
  // row would hold 101, which is past the cast.
  grid.setFirstSlot(grid.lastFirstSlot());
  EXPECT_EQ(grid.slotAt(CPoint(130, kToolbar + 3 * 125 + 5)), -1);  // would be slot 101
}

TEST(StudioCastGrid, ArrowKeysStayWithinTheCastAndScrollOneRow) {
  CastGrid grid = gridOf(250, kToolbar + 260);  // 2 columns, 2 rows
  EXPECT_EQ(grid.arrowKey(CastArrow::Left, 0), 0);
  // Up from slot 1 would reach -1, so it is held at slot 0 rather than left on 1.
  EXPECT_EQ(grid.arrowKey(CastArrow::Up, 1), 0);
  EXPECT_EQ(grid.firstSlot(), 0);

  // Down from the last full row scrolls one row.
  EXPECT_EQ(grid.arrowKey(CastArrow::Down, 2), 4);
  // Slot 4 lies below the visible slots 0 to 3, so the first slot moves down one row, from 0 to 2.
  EXPECT_EQ(grid.firstSlot(), 2);
  EXPECT_EQ(grid.arrowKey(CastArrow::Right, 4), 5);
  EXPECT_EQ(grid.firstSlot(), 2);
  // Up above the first visible row scrolls back one row.
  EXPECT_EQ(grid.arrowKey(CastArrow::Left, 2), 1);
  EXPECT_EQ(grid.firstSlot(), 0);

  grid.setFirstSlot(96);
  // Slot 99 is the last. Right stays on it, and Down from 98 (which would reach 100) is held at 99
  // without scrolling.
  EXPECT_EQ(grid.arrowKey(CastArrow::Right, 99), 99);
  EXPECT_EQ(grid.arrowKey(CastArrow::Down, 98), 99);
  EXPECT_EQ(grid.firstSlot(), 96);
}

TEST(StudioCastGrid, ScrollingMovesByRowsAndPagesAndRoundsTheThumb) {
  // Each step starts where the previous one ended. A line moves 3 slots and a page moves 6, while
  // a thumb position is rounded down to a multiple of 3, so 50 gives 48, 100 ends at 96 (the
  // highest first slot for this grid) and -5 ends at 0.
  CastGrid grid = gridOf(370, kToolbar + 260);  // 3 columns, 2 rows, page 6
  struct Case {
    CastScroll action;
    int thumb;
    int first;
  } steps[] = {
      {CastScroll::LineDown, 0, 3},  {CastScroll::PageDown, 0, 9}, {CastScroll::LineUp, 0, 6},
      {CastScroll::Thumb, 50, 48},   {CastScroll::PageUp, 0, 42},  {CastScroll::Thumb, 100, 96},
      {CastScroll::LineDown, 0, 96}, {CastScroll::PageUp, 0, 90},  {CastScroll::Thumb, -5, 0},
      {CastScroll::LineUp, 0, 0},
  };
  for (const Case& step : steps) {
    grid.scroll(step.action, step.thumb);
    EXPECT_EQ(grid.firstSlot(), step.first) << int(step.action) << " " << step.thumb;
    // Whatever the action, the first slot stays at the start of a row.
    EXPECT_EQ(grid.firstSlot() % grid.columns(), 0);
  }
}

TEST(StudioCastGrid, ThumbnailsKeepTheirAspectInTheBox) {
  const CRect cell(120, 30, 240, 155);
  // A 120 by 125 cell gives a 114 by 97 picture box, inset 3 pixels at left, right and top, with
  // the number plate below it.
  const CRect box = studio::thumbnailBox(cell);
  EXPECT_EQ(box, CRect(123, 33, 237, 130));  // 114 x 97
  EXPECT_EQ(studio::numberPlate(cell), CRect(122, 132, 238, 153));
  // Each picture is scaled to the box width or height, whichever keeps its aspect, and is centred
  // on the other axis, rounding down. For example, 1600 by 1200 gives 114 by 85, with its top at
  // 33 + (97 - 85) / 2 = 39.
  struct Case {
    CSize picture;
    CRect expected;
  } cases[] = {
      {CSize(1600, 1200), CRect(123, 39, 237, 124)},  // wide: 114 x 85, centred vertically
      {CSize(1200, 1600), CRect(144, 33, 216, 130)},  // tall: 72 x 97, centred horizontally
      {CSize(50, 50), CRect(131, 33, 228, 130)},      // square: to the box height
      {CSize(1000, 10), CRect(123, 81, 237, 82)},     // a line stays one pixel high
      {CSize(200, 199), CRect(123, 33, 237, 130)},    // just wider: height clamped to the box
  };
  for (const Case& c : cases) {
    EXPECT_EQ(studio::fittedThumbnail(c.picture, box), c.expected)
        << c.picture.cx << "x" << c.picture.cy;
  }
}

}  // namespace
