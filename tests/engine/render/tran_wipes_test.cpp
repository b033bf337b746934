// Straight wipes: where the edges stand at given steps.

#include <gtest/gtest.h>

#include "tests/engine/render/tran_fixture.h"

namespace {

using namespace tran_test;

// Expected: which columns of row y show B.
using WipeCase = ShowsBCase;

class Wipes : public testing::TestWithParam<WipeCase> {};

TEST_P(Wipes, ShowBExactlyWhereTheEdgesSay) { expectShowsBExactly(GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    Edges, Wipes,
    testing::Values(WipeCase{"Wipe", &CTavEngine::Tran_1, 300, 4, 20, 30,
                             [](int x, int) { return x < 100; }},
                    WipeCase{"CoarseMesh", &CTavEngine::Tran_2, 100, 60, 5, 10,
                             [](int x, int y) { return (y / 20) % 2 == 0 ? x < 50 : x >= 50; }},
                    WipeCase{"CoarseMeshQuarter", &CTavEngine::Tran_2, 100, 45, 3, 4,
                             [](int x, int y) { return (y / 20) % 2 == 0 ? x < 25 : x >= 75; }},
                    WipeCase{"FineMesh", &CTavEngine::Tran_3, 100, 6, 5, 10,
                             [](int x, int y) { return y % 2 == 0 ? x < 50 : x >= 50; }},
                    // Top half H / 2 rows from the left; bottom from the right, x > W - t.
                    WipeCase{"TwoStep", &CTavEngine::Tran_4, 100, 7, 6, 10,
                             [](int x, int y) { return y < 3 ? x < 40 : x > 60; }},
                    WipeCase{"TwoStepAtEnd", &CTavEngine::Tran_4, 100, 8, 0, 10,
                             [](int x, int y) { return y < 4 ? true : x > 0; }},
                    // W - t < 2x < W + t with t = 40.
                    WipeCase{"CentreBand", &CTavEngine::Tran_6, 100, 3, 6, 10,
                             [](int x, int) { return 60 < 2 * x && 2 * x < 140; }},
                    WipeCase{"CentreBandAtEnd", &CTavEngine::Tran_6, 101, 3, 0, 10,
                             [](int x, int) { return x > 0; }},
                    // e = 300 - (600 * 1) / 2 + 150 = 150: B to column 0, then the stripes.
                    WipeCase{"StripedEdge", &CTavEngine::Tran_26, 300, 2, 1, 2,
                             [](int x, int) {
                               if (x <= 0) return true;
                               if (x > 300) return false;
                               const int k = 300 - x;
                               return k <= 9 || (k >= 20 && k <= 39) || (k >= 60 && k <= 99) ||
                                      (k >= 140 && k <= 219);
                             }}),
    [](const testing::TestParamInfo<WipeCase>& info) { return std::string(info.param.name); });

TEST(Push, HalfWayShowsBsRightHalfThenAsLeftHalf) {
  CTavEngine engine;
  Picture a(200, 3, patternA), b(200, 3, patternB);
  run(engine, &CTavEngine::Tran_5, a, b, 5, 10);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 100; ++x) ASSERT_EQ(a.at(x, y), patternB(x + 100, y));
    for (int x = 100; x < 200; ++x) ASSERT_EQ(a.at(x, y), patternA(x - 100, y));
  }
}

// With a key the row is walked right to left: keyed pixels stay, the others
// still receive A's pixels from before the call, t columns to the left.
TEST(Push, KeyedWalkMovesTheOriginalPixels) {
  CTavEngine engine;
  const DWORD key = rgb(9, 9, 9);
  auto original = [&](int x, int y) { return x == 15 || x == 30 ? key : patternA(x, y); };
  Picture a(40, 2, original), b(40, 2, patternB);
  run(engine, &CTavEngine::Tran_5, a, b, 3, 4, &key);  // t = 10
  for (int x = 0; x < 40; ++x) {
    const DWORD expected = original(x, 0) == key ? key
                           : x < 10              ? patternB(x + 30, 0)
                                                 : original(x - 10, 0);
    ASSERT_EQ(a.at(x, 0), expected) << x;
  }
}

TEST(SoftWipe, EdgeMixesOverFourHundredColumns) {
  CTavEngine engine;
  const DWORD colourA = rgb(200, 100, 0), colourB = rgb(0, 50, 255);
  Picture a(800, 1, colourA), b(800, 1, colourB);
  run(engine, &CTavEngine::Tran_25, a, b, 1, 2);  // e = 800 - 600 + 200 = 400
  EXPECT_EQ(a.at(199, 0), colourB);
  EXPECT_EQ(a.at(601, 0), colourA);
  for (int x : {200, 300, 400, 555, 600}) {
    const int wb = 600 - x, wa = x - 200;
    EXPECT_EQ(a.at(x, 0),
              rgb((0 * wb + 200 * wa) / 400, (50 * wb + 100 * wa) / 400, (255 * wb + 0 * wa) / 400))
        << x;
  }
}

}  // namespace
