/*
 * Checks saver::placeStage, which places a stage in a window for each DisplayMode. It gives the
 * target rectangle, the offset, the black bands, the fitted flag and toStage, which maps window
 * points back to the stage. expectTiles is the shared check that the target and the bands tile the
 * window.
 */
#include "saver/stage_placement.h"

#include <gtest/gtest.h>

namespace {

using saver::DisplayMode;

// Every window pixel is covered exactly once by the stage or a black band.
void expectTiles(const saver::StagePlacement& p, CSize window) {
  // Coverage is clipped to the window, so a target larger than the window, as in the cropped case,
  // still passes.
  std::vector<int> cover(std::size_t(window.cx * window.cy), 0);
  auto add = [&](const CRect& r) {
    for (int y = std::max<int>(0, r.top); y < std::min<int>(window.cy, r.bottom); ++y)
      for (int x = std::max<int>(0, r.left); x < std::min<int>(window.cx, r.right); ++x)
        ++cover[std::size_t(y * window.cx + x)];
  };
  add(p.target);
  for (const CRect& band : p.black) add(band);
  // A count of 0 would be a gap, and 2 an overlap between the stage and a band.
  for (int n : cover) ASSERT_EQ(n, 1);
}

TEST(StagePlacementTest, CentredModeLeavesBlackAroundTheStage) {
  const auto p = saver::placeStage(DisplayMode::Centred, CSize(1024, 768), CSize(640, 480));
  // (1024 - 640) / 2 = 192 and (768 - 480) / 2 = 144.
  EXPECT_EQ(p.target, CRect(192, 144, 832, 624));
  EXPECT_EQ(p.offset, CPoint(192, 144));
  expectTiles(p, CSize(1024, 768));
}

TEST(StagePlacementTest, StretchedModesCoverTheWindow) {
  for (DisplayMode mode : {DisplayMode::Preview, DisplayMode::Stretched}) {
    const auto p = saver::placeStage(mode, CSize(1024, 768), CSize(640, 480));
    EXPECT_EQ(p.target, CRect(0, 0, 1024, 768));
    EXPECT_EQ(p.offset, CPoint(0, 0));
    EXPECT_TRUE(p.black.empty());
  }
}

TEST(StagePlacementTest, AStageLargerThanTheWindowIsCentredAndCropped) {
  const auto p = saver::placeStage(DisplayMode::Centred, CSize(300, 200), CSize(640, 100));
  // (300 - 640) / 2 = -170, so the stage hangs past both sides; (200 - 100) / 2 = 50.
  EXPECT_EQ(p.offset, CPoint(-170, 50));
  expectTiles(p, CSize(300, 200));
}

TEST(StagePlacementTest, FittedModeFillsOneSideKeepingTheAspect) {
  struct Case {
    CSize window, stage;
    CRect target;
  };
  // The scale is the smaller of the window/stage ratios. In the first case 1080 / 480 = 2.25 is
  // below 3, giving 1440x1080 with left (1920 - 1440) / 2 = 240. In the last case 300 / 640 makes
  // the height 46.875, and the top is (200 - 47) / 2 = 76.
  const Case cases[] = {
      // 4:3 on 16:9: full height, black left and right.
      {CSize(1920, 1080), CSize(640, 480), CRect(240, 0, 1680, 1080)},
      // Wider than the window: full width, black above and below.
      {CSize(1024, 768), CSize(800, 300), CRect(0, 192, 1024, 576)},
      // Same aspect: the whole window, no bands.
      {CSize(1280, 960), CSize(640, 480), CRect(0, 0, 1280, 960)},
      // Larger than the window: made smaller, never cropped.
      {CSize(640, 480), CSize(1600, 1200), CRect(0, 0, 640, 480)},
      {CSize(300, 200), CSize(640, 100), CRect(0, 76, 300, 123)},  // 46.9 rounds to 47
  };
  for (const Case& c : cases) {
    const auto p = saver::placeStage(DisplayMode::Fitted, c.window, c.stage);
    EXPECT_EQ(p.target, c.target) << c.window.cx << "x" << c.window.cy;
    EXPECT_TRUE(p.fitted);
    expectTiles(p, c.window);
  }
}

TEST(StagePlacementTest, AClickInTheFittedStageReachesTheStagePixelUnderIt) {
  const auto p = saver::placeStage(DisplayMode::Fitted, CSize(1920, 1080), CSize(640, 480));
  EXPECT_EQ(p.toStage(CPoint(240, 0)), CPoint(0, 0));
  // With scale 2.25 and left 240, (1679 - 240) / 2.25 = 639.6 maps down to 639, so the last window
  // pixel reaches the last stage pixel.
  EXPECT_EQ(p.toStage(CPoint(1679, 1079)), CPoint(639, 479));
  EXPECT_EQ(p.toStage(CPoint(960, 540)), CPoint(320, 240));
  // The other modes keep their plain offset.
  const auto centred = saver::placeStage(DisplayMode::Centred, CSize(1024, 768), CSize(640, 480));
  EXPECT_EQ(centred.toStage(CPoint(192, 144)), CPoint(0, 0));
  const auto stretched =
      saver::placeStage(DisplayMode::Stretched, CSize(1024, 768), CSize(640, 480));
  EXPECT_EQ(stretched.toStage(CPoint(100, 50)), CPoint(100, 50));
}

}  // namespace
