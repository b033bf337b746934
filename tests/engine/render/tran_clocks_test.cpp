// Clock hands and the spiral.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "tests/engine/render/tran_fixture.h"

namespace {

using namespace tran_test;

// Quadrants of the centre (W, H even): pixels strictly inside one.
enum class Quadrant { UpperRight, LowerRight, LowerLeft, UpperLeft };

Quadrant quadrantOf(int x, int y, int W, int H) {
  const bool right = 2 * x > W, upper = 2 * y < H;
  if (right) return upper ? Quadrant::UpperRight : Quadrant::LowerRight;
  return upper ? Quadrant::UpperLeft : Quadrant::LowerLeft;
}

TEST(Clock, ThreeQuartersShowsTheUpperRightQuadrant) {
  CTavEngine engine;
  const int W = 80, H = 60;
  Picture a(W, H, patternA), b(W, H, patternB);
  run(engine, &CTavEngine::Tran_7, a, b, 30, 40);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      if (2 * x == W || 2 * y == H) continue;  // the axes belong to both sides
      const bool upperRight = quadrantOf(x, y, W, H) == Quadrant::UpperRight;
      ASSERT_EQ(a.at(x, y), upperRight ? patternB(x, y) : patternA(x, y)) << x << ", " << y;
    }
}

TEST(Clock, HandSweepsClockwise) {
  CTavEngine engine;
  const int W = 80, H = 80;
  // At s = 7n/8 the hand is at 45 degrees: the upper right quadrant is half B,
  // the part next to 12 o'clock.
  Picture a(W, H, patternA), b(W, H, patternB);
  run(engine, &CTavEngine::Tran_7, a, b, 35, 40);
  EXPECT_EQ(a.at(45, 10), patternB(45, 10));  // near 12 o'clock
  EXPECT_EQ(a.at(75, 35), patternA(75, 35));  // near 3 o'clock
  EXPECT_EQ(a.at(10, 70), patternA(10, 70));  // lower left
}

TEST(FourClocks, HalfWayCutsEachQuadrantOnItsDiagonal) {
  CTavEngine engine;
  const int W = 64, H = 64;
  Picture a(W, H, patternA), b(W, H, patternB);
  run(engine, &CTavEngine::Tran_8, a, b, 10, 20);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      const int dx = 2 * x - W, dy = H - 2 * y;
      if (dx == 0 || dy == 0 || std::abs(dx) == std::abs(dy)) continue;
      // Each hand has swept from its axis to the diagonal: B on the side of
      // the axis it started from (12, 3, 6, 9 o'clock).
      const bool nearVertical = std::abs(dx) < std::abs(dy);
      const bool showsB = (dx * dy > 0) ? nearVertical : !nearVertical;
      ASSERT_EQ(a.at(x, y), showsB ? patternB(x, y) : patternA(x, y)) << x << ", " << y;
    }
}

TEST(EightClocks, EachEighthIsHalfSweptHalfWay) {
  CTavEngine engine;
  const int W = 64, H = 64;
  Picture a(W, H, patternA), b(W, H, patternB);
  run(engine, &CTavEngine::Tran_9, a, b, 10, 20);
  // At half the run each hand has swept 22.5 degrees of its 45.
  int shownB = 0, total = 0;
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      const double angle = std::atan2(2.0 * x - W, H - 2.0 * y) * 180 / M_PI;
      const double within = std::fmod(angle + 360, 45.0);
      if (std::fabs(within - 22.5) < 3 || within < 3 || within > 42) continue;
      ++total;
      const bool expected = within < 22.5;
      if (a.at(x, y) == patternB(x, y)) ++shownB;
      ASSERT_EQ(a.at(x, y) == patternB(x, y), expected) << x << ", " << y;
    }
  EXPECT_GT(shownB, total / 3);
}

// The spiral reaches, straight below the centre, (k + 1.5) turn widths at
// s = n / 2 with T = n / 30 + 3 turns: T = 5 for n = 60, 4 for n = 30.
TEST(Spiral, TurnCountFollowsTheRunLength) {
  struct Case {
    int n;
    double reach;  // in half-diagonals
  };
  for (const Case& c : {Case{60, 3.5 / 5}, Case{30, 2.5 / 4}, Case{12, 2.5 / 3}}) {
    CTavEngine engine;
    const int W = 20, H = 400;
    Picture a(W, H, patternA), b(W, H, patternB);
    run(engine, &CTavEngine::Tran_14, a, b, c.n / 2, c.n);
    const double halfDiagonal = std::sqrt(double(W * W + H * H)) / 2;
    int lastB = -1;
    for (int y = H / 2; y < H; ++y)
      if (a.at(W / 2, y) == patternB(W / 2, y)) lastB = y;
    EXPECT_NEAR(lastB - H / 2, c.reach * halfDiagonal, 1.0) << "n = " << c.n;
  }
}

