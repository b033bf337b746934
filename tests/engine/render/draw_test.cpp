// The engine's own composition of a frame at any output size.

#include <gtest/gtest.h>

#include "composition_fixture.h"

using namespace render_test;

namespace {

// The frame drawn over a grey 640 by 480 canvas.
Picture drawn(Stage& stage, std::int64_t frame) {
  Canvas canvas(640, 480, kGrey);
  stage.engine.Draw(&canvas.dc, CRect(0, 0, 640, 480), frame);
  return copyOf(*canvas.picture);
}

DWORD half(DWORD a, DWORD b) {
  return fromChannels((channel(a, 0) + channel(b, 0)) >> 1, (channel(a, 1) + channel(b, 1)) >> 1,
                      (channel(a, 2) + channel(b, 2)) >> 1);
}

}  // namespace

TEST(Draw, ScoreWithoutAFrameAfterZeroDrawsNothing) {
  Stage stage;
  EXPECT_EQ(spanOf(*drawn(stage, 0), kGrey, 0), std::make_pair(0, 639));
  stage.put(1, cellOf(1, 0, 100, 100, 50, 50));
  const Picture canvas = drawn(stage, 0);
  EXPECT_EQ(pixelAt(*canvas, 100, 100), kGrey);
}

TEST(Draw, FramesPastTheEndRepeatTheScore) {
  Stage stage;
  // Unlinked cells, each seen only at its own frame, at telling places.
  stage.put(1, cellOf(1, 1, 20, 20, 10, 10));
  stage.put(1, cellOf(1, 50, 50, 20, 10, 10));
  stage.put(1, cellOf(1, 100, 100, 20, 10, 10));
  const std::pair<std::int64_t, int> frames[] = {
      {100, 100}, {101, 20}, {250, 50}, {50, 50}, {(std::int64_t(7) << 32) + 50, 50}, {1, 20}};
  for (const auto& [frame, x] : frames) {
    SCOPED_TRACE(frame);
    const Picture canvas = drawn(stage, frame);
    EXPECT_EQ(spanOf(*canvas, kRed, 20), std::make_pair(x - 5, x + 4));
  }
}

TEST(Draw, OutputScalingTruncates) {
  Stage stage;
  stage.put(1, cellOf(1, 1, 101, 101, 51, 51));
  // Half size: x 50, width 25, so columns 38 to 62.
  {
    Canvas canvas(320, 240, kGrey);
    stage.engine.Draw(&canvas.dc, CRect(0, 0, 320, 240), 1);
    EXPECT_EQ(spanOf(canvas, kRed, 50), std::make_pair(38, 62));
    EXPECT_EQ(rowsOf(canvas, kRed, 50), std::make_pair(38, 62));
  }
  // The stage size itself: the cell's own values, columns 76 to 126.
  {
    const Picture canvas = drawn(stage, 1);
    EXPECT_EQ(spanOf(*canvas, kRed, 101), std::make_pair(76, 126));
    EXPECT_EQ(rowsOf(*canvas, kRed, 101), std::make_pair(76, 126));
  }
  // An area away from the origin: drawn there, nothing outside it touched.
  {
    Canvas canvas(640, 480, kGrey);
    canvas.dc.FillSolidRect(10, 20, 320, 240, kGreen);
    stage.engine.Draw(&canvas.dc, CRect(10, 20, 330, 260), 1);
    EXPECT_EQ(spanOf(canvas, kRed, 70), std::make_pair(48, 72));
    EXPECT_EQ(canvas.at(11, 21), 0x0000FF00u);
    EXPECT_EQ(canvas.at(9, 70), kGrey);
  }
}

TEST(Draw, GroupCellsTakeMemberAndSizeFromTheirEntry) {
  Stage stage;
  stage.engine.score->setGroupTable(0, {GroupEntry{2, 0, 80, 60}});
  itemdata cell = cellOf(0, 1, 100, 100, 500, 500);
  cell.group = 1;
  stage.put(1, cell);
  const Picture canvas = drawn(stage, 1);
  EXPECT_EQ(spanOf(*canvas, kGreen, 100), std::make_pair(80, 119));
  EXPECT_EQ(rowsOf(*canvas, kGreen, 100), std::make_pair(85, 114));
}

