/*
 * Checks TimelineLayout's hit testing, paging, clamping and column width steps, using 16-pixel
 * scroll bars. The cases show a 125-pixel title column, a label row from y 0 to 24, a background
 * row from 25 to 49 and 25-pixel track rows from 50 down, with the first one being firstTrack. The
 * hit frame counts columns from firstFrame at the column width, 20 pixels unless a test sets it.
 */
#include <gtest/gtest.h>

#include "studio/timeline/timeline_layout.h"

namespace {

using studio::TimelineZone;

// Only the client size and scroll bar size are set; every other field keeps the layout's starting
// value.
studio::TimelineLayout windowOf(int width, int height) {
  studio::TimelineLayout layout;
  layout.client = CSize(width, height);
  layout.barSize = 16;
  return layout;
}

TEST(TimelineLayout, ZonesAtTheirBoundaries) {
  studio::TimelineLayout layout = windowOf(600, 300);
  layout.firstFrame = 100;
  layout.firstTrack = 3;
  struct Case {
    int x, y;
    TimelineZone zone;
    int frame, row;
  } cases[] = {
      {0, 0, TimelineZone::LabelRow, 100 - 6, -2},  // raised to >= 0 only below 0
      {583, 24, TimelineZone::LabelRow, 100 + 22, -2},
      {584, 24, TimelineZone::None, 100 + 22, -2},  // over the vertical bar
      {124, 25, TimelineZone::RowTitles, 100, -1},
      {125, 25, TimelineZone::BackgroundRow, 100, -1},
      {125, 49, TimelineZone::BackgroundRow, 100, -1},
      {0, 50, TimelineZone::RowTitles, 100 - 6, 3},
      {123, 50, TimelineZone::RowTitles, 100, 3},
      {124, 50, TimelineZone::ColumnLine, 100,
       3},  // one pixel left of the first line wins over titles
      {125, 74, TimelineZone::ColumnLine, 100, 3},
      {126, 75, TimelineZone::TrackRows, 100, 4},
      {143, 75, TimelineZone::TrackRows, 100, 4},
      {144, 75, TimelineZone::ColumnLine, 100, 4},  // left of the line at 145
      {145, 75, TimelineZone::ColumnLine, 101, 4},  // on it
      {146, 75, TimelineZone::TrackRows, 101, 4},
      // Column lines in the background row are not zone 5.
      {145, 30, TimelineZone::BackgroundRow, 101, -1},
  };
  // Frames truncate toward zero from the title edge: x 0 gives (0 - 125) / 20 = -6, x 583 gives
  // 458 / 20 = 22, and x 124 gives 0; a column line counts from one pixel left of it through the
  // line itself, so 144 and 145 hit the line at 145.
  for (const Case& c : cases) {
    const studio::TimelineHit hit = studio::hitTest(layout, CPoint(c.x, c.y));
    EXPECT_EQ(hit.zone, c.zone) << c.x << "," << c.y;
    EXPECT_EQ(hit.frame, c.frame) << c.x << "," << c.y;
    EXPECT_EQ(hit.row, c.row) << c.x << "," << c.y;
  }
}

TEST(TimelineLayout, FrameNeverNegativeLeftOfTheGrid) {
  studio::TimelineLayout layout = windowOf(600, 300);
  // With firstFrame 0, a hit left of the grid gives frame 0 and not a negative one.
  EXPECT_EQ(studio::hitTest(layout, CPoint(0, 60)).frame, 0);
  EXPECT_EQ(studio::hitTest(layout, CPoint(-400, 60)).frame, 0);
}

TEST(TimelineLayout, PagesColumnsAndClamps) {
  studio::TimelineLayout layout = windowOf(525, 300);
  layout.columnWidth = 10;
  EXPECT_EQ(layout.horizontalPage(), 40);                    // (525 - 125) / 10
  EXPECT_EQ(layout.visibleColumns(), (509 - 125) / 10 + 1);  // the last partial
  EXPECT_EQ(layout.verticalPage(), 10);                      // (300 - 50) / 25
  EXPECT_EQ(layout.pictureSize(), CSize(509, 284));
  // Clamping keeps a full page in view: 1000 frames with a 40-frame page cap the first frame at
  // 960, and values below 0 or ranges shorter than a page give 0.
  EXPECT_EQ(layout.clampFirstFrame(990, 1000), 960);
  EXPECT_EQ(layout.clampFirstFrame(-5, 1000), 0);
  EXPECT_EQ(layout.clampFirstFrame(20, 30), 0);  // a range shorter than the page
  // With a 10-row page, first track 45 is pulled back to 40.
  EXPECT_EQ(layout.clampFirstTrack(45), 40);
  // A short window counts as three rows high.
  EXPECT_EQ(windowOf(300, 20).verticalPage(), 1);
  // The 20-pixel height is treated as 75, so the page is (75 - 50) / 25 = 1 row and the picture 75
  // - 16 = 59 pixels high.
  EXPECT_EQ(windowOf(300, 20).pictureSize().cy, 75 - 16);
}

TEST(TimelineLayout, RowTopsFollowTheVerticalScroll) {
  studio::TimelineLayout layout = windowOf(600, 300);
  layout.firstTrack = 2;
  // The background row stays at 25 whatever the scroll, a track above firstTrack gets -1, and
  // visible tracks start at 50, 25 pixels apart: track 5 is 50 + 3 * 25 = 125.
  EXPECT_EQ(layout.rowTop(-1), 25);
  EXPECT_EQ(layout.rowTop(1), -1);  // scrolled away above
  EXPECT_EQ(layout.rowTop(2), 50);
  EXPECT_EQ(layout.rowTop(5), 125);
}

TEST(TimelineLayout, ColumnWidthStepsStayWithinSixToTwenty) {
  // Steps are clamped to the range 6 to 20: 19 + 1 stops at 20, 6 - 1 stays 6, and 10 - 3 gives 7.
  EXPECT_EQ(studio::steppedColumnWidth(20, 1), 20);
  EXPECT_EQ(studio::steppedColumnWidth(19, 1), 20);
  EXPECT_EQ(studio::steppedColumnWidth(6, -1), 6);
  EXPECT_EQ(studio::steppedColumnWidth(10, -3), 7);
}

}  // namespace
