/*
 * Tests the timeline's drawn bitmaps by reading single 32-bit pixels after a rebuild from the
 * document and layout. Bar colours follow each cell's link and effect flags and alternate between
 * even and odd window rows. Other tests cover the insets at run ends, solid and dotted column
 * lines, the inverted selection, label marks, stripes below the last track, and cell numbers and
 * group marks. The playhead and title highlight live in a shown bitmap over the grid and are moved
 * by updateOverlays without a rebuild, which reports the rectangles it changed.
 */
#include "studio/timeline/timeline_picture.h"

#include "studio/timeline/timeline_pixels.h"
#include "timeline_fixture.h"

namespace {

using studio::pixelRgb;

std::uint32_t pixel(const Bitmap* picture, int x, int y) {
  // Treats each row of the bitmap as 32-bit pixels indexed by x; nothing checks the bounds of x or
  // y.
  return reinterpret_cast<const std::uint32_t*>(picture->row(y))[x];
}

class TimelinePictureTest : public timeline_test::TimelineTest {
protected:
  TimelinePictureTest() {
    layout.client = CSize(625, 400);
    layout.barSize = 16;
    doc.settings()->length = 300;
    // Starts with no selection, so no inverted cells change the colours the tests compare.
    select(0, -1, -1);
  }
  int columnMiddle(int frame) const { return layout.columnLeft(frame) + layout.columnWidth / 2; }
  int rowMiddle(int row) const { return layout.rowTop(row) + layout.rowHeight / 2; }
  void rebuild() { picture.rebuild(doc, layout); }