TEST(Draw, MembersOutOfRangeAndEmptySlotsDrawNothing) {
  Stage stage;
  stage.put(1, cellOf(101, 1, 100, 100, 40, 40));
  stage.put(2, cellOf(4, 1, 200, 100, 40, 40));
  stage.put(3, cellOf(-3, 1, 300, 100, 40, 40));
  const Picture canvas = drawn(stage, 1);
  EXPECT_EQ(spanOf(*canvas, kGrey, 100), std::make_pair(0, 639));
}

TEST(Draw, HigherTracksCoverLowerOnes) {
  Stage stage;
  stage.put(2, cellOf(2, 1, 100, 100, 20, 20));
  stage.put(1, cellOf(1, 1, 110, 100, 20, 20));
  const Picture canvas = drawn(stage, 1);
  EXPECT_EQ(spanOf(*canvas, kGreen, 100), std::make_pair(90, 109));
  EXPECT_EQ(spanOf(*canvas, kRed, 100), std::make_pair(110, 119));
}

TEST(Draw, FlipThreeTurnsTheCellHalfWay) {
  Stage stage;
  stage.put(1, cellOf(3, 1, 100, 100, 8, 4, 0, 3));
  const Picture canvas = drawn(stage, 1);
  // Rectangle 96..103 by 98..101, read from the far corner.
  for (int y = 98; y < 102; ++y) {
    for (int x = 96; x < 104; ++x) {
      const int mx = (103 - x) / 2, my = (101 - y) / 2;
      EXPECT_EQ(pixelAt(*canvas, x, y), mx == 3 ? kGrey : codedPixel(mx, my)) << x << "," << y;
    }
  }
}

TEST(Draw, SimpleEffectRunsHideTheCellAtTheirEmptyEnd) {
  struct Case {
    int flags;
    int frame;
    bool visible;
    DWORD color;  // at the centre when visible
  };
  const Case cases[] = {// Rising blend: step 0 at the first frame, full at the last.
                        {4, 10, false, 0},
                        {4, 15, true, half(kRed, kGrey)},
                        {4, 20, true, kRed},
                        // Falling blend: full at the first frame, gone at the last.
                        {8, 10, true, kRed},
                        {8, 15, true, half(kRed, kGrey)},
                        {8, 20, false, 0},
                        // Rising blinds, dissolve: hidden at the first frame too.
                        {64, 10, false, 0},
                        {16, 10, false, 0},
                        {128, 20, false, 0},
                        {32, 20, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "flags " << c.flags << " frame " << c.frame);
    Stage stage;
    stage.put(1, cellOf(1, 10, 100, 100, 20, 20, c.flags + 1));
    stage.put(1, cellOf(1, 20, 100, 100, 20, 20));
    const Picture canvas = drawn(stage, c.frame);
    EXPECT_EQ(pixelAt(*canvas, 100, 100), c.visible ? c.color : kGrey);
  }
}

TEST(Draw, TransitionRunsGoFromTheCellToTheEndMember) {
  struct Case {
    int frame;
    DWORD color;
  };
  // Cross blend from member 1 to member 2 over frames 10 to 20.
  for (const Case& c : {Case{10, kRed}, Case{15, half(kRed, kGreen)}, Case{20, kGreen}}) {
    SCOPED_TRACE(c.frame);
    Stage stage;
    stage.put(1, cellOf(1, 10, 100, 100, 20, 20, 24 * 256 + 1));
    stage.put(1, cellOf(2, 20, 100, 100, 20, 20));
    const Picture canvas = drawn(stage, c.frame);
    EXPECT_EQ(pixelAt(*canvas, 100, 100), c.color);
  }
}
