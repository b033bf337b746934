/*
 * Checks the studio's stage geometry functions against hand-worked numbers. It covers where a
 * score cell lands in the zoomed buffer, the buffer size at a zoom and screen ratio, the zoom
 * steps and the fitted zoom, and how scrolling is clamped, centred and kept steady across a zoom.
 * It also covers how grouped cells and animation paths are read from a score, and how full-screen
 * playback fits the stage between bands. Most tests share the 400-pixel kMargin and a 640 by 480
 * stage, so some numbers recur: the 100 % buffer, for one, is 1440 by 1280.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/score/framedata.h"
#include "studio/stage/animation_path.h"
#include "studio/stage/stage_geometry.h"
#include "studio/stage/stage_renderer.h"

namespace {

// The room around the stage on each side, in buffer pixels. It is not scaled by the zoom, as the
// buffer sizes below show: a 640 stage at 50 % gives 320 + 800 = 1120.
const CSize kMargin(400, 400);

// Builds a cell of member 1 whose x and y are its centre, as the expected rectangles show. A flip
// of 1 swaps left and right, 2 swaps top and bottom, and 3 swaps both.
itemdata cellAt(int x, int y, int width, int height, int flip = 0) {
  itemdata cell;
  cell.member = 1;
  cell.x = x;
  cell.y = y;
  cell.width = width;
  cell.height = height;
  cell.flip = flip;
  return cell;
}

// The expected rectangles follow from scaling the centre and the size separately, each truncated,
// then putting the left edge half the scaled size before the centre. At 200 %, x 100 becomes 200
// and width 41 becomes 82, so left is 400 + 200 - 41 = 559 and right is 559 + 82 = 641; scaling
// the edges alone would give 560.
TEST(StudioStageGeometry, CellRectanglesAtEachZoom) {
  struct Case {
    itemdata cell;
    int zoom;
    CRect expected;
  } cases[] = {
      {cellAt(100, 50, 41, 21), 50, CRect(440, 420, 460, 430)},
      {cellAt(100, 50, 41, 21), 100, CRect(480, 440, 521, 461)},
      {cellAt(100, 50, 41, 21), 200, CRect(559, 479, 641, 521)},
      {cellAt(100, 50, 41, 21), 75, CRect(460, 430, 490, 445)},
      // Truncation toward zero on the left of the stage.
      {cellAt(-7, -7, 3, 3), 50, CRect(397, 397, 398, 398)},
      {cellAt(-100, 0, 40, 10), 100, CRect(280, 395, 320, 405)},
  };
  // In the -7 case, -7 * 50 / 100 truncates to -3, not -4, and width 3 becomes 1, so the cell
  // spans 397 to 398.
  for (const Case& c : cases) {
    EXPECT_EQ(studio::stageCellRect(c.cell, c.zoom, kMargin), c.expected)
        << c.cell.x << "," << c.cell.width << " at " << c.zoom;
  }
}

// This is the first test's cell at 100 % under each flip value. A flip swaps the rectangle's edges
// rather than moving it, so the result is an unnormalized CRect whose left or top can exceed its
// right or bottom.
TEST(StudioStageGeometry, FlipsSwapTheEdges) {
  const CRect plain(480, 440, 521, 461);
  struct Case {
    int flip;
    CRect expected;
  } cases[] = {
      {0, plain},
      {1, CRect(521, 440, 480, 461)},
      {2, CRect(480, 461, 521, 440)},
      {3, CRect(521, 461, 480, 440)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(studio::stageCellRect(cellAt(100, 50, 41, 21, c.flip), 100, kMargin), c.expected)
        << c.flip;
  }
}

// Buffer size is the stage scaled by the zoom and truncated, plus the margin twice: 321 by 241 at
// 75 % gives 240 by 180 before the 800 is added.
TEST(StudioStageGeometry, BufferSizeZoomStepsAndScrollLimits) {
  EXPECT_EQ(studio::stageBufferSize(CSize(640, 480), 50, kMargin), CSize(1120, 1040));
  EXPECT_EQ(studio::stageBufferSize(CSize(640, 480), 100, kMargin), CSize(1440, 1280));
  EXPECT_EQ(studio::stageBufferSize(CSize(640, 480), 200, kMargin), CSize(2080, 1760));
  EXPECT_EQ(studio::stageBufferSize(CSize(321, 241), 75, kMargin), CSize(240 + 800, 180 + 800));
  // At device pixels zoom and margin grow by the screen's ratio.
  EXPECT_EQ(studio::deviceBufferSize(CSize(640, 480), 100, kMargin, 1.0), CSize(1440, 1280));
  // At ratio 2 both the 100 % zoom and the margin double: 1280 + 1600 by 960 + 1600.
  EXPECT_EQ(studio::deviceBufferSize(CSize(640, 480), 100, kMargin, 2.0), CSize(2880, 2560));
  // Ratio 1.5 at 50 % acts as 75 % with a 600-pixel margin.
  EXPECT_EQ(studio::deviceBufferSize(CSize(640, 480), 50, kMargin, 1.5),
            CSize(480 + 1200, 360 + 1200));

  // Zooming in goes to the next step of 25 and stops at 200; zooming out goes to the step below
  // and stops at 50.
  const int in[][2] = {{50, 75}, {100, 125}, {175, 200}, {200, 200}};
  for (const auto& step : in) EXPECT_EQ(studio::zoomedIn(step[0]), step[1]);
  const int out[][2] = {{200, 175}, {100, 75}, {75, 50}, {50, 50}};
  for (const auto& step : out) EXPECT_EQ(studio::zoomedOut(step[0]), step[1]);

  // Negative scrolls clamp to 0, and the expected upper limit, 1440, equals 640 plus two 400-pixel
  // margins.
  EXPECT_EQ(studio::clampScroll(-5, 640), 0);
  EXPECT_EQ(studio::clampScroll(350, 640), 350);
  EXPECT_EQ(studio::clampScroll(5000, 640), 1440);
}

// When the buffer is at least as wide as the view, the scroll is the origin. When it is narrower,
// the origin is half the difference, so it is negative and centres the picture: (1120 - 1920) / 2
// = -400, and (1121 - 1920) / 2 truncates toward zero to -399.
TEST(StudioStageGeometry, ViewOriginCentresANarrowPicture) {
  EXPECT_EQ(studio::viewOrigin(350, 1440, 1000), 350);
  EXPECT_EQ(studio::viewOrigin(0, 1120, 1920), -400);
  EXPECT_EQ(studio::viewOrigin(0, 1121, 1920), -399);
  EXPECT_EQ(studio::viewOrigin(0, 1440, 1440), 0);
}

// When the stage is no wider than the view, the scroll puts the stage's centre (margin plus half
// the stage) at the view's centre. A stage exactly as wide as the view, 1000 in 1000, still takes
// this path: 400 + 500 - 500 = 400.
TEST(StudioStageGeometry, AStageThatFitsStartsCentred) {
  // 640 wide in a 1000 pixel view: 180 pixels on either side.
  EXPECT_EQ(studio::initialScroll(640, 400, 1000), 400 + 320 - 500);
  EXPECT_EQ(studio::initialScroll(1000, 400, 1000), 400);
  // Larger than the view: the corner 50 pixels in, as always.
  EXPECT_EQ(studio::initialScroll(1280, 400, 1000), studio::kInitialScroll);
}

// Passes the stage centre as the view point, so the centre's view position must survive the zoom.
// For 640 going from 100 % to 125 % at scroll 350, the centre sits at 400 + 320 - 350 = 370, and
// keeping it there needs 400 + 400 - 370 = 430. That is why the second case starts from 430 and
// zooms back.
TEST(StudioStageGeometry, ZoomKeepsTheStageCentreInPlace) {
  const CSize margin = kMargin;
  const int view = 900;
  const struct {
    int stage;
    int before;
    int after;
    int scroll;
  } cases[] = {
      {640, 100, 125, 350}, {640, 125, 100, 430}, {640, 100, 50, 200},
      {480, 200, 175, 600}, {321, 75, 100, 120},
  };
  for (const auto& c : cases) {
    // Widths are scaled and truncated as in the buffer sizes above, with the product taken in 64
    // bits.
    const int stageBefore = int(std::int64_t(c.stage) * c.before / 100);
    const int stageAfter = int(std::int64_t(c.stage) * c.after / 100);
    const int centreBefore = int(margin.cx) + stageBefore / 2 - c.scroll;
    const int scroll = studio::scrollKeepingPoint(c.scroll, centreBefore, int(margin.cx), c.stage,
                                                  c.before, c.after);
    EXPECT_EQ(int(margin.cx) + stageAfter / 2 - scroll, centreBefore)
        << c.stage << " " << c.before << "->" << c.after;
    // And the stage centre is where the view showed it (inside the view here).
    EXPECT_GE(centreBefore, 0);
    // view is used only here, to check that each case's centre was visible before the zoom.
    EXPECT_LT(centreBefore, view);
  }
}

TEST(StudioStageGeometry, ZoomKeepsThePointUnderTheMouseInPlace) {
  const int margin = int(kMargin.cx);
  const struct {
    int stage;
    int before;
    int after;
    int scroll;
    int mouse;  // in the view
  } cases[] = {
      {640, 100, 125, 350, 10},  {640, 100, 125, 350, 700}, {640, 125, 100, 430, 333},
      {1024, 87, 100, 300, 500}, {480, 200, 50, 600, 20},   {1600, 37, 50, 0, 640},
  };
  for (const auto& c : cases) {
    // The stage point under the mouse, in stage pixels, before and after.
    const double before = double(c.scroll + c.mouse - margin) * 100 / c.before;
    const int scroll =
        studio::scrollKeepingPoint(c.scroll, c.mouse, margin, c.stage, c.before, c.after);
    const double after = double(scroll + c.mouse - margin) * 100 / c.after;
    // The tolerance allows one buffer pixel at the new zoom (100 / after stage pixels) plus one
    // for the integer scroll: 1.8 stage pixels at 125 %.
    EXPECT_NEAR(after, before, 100.0 / c.after + 1)
        << c.stage << " " << c.before << "->" << c.after << " at " << c.mouse;
  }
}

// A zoom between steps moves to a neighbouring step: 87 goes in to 100 and out to 75, 124 goes in
// to 125, and 126 goes out to 125. Zooming in from 10 reaches 25, while zooming out from below 50
// keeps the value.
TEST(StudioStageGeometry, ZoomStepsFromAFittedZoomGoToTheNeighbouringSteps) {
  const int in[][2] = {{87, 100}, {40, 50}, {10, 25}, {199, 200}, {124, 125}};
  for (const auto& step : in) EXPECT_EQ(studio::zoomedIn(step[0]), step[1]) << step[0];
  // Below the smallest step a fitted zoom stays: zooming out never enlarges.
  const int out[][2] = {{87, 75}, {60, 50}, {40, 40}, {126, 125}, {10, 10}};
  for (const auto& step : out) EXPECT_EQ(studio::zoomedOut(step[0]), step[1]) << step[0];
}

// The cases agree with a fit that leaves 16 pixels of the view free each way, takes the smaller
// ratio truncated, and clamps to kMinFitZoom and kMaxZoom. For 640 by 480 in 900 by 430 that is
// min(884 * 100 / 640, 414 * 100 / 480) = min(138, 86) = 86. In every case here the opening zoom
// is that fit capped at 100.
TEST(StudioStageGeometry, FitZoomShowsTheWholeStageInTheView) {
  const struct {
    CSize stage;
    CSize view;
    int opening;  // 100 when it fits, else the fit
  } cases[] = {
      {CSize(640, 480), CSize(1000, 700), 100},  // smaller than the view
      {CSize(640, 480), CSize(656, 496), 100},   // just fits with its room
      {CSize(640, 480), CSize(900, 430), 86},    // too tall
      {CSize(1024, 768), CSize(800, 500), 63},   // the small screen
      {CSize(1600, 1200), CSize(700, 400), 32},  // the largest project
      {CSize(1600, 1200), CSize(100, 80), 10},   // never below the smallest fit
      {CSize(320, 240), CSize(0, 0), 10},        // a view not laid out yet
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.stage.cx << "x" << c.stage.cy << " in " << c.view.cx << "x" << c.view.cy);
    const int fit = studio::fitZoom(c.stage, c.view);
    EXPECT_EQ(studio::openingZoom(c.stage, c.view), c.opening);
    EXPECT_GE(fit, studio::kMinFitZoom);
    EXPECT_LE(fit, studio::kMaxZoom);
    const int shownWidth = int(std::int64_t(c.stage.cx) * fit / 100);
    const int shownHeight = int(std::int64_t(c.stage.cy) * fit / 100);
    // At the floor the stage can be larger than the view, as with the 0 by 0 view, so only fits
    // above kMinFitZoom are checked against the view size.
    if (fit > studio::kMinFitZoom) {
      // Inside the view, and one more per cent would not be.
      EXPECT_LE(shownWidth, c.view.cx);
      EXPECT_LE(shownHeight, c.view.cy);
    }
    // The one-more-per-cent check compares against the view less the 16 pixels the fit keeps free.
    // It is skipped at either clamp, where the next per cent was not what limited the fit.
    if (fit < studio::kMaxZoom && fit > studio::kMinFitZoom) {
      EXPECT_TRUE(int(std::int64_t(c.stage.cx) * (fit + 1) / 100) > c.view.cx - 16 ||
                  int(std::int64_t(c.stage.cy) * (fit + 1) / 100) > c.view.cy - 16);
    }
  }
  // A small stage in a large view is enlarged by the command, up to 200 %.
  EXPECT_EQ(studio::fitZoom(CSize(320, 240), CSize(1200, 900)), 200);
  // Without the cap at 100 the fit enlarges. Here the height limits it: 684 * 100 / 480 = 142.
  EXPECT_EQ(studio::fitZoom(CSize(640, 480), CSize(1000, 700)), 142);
}

// Fixture with an empty score. store writes one cell whose y is half its x and whose height is
// half its width, and stops the test when Set does not return 1.
class StudioStageScore : public ::testing::Test {
protected:
  void store(int track, int frame, int member, int x, int width, int flags) {
    itemdata cell;
    cell.member = member;
    cell.frame = frame;
    cell.x = x;
    cell.y = x / 2;
    cell.width = width;
    cell.height = width / 2;
    cell.flags = flags;
    ASSERT_EQ(score.Set(track, &cell), 1);
  }
  framedata score;
};

// Track 1 holds entries at frames 5, 7 and 10, joined by SetGroup, and track 2 holds a group cell
// from frame 100 sized 500 across and 1000 down. The expected sizes agree with those values acting
// as thousandths: member 3, at 40 by 20, shows as 20 by 20. Frames are taken by offset from frame
// 100, so 102 shows frame 7's member, 105 shows frame 10's, and 106 shows member 3 again.
TEST_F(StudioStageScore, GroupCellsShowTheirEntryAtItsScaledSize) {
  store(1, 5, 3, 0, 40, 0);
  store(1, 7, 4, 0, 60, 0);
  store(1, 10, 5, 0, 80, 0);
  ASSERT_EQ(score.SetGroup(1, 5, 3), 1);
  itemdata group;
  group.group = 1;
  group.frame = 100;
  group.x = 10;
  group.width = 500;
  group.height = 1000;
  group.flags = 1;
  ASSERT_EQ(score.Set(2, &group), 1);
  group.frame = 120;
  group.flags = 0;
  ASSERT_EQ(score.Set(2, &group), 1);
  struct Case {
    int frame;
    int member;
    int width;
    int height;
  } cases[] = {{100, 3, 20, 20}, {102, 4, 30, 30}, {105, 5, 40, 40}, {106, 3, 20, 20}};
  for (const Case& c : cases) {
    const itemdata shown = studio::shownCell(score, 2, c.frame);
    EXPECT_EQ(shown.member, c.member) << c.frame;
    EXPECT_EQ(shown.width, c.width) << c.frame;
    EXPECT_EQ(shown.height, c.height) << c.frame;
  }
  // The entry read on its own track keeps its stored width.
  EXPECT_EQ(studio::shownCell(score, 1, 5).width, 40);
}

TEST_F(StudioStageScore, PathRunsThroughTheRunWithMarkersButTheCurrentCell) {
  store(3, 10, 1, 100, 10, 1);
  // The frame-10 cell has flags 1 and the later ones have 0. A lone cell gives no path, and
  // neither does frame 60, whose cell sits where frame 40's does.
  EXPECT_TRUE(studio::animationPath(score, 3, 10, 100, kMargin).points.empty());
  store(3, 40, 1, 300, 10, 0);
  store(3, 60, 1, 300, 10, 0);
  EXPECT_TRUE(studio::animationPath(score, 3, 60, 100, kMargin).points.empty());

  // At 50 % the path has one point per frame from 10 to 40, 31 in all. Each is the cell's centre
  // scaled and shifted by the margin: (100, 50) becomes (450, 425) and (300, 150) becomes (550,
  // 475).
  const studio::AnimationPath path = studio::animationPath(score, 3, 40, 50, kMargin);
  ASSERT_EQ(path.points.size(), 31u);
  EXPECT_EQ(path.points.front(), CPoint(450, 425));
  EXPECT_EQ(path.points.back(), CPoint(550, 475));
  // Markers are the run's cells other than the one at the current frame, so at frame 40 only frame
  // 10 remains. Its marker rectangle is a 20-pixel square centred on (450, 425).
  ASSERT_EQ(path.markers.size(), 1u);
  EXPECT_EQ(path.markers[0].frame, 10);
  EXPECT_EQ(path.markers[0].x, 100);
  EXPECT_EQ(path.markers[0].y, 50);
  EXPECT_EQ(studio::pathMarkerRect(path.markers[0], 50, kMargin), CRect(440, 415, 460, 435));

  // From frame 25, between the cells, both the frame 10 and the frame 40 cells are markers.
  const studio::AnimationPath middle = studio::animationPath(score, 3, 25, 100, kMargin);
  ASSERT_EQ(middle.markers.size(), 2u);
  EXPECT_EQ(middle.markers[1].frame, 40);
}

// The stage is scaled by the smaller of the window-to-stage ratios and centred, with bands ordered
// top, left, right, bottom. 640 by 480 on 1920 by 1080 scales by 2.25 to 1440 wide, leaving 240 on
// each side; 800 by 200 in 600 by 400 scales by 0.75 to 150 high, leaving 125 above and below.
TEST(StudioStageGeometry, FullScreenFitsTheStageOnBlackBandsAsTheRuntime) {
  const studio::FullScreenLayout same =
      studio::fullScreenLayout(CSize(1600, 1200), CSize(640, 480));
  EXPECT_EQ(same.stage, CRect(0, 0, 1600, 1200));
  for (const CRect& band : same.bands) EXPECT_TRUE(band.IsRectEmpty());
  // A wide screen: bands at the left and the right.
  const studio::FullScreenLayout wide =
      studio::fullScreenLayout(CSize(1920, 1080), CSize(640, 480));
  EXPECT_EQ(wide.stage, CRect(240, 0, 1680, 1080));
  EXPECT_EQ(wide.bands[1], CRect(0, 0, 240, 1080));
  EXPECT_EQ(wide.bands[2], CRect(1680, 0, 1920, 1080));
  EXPECT_TRUE(wide.bands[0].IsRectEmpty());
  // A tall stage on a small window: bands above and below, the stage made smaller.
  const studio::FullScreenLayout tall = studio::fullScreenLayout(CSize(600, 400), CSize(800, 200));
  EXPECT_EQ(tall.stage, CRect(0, 125, 600, 275));
  EXPECT_EQ(tall.bands[0], CRect(0, 0, 600, 125));
  EXPECT_EQ(tall.bands[3], CRect(0, 275, 600, 400));

  // Clicks are scaled back to stage pixels.
  const struct {
    CPoint window;
    CPoint stage;
  } clicks[] = {{CPoint(240, 0), CPoint(0, 0)},
                {CPoint(960, 540), CPoint(320, 240)},
                {CPoint(1679, 1079), CPoint(639, 479)}};
  // Clicks map back by subtracting the band and dividing by the scale, truncated. For (1679, 1079)
  // that is 1439 / 2.25 = 639.6 and 1079 / 2.25 = 479.6, giving (639, 479), the last stage pixel.
  for (const auto& click : clicks) {
    EXPECT_EQ(studio::fullScreenToStage(wide, CSize(640, 480), click.window), click.stage);
  }
}

}  // namespace
