// Fades through black and white and the two checkerboards.

#include <gtest/gtest.h>

#include "tests/engine/render/tran_fixture.h"

namespace {

using namespace tran_test;

// At step 10 of 20, exactly half of the run, every pixel of A must be pure black after Tran_12 and
// pure white after Tran_13, whatever the patterns hold.
TEST(FadeThrough, HalfWayIsBlackOrWhite) {
  struct Case {
    Routine routine;
    DWORD expected;
  };
  for (const Case& c :
       {Case{&CTavEngine::Tran_12, rgb(0, 0, 0)}, Case{&CTavEngine::Tran_13, rgb(255, 255, 255)}}) {
    CTavEngine engine;
    Picture a(30, 20, patternA), b(30, 20, patternB);
    run(engine, c.routine, a, b, 10, 20);
    for (DWORD p : a.pixels) ASSERT_EQ(p, c.expected);
  }
}

TEST(FadeThrough, ChannelsFollowTheSteps) {
  struct Case {
    Routine routine;
    int s, n;
    // Gives the expected value of one channel from A's and B's channel, using the routine's
    // integer division. For Tran_12 at s = 15, n = 20, an A red of 200 gives 200 * 2 * 5 / 20 =
    // 100. At s = 3, a B red of 200 gives 200 * 14 / 20 = 140.
    std::function<int(int a, int b)> channel;
  };
  const Case cases[] = {
      {&CTavEngine::Tran_12, 15, 20, [](int a, int) { return a * 2 * (15 - 10) / 20; }},
      {&CTavEngine::Tran_12, 3, 20, [](int, int b) { return b * (20 - 6) / 20; }},
      {&CTavEngine::Tran_13, 15, 21,
       [](int a, int) { return ((a - 255) * 2 * 5 + 255 * 21) / 21; }},
      {&CTavEngine::Tran_13, 4, 21, [](int, int b) { return (b * 13 + 510 * 4) / 21; }},
      {&CTavEngine::Tran_12, 8000, 9001,
       [](int a, int) { return a * 2 * (8000 - 4500) / 9001; }},
      {&CTavEngine::Tran_13, 1234, 9001,
       [](int, int b) { return (b * (9001 - 2468) + 510 * 1234) / 9001; }},
  };
  // 23 columns: groups of eight and of four, and single pixels after them.
  for (const Case& c : cases) {
    CTavEngine engine;
    Picture a(23, 10, patternA), b(23, 10, patternB);
    run(engine, c.routine, a, b, c.s, c.n);
    for (int y = 0; y < 10; ++y)
      for (int x = 0; x < 23; ++x) {
        // The expected values come from the pattern functions because A's buffer has already been
        // overwritten in place.
        const DWORD pa = patternA(x, y), pb = patternB(x, y);
        ASSERT_EQ(a.at(x, y),
                  rgb(c.channel(redOf(pa), redOf(pb)), c.channel(greenOf(pa), greenOf(pb)),
                      c.channel(blueOf(pa), blueOf(pb))));
      }
  }
}

// Checker squares of side W / 12 (at least 1): which half of the run mixes
// which squares.
TEST(Checker, EvenSquaresMixFirstThenOddOnes) {
  struct Case {
    int width, s, n;
  };
  for (const Case& c : {Case{120, 15, 20}, Case{120, 4, 20}, Case{7, 15, 20}, Case{7, 4, 20}}) {
    CTavEngine engine;
    const DWORD colourA = rgb(250, 10, 100), colourB = rgb(20, 240, 180);
    Picture a(c.width, 24, colourA), b(c.width, 24, colourB);
    run(engine, &CTavEngine::Tran_23, a, b, c.s, c.n);
    // A width of 120 gives squares of 10 pixels. A width of 7 gives 7 / 12 = 0, which is raised to
    // 1, so every pixel is its own square. With n = 20, h2 is 10.
    const int q = std::max(1, c.width / 12), h2 = c.n / 2;
    for (int y = 0; y < 24; ++y)
      for (int x = 0; x < c.width; ++x) {
        const bool even = (x / q) % 2 == (y / q) % 2;
        auto mix = [&](int va, int vb) {
          // At s = 4 the red channel is (20 * 6 + 250 * 4) / 10 = 112. At s = 15 it is (20 * 5 +
          // 250 * 5) / 10 = 135.
          const int v = c.s > h2 ? (vb * (c.n - c.s) + va * (c.s - h2)) / h2
                                 : (vb * (h2 - c.s) + va * c.s) / h2;
          return std::min(v, 255);
        };
        const DWORD mixed = rgb(mix(250, 20), mix(10, 240), mix(100, 180));
        // Up to half the run, even squares show B and odd ones are mixed. After half the run, even
        // squares are mixed and odd ones show A.
        const DWORD expected = c.s > h2 ? (even ? mixed : colourA) : (even ? colourB : mixed);
        ASSERT_EQ(a.at(x, y), expected) << c.width << " " << c.s << " at " << x << ", " << y;
      }
  }
}

TEST(CheckerWipe, SquaresAreWipedDownInTwoHalves) {
  struct Case {
    int width, s, n;
  };
  for (const Case& c : {Case{120, 15, 20}, Case{120, 3, 20}, Case{9, 12, 20}}) {
    CTavEngine engine;
    const int H = 40;
    Picture a(c.width, H, patternA), b(c.width, H, patternB);
    run(engine, &CTavEngine::Tran_27, a, b, c.s, c.n);
    const int q = std::max(1, c.width / 12), h2 = c.n / 2;
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < c.width; ++x) {
        // Square rows are counted from the bottom edge: y = 0 gives H - y = 40.
        const bool even = (x / q) % 2 == ((H - y) / q) % 2;
        bool showsA;
        // With s = 15, n = 20 and H = 40, the limit is (5 * 40) / 10 = 20, so even squares show A
        // where y >= 20. With s = 3 the limit is 12, so odd squares show A only where y >= 28, and
        // even squares show B.
        if (c.s > h2)
          showsA = !even || H - y <= ((c.s - h2) * H) / h2;
        else
          showsA = !even && H - y <= (H * c.s) / h2;
        ASSERT_EQ(a.at(x, y), showsA ? patternA(x, y) : patternB(x, y)) << x << ", " << y;
      }
  }
}

}  // namespace