  studio::TimelineLayout layout;
  studio::TimelinePicture picture;
};

// Each bar runs from a cell at frame 2 to one at frame 6, and the probe frame lies between them,
// where no cell number covers the colour. Grid row track - 1 sits two window rows lower, so tracks
// 1, 3 and 5 land on even window rows.
TEST_F(TimelinePictureTest, BarsTakeTheirColourFromTheFlags) {
  struct Case {
    int track;
    std::int32_t flags;
    std::uint32_t color;  // rows alternate: track 1 is row 0 (even)
    int probe;            // a frame inside the bar without a cell number
  } cases[] = {
      {1, kLinkStraight, pixelRgb(178, 173, 211), 4},
      {2, kLinkStraight, pixelRgb(178, 168, 200), 4},
      {3, kLinkCurve, pixelRgb(255, 173, 134), 4},
      {4, kLinkCurve, pixelRgb(255, 168, 123), 4},
      {5, 0x08 | kLinkStraight, pixelRgb(178, 250, 134), 4},  // link and effect: the effect colour
      {6, 9 << 8, pixelRgb(178, 245, 123), 3},  // an effect alone runs to the frame after
  };
  for (const Case& c : cases) {
    storeCell(c.track, 2, 1, c.flags);
    storeCell(c.track, 6, 2);
  }
  storeCell(7, 3, 5);  // a lone cell: a box
  rebuild();
  for (const Case& c : cases) {
    EXPECT_EQ(pixel(picture.grid(), columnMiddle(c.probe), rowMiddle(c.track - 1)), c.color)
        << c.track;
  }
  // The lone cell's box starts 3 pixels into its column; 2 pixels in, the plain cell colour of
  // window row 8 still shows.
  EXPECT_EQ(pixel(picture.grid(), layout.columnLeft(3) + 3, rowMiddle(6) - 8),
            pixelRgb(175, 165, 100));
  EXPECT_EQ(pixel(picture.grid(), layout.columnLeft(3) + 2, rowMiddle(6) - 8),
            pixelRgb(218, 218, 255));  // row 8 of the window is even
}

// A run from 2 to 9 is inset 3 pixels at both ends: its bar starts at columnLeft(2) + 3 and ends
// before columnLeft(10) - 2. Once the first frame is 4, the run starts off screen and its bar
// reaches columnLeft(4) + 2.
TEST_F(TimelinePictureTest, RunsCutByTheLeftEdgeHaveNoExtraInset) {
  storeCell(1, 2, 1, kLinkStraight);
  storeCell(1, 9, 2);
  const std::uint32_t bar = pixelRgb(178, 173, 211);
  const int y = rowMiddle(0) - 8;
  rebuild();
  EXPECT_NE(pixel(picture.grid(), layout.columnLeft(2) + 2, y), bar);
  EXPECT_EQ(pixel(picture.grid(), layout.columnLeft(2) + 3, y), bar);
  EXPECT_NE(pixel(picture.grid(), layout.columnLeft(10) - 2, y), bar);
  EXPECT_EQ(pixel(picture.grid(), layout.columnLeft(10) - 3, y), bar);
  layout.firstFrame = 4;
  rebuild();
  EXPECT_EQ(pixel(picture.grid(), layout.columnLeft(4) + 2, y), bar);
}

// With the first frame at 28, frame 30, a multiple of thirty, gets a solid line, and frame 31 a
// dotted one.
TEST_F(TimelinePictureTest, ColumnLinesSolidEveryThirtyFramesElseDotted) {
  const std::uint32_t line = pixelRgb(40, 135, 180);
  layout.firstFrame = 28;
  rebuild();
  const int solid = layout.columnLeft(30);
  const int dotted = layout.columnLeft(31);
  EXPECT_EQ(pixel(picture.grid(), solid, 13), line);  // from half the label row
  EXPECT_EQ(pixel(picture.grid(), solid, 60), line);
  EXPECT_EQ(pixel(picture.grid(), solid, 61), line);
  EXPECT_NE(pixel(picture.grid(), dotted, 13), line);
  // The two booleans differ, so exactly one of two neighbouring pixels on the dotted line has the
  // line colour.
  EXPECT_NE(pixel(picture.grid(), dotted, 60) == line, pixel(picture.grid(), dotted, 61) == line);
  // The line's pixel is what a zone-5 click lands on.
  EXPECT_EQ(studio::hitTest(layout, CPoint(dotted, 61)).zone, studio::TimelineZone::ColumnLine);
}

// Selected cells are drawn XOR 0xC0C0C0, so only frames 8 and 9 of row 5 change while frame 10
// keeps its plain colour. The label at frame 12 leaves a mark in the top row and at the right edge
// of its column.
TEST_F(TimelinePictureTest, SelectionIsInvertedAndLabelsMarked) {
  select(5, 8, 9);
  storeLabel(12, "A");
  rebuild();
  const std::uint32_t cell = pixelRgb(208, 208, 245);  // window row 7 is odd
  EXPECT_EQ(pixel(picture.grid(), columnMiddle(8), layout.rowTop(5) + 3), cell ^ 0xC0C0C0);
  EXPECT_EQ(pixel(picture.grid(), columnMiddle(10), layout.rowTop(5) + 3), cell);
  EXPECT_EQ(pixel(picture.grid(), layout.columnLeft(12) + 1, 0), pixelRgb(202, 74, 97));
  EXPECT_EQ(pixel(picture.grid(), layout.columnLeft(13) - 1, 20), pixelRgb(148, 148, 195));
}

TEST_F(TimelinePictureTest, RowsPastTrackFiftyShowOnlyStripes) {
  // Twelve 25-pixel rows: with the first track at 45, grid row 0 is track 46.
  layout.client = CSize(625, 25 * 12);
  layout.firstTrack = 45;
  rebuild();
  // Window rows 2..7 show tracks 46 to 50 (row 2 = track 46); rows 8 on are empty.
  for (int windowRow = 8; (windowRow + 1) * 25 <= picture.grid()->height(); ++windowRow) {
    const std::uint32_t stripe = windowRow % 2 ? pixelRgb(168, 168, 205) : pixelRgb(178, 178, 215);
    for (int y = windowRow * 25; y < (windowRow + 1) * 25; ++y) {
      for (int x = 0; x < layout.headerWidth; ++x) {
        ASSERT_EQ(pixel(picture.grid(), x, y), stripe) << x << "," << y;
      }
    }
  }
}

// The grid pointer is kept across updateOverlays, so the checks also show the grid bitmap itself
// was not rebuilt. The playhead ORs 0xFFFF00 into the first two pixels after its column's left
// line, and the selected track's title is darkened with AND 0xC0C0C0.
TEST_F(TimelinePictureTest, OverlaysMoveWithoutRebuildingTheGrid) {
  doc.CurrentFrame = 5;
  doc.SelectedTrack = 2;
  rebuild();
  const Bitmap* grid = picture.grid();
  const Bitmap* shown = picture.shown();
  const int head = layout.columnLeft(5) + 1;
  const int y = rowMiddle(4);
  EXPECT_EQ(pixel(shown, head, y), pixel(grid, head, y) | 0xFFFF00);
  EXPECT_EQ(pixel(shown, head + 1, y), pixel(grid, head + 1, y) | 0xFFFF00);
  EXPECT_EQ(pixel(shown, head + 2, y), pixel(grid, head + 2, y));
  EXPECT_EQ(pixel(shown, 3, rowMiddle(2)), pixel(grid, 3, rowMiddle(2)) & 0xC0C0C0);

  doc.CurrentFrame = 9;
  doc.SelectedTrack = -1;
  // Four rectangles come back: the old spots of the playhead and the title highlight go back to
  // the grid's pixels, and both new spots are marked.
  const std::vector<CRect> changed = picture.updateOverlays(doc, layout);
  EXPECT_EQ(changed.size(), 4u);
  EXPECT_EQ(pixel(shown, head, y), pixel(grid, head, y));
  EXPECT_EQ(pixel(shown, 3, rowMiddle(2)), pixel(grid, 3, rowMiddle(2)));
  EXPECT_EQ(pixel(shown, layout.columnLeft(9) + 1, y),
            pixel(grid, layout.columnLeft(9) + 1, y) | 0xFFFF00);
  EXPECT_EQ(pixel(shown, 3, rowMiddle(-1)), pixel(grid, 3, rowMiddle(-1)) & 0xC0C0C0);

  // A current frame left of the visible columns draws no playhead.
  layout.firstFrame = 20;
  // With the first frame at 20, current frame 9 lies left of the view, so the playhead rectangle
  // is empty.
  EXPECT_TRUE(studio::playheadRect(doc, layout).IsRectEmpty());
}

// hasInk scans the whole frame-3 cell of a row for one colour. The cell number shows in the dark
// ink on track 1 and the background row. The group cell on track 2 gets the red mark, and the
// numbered cell does not.
TEST_F(TimelinePictureTest, CellNumbersAndGroupMarksAreDrawn) {
  storeCell(1, 3, 7);
  storeCell(2, 3, 0, 0, 4);
  storeBackground(3, 2);
  rebuild();
  auto hasInk = [&](int row, std::uint32_t color) {
    const int x0 = layout.columnLeft(3);
    const int y0 = layout.rowTop(row);
    for (int y = y0; y < y0 + layout.rowHeight; ++y) {
      for (int x = x0; x < x0 + layout.columnWidth; ++x) {
        if (pixel(picture.grid(), x, y) == color) return true;
      }
    }
    return false;
  };
  EXPECT_TRUE(hasInk(0, pixelRgb(64, 64, 64)));
  EXPECT_TRUE(hasInk(-1, pixelRgb(64, 64, 64)));
  EXPECT_TRUE(hasInk(1, pixelRgb(223, 64, 64)));
  EXPECT_FALSE(hasInk(0, pixelRgb(223, 64, 64)));
}

}  // namespace

namespace {

// With background cells at frames 3 and 8, the bar runs from columnLeft(3) + 2 to the right end of
// frame 8's column without a break. Pixels one inside each end are not bar colour, and 4 pixels
// below the row top is clear of the cell numbers.
TEST_F(TimelinePictureTest, BackgroundBarRunsUnbrokenBetweenBackgroundCells) {
  storeBackground(3, 1);
  storeBackground(8, 2);
  rebuild();
  const std::uint32_t bar = pixelRgb(178, 168, 200);
  const int y = layout.rowTop(-1) + 4;  // above the cell numbers
  for (int x = layout.columnLeft(3) + 2; x < layout.columnLeft(9) - 1; ++x) {
    ASSERT_EQ(pixel(picture.grid(), x, y), bar) << x;
  }
  EXPECT_NE(pixel(picture.grid(), layout.columnLeft(3) + 1, y), bar);
  EXPECT_NE(pixel(picture.grid(), layout.columnLeft(9) - 1, y), bar);
}

}  // namespace