// The per-pixel rule with atan2 computed directly, at every step of runs of
// 3, 4 and 6 turns, odd and even sizes.
TEST(Spiral, MatchesTheDirectRule) {
  const double twoPi = 6.283185307179586;
  const struct { int W, H; } sizes[] = {{31, 27}, {40, 27}, {16, 45}};
  for (const auto [W, H] : sizes)
    for (int n : {45, 7, 95})
      for (int s = 0; s < n; ++s) {
        CTavEngine engine;
        Picture a(W, H, patternA), b(W, H, patternB);
        run(engine, &CTavEngine::Tran_14, a, b, s, n);
        const int T = n / 30 + 3;
        const double c2 = double(W * W + H * H) / (4 * T * T);
        double A = (n - s) * T * twoPi / n;
        int k = 0;
        while (A >= twoPi) A -= twoPi, ++k;
        if (s != n && A == 0) A = twoPi, --k;
        for (int y = 0; y < H; ++y)
          for (int x = 0; x < W; ++x) {
            const double dx = x - W / 2.0, e = H / 2.0 - y;
            double phi = std::atan2(dx, e);
            if (phi < 0) phi += twoPi;
            const double d2 = dx * dx + e * e;
            const double ri = k + (k > 0 ? phi / twoPi : 0), ro = phi / twoPi + k + 1;
            const bool showsB = (phi <= A && d2 <= ro * ro * c2) || d2 <= ri * ri * c2;
            ASSERT_EQ(a.at(x, y), showsB ? patternB(x, y) : patternA(x, y))
                << "s = " << s << " of " << n << ", " << W << " x " << H << " at " << x << ", "
                << y;
          }
      }
}

}  // namespace

namespace {

// The hands' rules pixel by pixel, with doubled offsets from the centre and
// the ratios r = |dx / dy|, q = |dy / dx|, for every step of two runs and odd
// and even sizes (the routines copy B by spans between the columns where a
// comparison changes).
TEST(Clocks, MatchTheDirectRuleAtEveryStep) {
  const double twoPi = 6.283185307179586, pi = 3.141592653589793;
  using Rule = std::function<bool(int dx, int dy, double r, double q)>;
  for (int n : {30, 7})
    for (int s = 0; s < n; ++s) {
      const double T7 = std::tan((n - s) * twoPi / n);
      const bool quarter1 = s <= (3 * n) / 4, half = s <= n / 2, quarter3 = s <= n / 4;
      const double T8 = std::tan((n - s) * twoPi / n / 4);
      const double T1 = std::tan((n - s) * twoPi / n * 0.125);
      const double T2 = std::tan((0.25 - (2.0 * (n - s) / n) * 0.125) * pi);
      const struct {
        Routine routine;
        Rule showsB;
      } clocks[] = {
          {&CTavEngine::Tran_7,
           [&](int dx, int dy, double r, double) {
             return (dx >= 0 && dy >= 0 && (r <= T7 || quarter1)) ||
                    (dx >= 0 && dy <= 0 && ((std::fabs(T7) <= r && quarter1) || half)) ||
                    (dx <= 0 && dy <= 0 && ((std::fabs(T7) >= r && half) || quarter3)) ||
                    (dx <= 0 && dy >= 0 && ((std::fabs(T7) <= r && quarter3) || s <= 0));
           }},
          {&CTavEngine::Tran_8,
           [&](int dx, int dy, double r, double q) {
             return (dx * dy >= 0 && r <= T8) || (dx * dy <= 0 && q <= std::fabs(T8));
           }},
          {&CTavEngine::Tran_9,
           [&](int dx, int dy, double r, double q) {
             return (dx >= 0 && dy >= 0 && ((dx <= dy && r <= T1) || (dx >= dy && q >= T2))) ||
                    (dx <= 0 && dy <= 0 && ((dx >= dy && r <= T1) || (dx <= dy && q >= T2))) ||
                    (dx >= 0 && dy <= 0 && ((dx >= -dy && q <= T1) || (dx <= -dy && r >= T2))) ||
                    (dx <= 0 && dy >= 0 && ((-dx >= dy && q <= T1) || (-dx <= dy && r >= T2)));
           }},
      };
      for (const auto& clock : clocks)
        for (int W : {37, 40}) {
          const int H = 29;
          CTavEngine engine;
          Picture a(W, H, patternA), b(W, H, patternB);
          run(engine, clock.routine, a, b, s, n);
          for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
              const int dx = 2 * x - W, dy = H - 2 * y;
              const double r = std::fabs(double(dx) / double(dy));
              const double q = std::fabs(double(dy) / double(dx));
              ASSERT_EQ(a.at(x, y), clock.showsB(dx, dy, r, q) ? patternB(x, y) : patternA(x, y))
                  << "s = " << s << " of " << n << ", " << W << " x " << H << " at " << x << ", "
                  << y;
            }
        }
    }
}

}  // namespace
