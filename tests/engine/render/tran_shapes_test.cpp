// Circles, boxes, the sixteen cells and the nine boxes.

#include <gtest/gtest.h>

#include <cstdint>

#include "tests/engine/render/tran_fixture.h"

namespace {

using namespace tran_test;

using ShapeCase = ShowsBCase;

// Each case gives a name, the transition method, the picture width and height (the predicates
// reuse the same two numbers), a step, a step count, and a predicate that is true for exactly the
// pixels that must show B.
class Shapes : public testing::TestWithParam<ShapeCase> {};

// Every case is checked by one shared helper, with the case's predicate as the full answer for
// every pixel.
TEST_P(Shapes, ShowBExactlyInsideTheShape) { expectShowsBExactly(GetParam()); }

// The circle's radius^2 in the integer steps of the rule.
double circleR2(int W, int H, int k, int n) {
  // D is the squared half-diagonal, with each term truncated on its own. For 61 by 40 that is 3721
  // / 4 = 930 plus 1600 / 4 = 400, so D = 1330. The 64-bit products keep large pictures from
  // overflowing.
  const std::int64_t D = std::int64_t(W) * W / 4 + std::int64_t(H) * H / 4;
  // The expression divides by n after each multiply, truncating as it goes. For k = 13, n = 20:
  // 1330 * 13 / 20 = 864, then 864 * 13 / 20 = 561, so r2 = 561.
  return double(D * k / n * k / n);
}

bool insideCircle(int x, int y, int W, int H, double r2, bool inclusive) {
  // The centre sits at W / 2.0 and H / 2.0. For an odd width such as 61 it falls between pixels,
  // at 30.5.
  const double dx = x - W / 2.0, dy = y - H / 2.0;
  // The inclusive flag decides whether a pixel exactly on the boundary counts as inside. The
  // closing cases use it, so edge pixels there still show A.
  return inclusive ? dx * dx + dy * dy <= r2 : dx * dx + dy * dy < r2;
}

INSTANTIATE_TEST_SUITE_P(
    Rules, Shapes,
    testing::Values(ShapeCase{"CircleOpening", &CTavEngine::Tran_10, 61, 40, 7, 20,
                              [](int x, int y) {
                                // Opening at step 7 of 20 uses k = 20 - 7 = 13, so the circle
                                // grows as the step counts down. B shows strictly inside r2 = 561.
                                return insideCircle(x, y, 61, 40, circleR2(61, 40, 13, 20), false);
                              }},
                    ShapeCase{"CircleOpeningEven", &CTavEngine::Tran_10, 64, 48, 15, 20,
                              [](int x, int y) {
                                // With even sides the centre lands on a pixel: D = 1024 + 576 =
                                // 1600, and k = 5 gives 1600 * 5 / 20 = 400, then 400 * 5 / 20 =
                                // 100. That is radius 10 around (32, 24).
                                return insideCircle(x, y, 64, 48, circleR2(64, 48, 5, 20), false);
                              }},
                    ShapeCase{"CircleClosing", &CTavEngine::Tran_11, 61, 40, 7, 20,
                              [](int x, int y) {
                                // Closing uses k equal to the step itself. 1330 * 7 / 20 = 465,
                                // then 465 * 7 / 20 = 162. B shows only outside that circle,
                                // boundary excluded.
                                return !insideCircle(x, y, 61, 40, circleR2(61, 40, 7, 20), true);
                              }},
                    ShapeCase{"CircleClosingToNothing", &CTavEngine::Tran_11, 30, 20, 0, 20,
                              [](int x, int y) { return !(x == 15 && y == 10); }},
                    // t = 60, u = 30: mx = 20, my = 10.
                    ShapeCase{"BoxOpening", &CTavEngine::Tran_15, 100, 50, 4, 10,
                              [](int x, int y) { return 20 < x && x < 80 && 10 < y && y < 40; }},
                    ShapeCase{"BoxOpeningAtEnd", &CTavEngine::Tran_15, 100, 50, 0, 10,
                              [](int x, int y) { return x > 0 && y > 0; }},
                    ShapeCase{"BoxClosing", &CTavEngine::Tran_16, 100, 50, 4, 10,
                              [](int x, int y) { return !(30 < x && x < 70 && 15 < y && y < 35); }},
                    // The sixteen cells: at s = 15 of 16 only cell (0, 0).
                    ShapeCase{"SixteenFirstCell", &CTavEngine::Tran_20, 40, 40, 15, 16,
                              [](int x, int y) { return x < 10 && y < 10; }},
                    // Pass 4: the whole top row of cells, the right column not yet.
                    ShapeCase{"SixteenTopRow", &CTavEngine::Tran_20, 40, 40, 12, 16,
                              [](int, int y) { return y < 10; }},
                    // Pass 6: the right column down to y < 30.
                    ShapeCase{"SixteenRightColumn", &CTavEngine::Tran_20, 40, 40, 10, 16,
                              [](int x, int y) { return y < 10 || (x > 30 && y < 30); }},
                    // Pass 14: the cell in column 1, row 2 opens with the left side.
                    ShapeCase{"SixteenPassFourteen", &CTavEngine::Tran_20, 40, 40, 2, 16,
                              [](int x, int y) {
                                // The first four terms are the outer ring of 10-pixel cells: top
                                // row, right column, bottom row, left column. The fifth adds the
                                // inner cells of row 1. The last takes column 1 of row 2, with x =
                                // 20 and y = 30 included.
                                return y < 10 || x > 30 || y > 30 || x < 10 || (x < 30 && y < 20) ||
                                       (x <= 20 && y <= 30);
                              }},
                    ShapeCase{"SixteenAtEndUnevenSize", &CTavEngine::Tran_20, 43, 45, 0, 16,
                              [](int, int) { return true; }},
                    // Nine boxes: t = 60, u = 30; bw = 20, bh = 10, mx = (33 - 20) / 2 = 6,
                    // my = (16 - 10) / 2 = 3; cells start at 0, 34, 67 (offsets 0, 33, 66)
                    // and rows at 0, 17, 34 (offsets 0, 16, 33).
                    ShapeCase{"NineBoxes", &CTavEngine::Tran_28, 100, 50, 4, 10,
                              [](int x, int y) {
                                // The helper maps a coordinate into its own third of the picture.
                                // For size 100 the thirds end at 33 and 66, so x = 50 gives 17 and
                                // x = 80 gives 14.
                                auto local = [](int v, int size) {
                                  return v <= size / 3       ? v
                                         : v <= 2 * size / 3 ? v - size / 3
                                                             : v - 2 * size / 3;
                                };
                                // Columns are split by the width, 100, and rows by the height, 50.
                                const int lx = local(x, 100), ly = local(y, 50);
                                // Each third must land strictly inside its own box. For example, x
                                // = 40 gives lx = 7, which shows B, while x = 60 gives lx = 27,
                                // which does not.
                                return 6 < lx && lx < 26 && 3 < ly && ly < 13;
                              }}),
    [](const testing::TestParamInfo<ShapeCase>& info) { return std::string(info.param.name); });

}  // namespace
