#include "saver/stage_placement.h"

#include <gtest/gtest.h>

namespace {

using saver::DisplayMode;

// Every window pixel is covered exactly once by the stage or a black band.
void expectTiles(const saver::StagePlacement& p, CSize window) {
  std::vector<int> cover(std::size_t(window.cx * window.cy), 0);
  auto add = [&](const CRect& r) {
    for (int y = std::max<int>(0, r.top); y < std::min<int>(window.cy, r.bottom); ++y)
      for (int x = std::max<int>(0, r.left); x < std::min<int>(window.cx, r.right); ++x)
        ++cover[std::size_t(y * window.cx + x)];
  };
  add(p.target);
  for (const CRect& band : p.black) add(band);
  for (int n : cover) ASSERT_EQ(n, 1);
}

TEST(StagePlacementTest, CentredModeLeavesBlackAroundTheStage) {
  const auto p = saver::placeStage(DisplayMode::Centred, CSize(1024, 768), CSize(640, 480));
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
  EXPECT_EQ(p.offset, CPoint(-170, 50));
  expectTiles(p, CSize(300, 200));
}

}  // namespace
