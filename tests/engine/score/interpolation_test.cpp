// Straight and curve interpolation as the stage shows it.

#include <climits>

#include <gtest/gtest.h>

#include "engine/score/item.h"
#include "score_fixtures.h"

namespace {

using score_test::CellFixture;
using score_test::store;

// Each case gives start and end values, the frame distance, the frame asked for, and the expected
// result. One number fills x, y, width and height alike.
struct StraightCase {
  int fromX;
  int toX;
  int distance;
  int step;
  int expected;
};

TEST(ScoreInterpolation, StraightStepsDivideByTheDistancePlusOne) {
  // 10 to 0 over 2: step -1000 / 3 = -333, then (-333 + 1000) / 100 = 6.
  // 0 to -7 over 2: step -700 / 3 = -233, then -233 / 100 truncates to -2.
  const StraightCase cases[] = {
      {0, 110, 10, 1, 10}, {0, 110, 10, 5, 50}, {0, 110, 10, 9, 90},   {10, 0, 2, 1, 6},
      {0, -7, 2, 1, -2},   {-5, 5, 1, 0, -5},   {100, 100, 4, 3, 100},
  };
  // The step is (to - from) * 100 / (distance + 1), and the value is (from * 100 + step * frame) /
  // 100. For 0 to 110 over 10 the step is 1000, so frame 5 gives 50.
  for (const StraightCase& c : cases) {
    // Flags 1 is the straight link from this cell to the next.
    itemdata a = score_test::makeCell(
        {.frame = 0, .flags = 1, .x = c.fromX, .y = c.fromX, .width = c.fromX, .height = c.fromX});
    itemdata b = score_test::makeCell(
        {.frame = c.distance, .x = c.toX, .y = c.toX, .width = c.toX, .height = c.toX});
    // GetHokan1 is called directly with the frame asked for. The result is a new record marked
    // interpolated, with that frame and no next link.
    const itemdata r = item::GetHokan1(&a, &b, c.step);
    EXPECT_EQ(r.x, c.expected) << c.fromX << " to " << c.toX << " at " << c.step;
    EXPECT_EQ(r.y, c.expected);
    EXPECT_EQ(r.width, c.expected);
    EXPECT_EQ(r.height, c.expected);
    EXPECT_EQ(r.interpolated, 1);
    EXPECT_EQ(r.frame, c.step);
    EXPECT_EQ(r.next, nullptr);
  }
}

TEST(ScoreInterpolation, StraightLinkShowsTheEndCellAtItsOwnFrame) {
  item track;
  store(track, {.frame = 0, .flags = 1, .x = 0});
  store(track, {.frame = 10, .x = 110});
  // Frame 9 follows the formula: 9000 / 100 = 90. At frame 10 the stored cell shows 110, not the
  // formula's 100.
  EXPECT_EQ(track.GetItem(9).x, 90);
  EXPECT_EQ(track.GetItem(10).x, 110);
}

TEST(ScoreInterpolation, InBetweenCellsKeepTheStartCellsOtherFields) {
  // Both link kinds, straight (1) and curve (2), are checked.
  for (int link : {1, 2}) {
    item track;
    itemdata a =
        score_test::makeCell({.frame = 0, .member = 5, .flags = link | 16 | (7 << 8), .group = 3});
    a.flip = 3;
    // SetItem is called directly here because flip is set after the cell is built.
    track.SetItem(&a);
    store(track, {.frame = 8, .member = 6, .x = 80});
    const itemdata c = track.GetItem(4);
    EXPECT_EQ(c.member, 5);
    EXPECT_EQ(c.group, 3);
    EXPECT_EQ(c.flip, 3);
    EXPECT_EQ(c.flags, link | 16 | (7 << 8));
  }
}

TEST(ScoreInterpolation, CurveThroughTwoKnotsLandsHalfway) {
  item track;
  store(track, {.frame = 0, .flags = 2, .x = 0, .y = 40, .width = 0, .height = 0});
  store(track, {.frame = 10, .x = 100, .y = 0, .width = 110, .height = 110});
  // With only two knots the curve is a line: x runs 0 to 100 and y runs 40 to 0, so frame 5 gives
  // 50 and 20.
  const itemdata c = track.GetItem(5);
  EXPECT_EQ(c.x, 50);
  EXPECT_EQ(c.y, 20);
  // Size still follows the straight step, n = distance + 1.
  EXPECT_EQ(c.width, 50);
  EXPECT_EQ(c.height, 50);
  EXPECT_EQ(c.interpolated, 1);
}

// Cells at frames 0 to 50, ten apart; knot i of a curve lies on x = 10 i²,
// y = 5 i² + 1. The earliest cell is far off that curve.
void storeQuadraticRun(item& track) {
  // Frame 0 is linked by curve but lies far off the quadratic, so using it as a knot would move
  // the results.
  store(track, {.frame = 0, .flags = 2, .x = 99999, .y = -99999});
  for (int i = 0; i < 4; ++i) {
    // Knots i = 0 to 3 sit at frames 10 to 40, each curve-linked onward.
    store(track, {.frame = 10 * (i + 1), .flags = 2, .x = 10 * i * i, .y = 5 * i * i + 1});
  }
  // The cell at 50 is knot 4 (160 = 10 * 16, 81 = 5 * 16 + 1) and has no link.
  store(track, {.frame = 50, .x = 160, .y = 81});
}

TEST(ScoreInterpolation, CurveTakesAtMostThreeCurvePredecessors) {
  item track;
  storeQuadraticRun(track);
  // A is the cell at 40 (knot 3), B at 50; t = 3.5 on the quadratic.
  const itemdata c = track.GetItem(45);
  // A at 40 takes 30, 20 and 10 as its three predecessors, and frame 0 is left out. The knots at
  // 10 to 50 with parameters 0 to 4 put frame 45 at t = 3.5. 122.5 truncates to 122.
  EXPECT_EQ(c.x, 122);  // 10 × 12.25
  EXPECT_EQ(c.y, 62);   // 5 × 12.25 + 1
}

TEST(ScoreInterpolation, CurveStopsAtAPredecessorThatIsNotCurveLinked) {
  item track;
  store(track, {.frame = 0, .flags = 1, .x = 500});
  store(track, {.frame = 10, .flags = 2, .x = 0});
  store(track, {.frame = 20, .x = 100});
  // Frame 0 is straight-linked, so it is not a knot. Only the knots at 10 and 20 are used, giving
  // the halfway value 50.
  EXPECT_EQ(track.GetItem(15).x, 50);
}

TEST(ScoreInterpolation, CurveUsesTheCellAfterBOnlyWhenBLinksOnByCurve) {
  struct Case {
    int bLink;
    int expectedX;
  };
  // Knots (0, 0), (1, 100) and, when used, (2, 0): the parabola 200t - 100t²
  // gives 75 at t = 0.5; the two-knot line gives 50.
  const Case cases[] = {{0, 50}, {1, 50}, {3, 50}, {2, 75}};
  // Only flag value 2 on B brings the cell at 20 in as a third knot. Values 0, 1 and 3 all give
  // the two-knot line.
  for (const Case& c : cases) {
    item track;
    store(track, {.frame = 0, .flags = 2, .x = 0});
    store(track, {.frame = 10, .flags = c.bLink, .x = 100});
    store(track, {.frame = 20, .x = 0});
    EXPECT_EQ(track.GetItem(5).x, c.expectedX) << "link " << c.bLink;
  }
}

TEST(ScoreInterpolation, CurveAtTheEndOfATrackUsesNoCellAfterB) {
  item track;
  store(track, {.frame = 0, .flags = 2, .x = 0});
  store(track, {.frame = 10, .flags = 2, .x = 100});
  // B is linked by curve but has no cell after it, so the two-knot line gives 50.
  EXPECT_EQ(track.GetItem(5).x, 50);
}

TEST(ScoreInterpolation, LagrangeValueTruncatesTowardZero) {
  const POINT knots[] = {{0, 0}, {-3, -3}};
  const float params[] = {0.0f, 1.0f};
  // The exact value is -1.5 on both axes. It comes back as -1, truncated toward zero rather than
  // floored to -2.
  const POINT p = item::GetHValue(knots, params, 2, 0.5f);
  EXPECT_EQ(p.x, -1);
  EXPECT_EQ(p.y, -1);
  // Zero knots answer (0, 0).
  const POINT none = item::GetHValue(knots, params, 0, 0.5f);
  EXPECT_EQ(none.x, 0);
  EXPECT_EQ(none.y, 0);
  // A single knot answers its own value at any t.
  const POINT one = item::GetHValue(knots + 1, params, 1, 0.7f);
  EXPECT_EQ(one.x, -3);
}

TEST(ScoreInterpolation, LagrangeThroughThreeKnotsMatchesTheParabola) {
  const POINT knots[] = {{0, 1}, {10, 6}, {40, 21}};  // x = 10 t², y = 5 t² + 1
  const float params[] = {0.0f, 1.0f, 2.0f};
  // Lagrange at t = 1.5 gives x = 22.5 and y = 12.25, and both truncate.
  const POINT p = item::GetHValue(knots, params, 3, 1.5f);
  EXPECT_EQ(p.x, 22);  // 22.5
  EXPECT_EQ(p.y, 12);  // 12.25
}

TEST(ScoreInterpolation, OutOfRangeValuesDoNotOverflow) {
  item track;
  // The frame and value differences span the whole int range. Frame 0 must still be interpolated,
  // with results inside the range.
  store(track, {.frame = INT_MIN, .flags = 1, .x = INT_MIN, .width = INT_MAX});
  store(track, {.frame = INT_MAX, .x = INT_MAX, .width = INT_MIN});
  const itemdata c = track.GetItem(0);
  EXPECT_EQ(c.interpolated, 1);
  EXPECT_GT(c.x, INT_MIN);
  EXPECT_LT(c.width, INT_MAX);

  // Direct callers may pass a frame outside the pair or cells out of order.
  itemdata a = score_test::makeCell({.frame = 10, .flags = 2, .x = 0});
  // When both cells share frame 10 the distance is 0, so GetHokan1 at that frame gives the start
  // value, 0.
  itemdata b = score_test::makeCell({.frame = 10, .x = 100});
  EXPECT_EQ(item::GetHokan1(&a, &b, 10).x, 0);
  // A frame beyond the pair still yields a record marked interpolated.
  EXPECT_EQ(item::GetHokan2(&a, &b, 99).interpolated, 1);
  // A null start cell yields a record that is not marked interpolated.
  EXPECT_EQ(item::GetHokan1(nullptr, &b, 5).interpolated, 0);
}

}  // namespace
