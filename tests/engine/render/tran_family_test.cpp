// The contract every transition shares: progress bounds, colour key, clipping
// of the area, row addressing and the 32-bit check.

#include <gtest/gtest.h>

#include "tests/engine/render/tran_fixture.h"

namespace {

using namespace tran_test;

class TransitionFamily : public testing::TestWithParam<NamedRoutine> {
protected:
  CTavEngine engine;
  Routine routine() const { return GetParam().routine; }
};

TEST_P(TransitionFamily, StepAtOrBeyondTheEndLeavesAUnchanged) {
  for (int s : {30, 31, 1000}) {
    Picture a(48, 36, patternA), b(48, 36, patternB);
    const Picture before = a;
    run(engine, routine(), a, b, s, 30);
    EXPECT_EQ(a.pixels, before.pixels) << "s = " << s;
  }
}

TEST_P(TransitionFamily, RunWithoutStepsLeavesAUnchanged) {
  for (int s : {-1, -5}) {
    Picture a(48, 36, patternA), b(48, 36, patternB);
    const Picture before = a;
    run(engine, routine(), a, b, s, 0);
    EXPECT_EQ(a.pixels, before.pixels) << "s = " << s;
  }
}

TEST_P(TransitionFamily, PictureNotOf32BitsIsLeftAlone) {
  Picture a(48, 36, patternA), b(48, 36, patternB);
  const Picture before = a;
  CRect area(0, 0, 48, 36);
  (engine.*routine())(a.bitmap(24), b.bitmap(), &area, 10, 30, nullptr);
  EXPECT_EQ(a.pixels, before.pixels);
}

TEST_P(TransitionFamily, ColourKeyKeepsKeyedPixels) {
  const DWORD key = rgb(1, 2, 3);
  auto keyed = [](int x, int y) { return (x * 3 + y * 5) % 7 == 0; };
  for (int s : {0, 7, 15, 24}) {
    Picture a(64, 48, [&](int x, int y) { return keyed(x, y) ? key : patternA(x, y); });
    Picture b(64, 48, patternB);
    const Picture before = a;
    run(engine, routine(), a, b, s, 30, &key);
    int changed = 0;
    for (int y = 0; y < a.height; ++y)
      for (int x = 0; x < a.width; ++x) {
        if (keyed(x, y))
          ASSERT_EQ(a.at(x, y), key) << "s = " << s << " at " << x << ", " << y;
        else if (a.at(x, y) != before.at(x, y))
          ++changed;
      }
    if (s == 0) {
      EXPECT_GT(changed, 0) << "s = 0 changes the other pixels";
    }
  }
}

// The result for an area equals the result for the area's size at the
// origin, clipped to both pictures.
TEST_P(TransitionFamily, AreaGivesOnlyASizeClippedToThePictures) {
  struct Case {
    CRect area;
    CRect equivalent;
  };
  const Case cases[] = {
      {CRect(0, 0, 500, 400), CRect(0, 0, 40, 30)},  // larger than the pictures
      {CRect(17, 9, 57, 39), CRect(0, 0, 40, 30)},   // not at the origin
      {CRect(57, 39, 17, 9), CRect(0, 0, 40, 30)},   // not normalised
      {CRect(-5, 3, 20, 19), CRect(0, 0, 25, 16)},   // part of the pictures
  };
  for (const Case& c : cases) {
    for (int s : {5, 20}) {
      Picture a1(40, 30, patternA), b1(40, 30, patternB);
      Picture a2 = a1, b2 = b1;
      run(engine, routine(), a1, b1, s, 30, nullptr, c.area);
      run(engine, routine(), a2, b2, s, 30, nullptr, c.equivalent);
      EXPECT_EQ(a1.pixels, a2.pixels) << "s = " << s;
      const int w = c.equivalent.Width(), h = c.equivalent.Height();
      for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
          if (x >= w || y >= h) {
            ASSERT_EQ(a1.at(x, y), patternA(x, y)) << x << ", " << y;
          }
    }
  }
}

// Each picture is addressed with its own width: a wider A gives, in its first
// columns, what an A of B's width gives.
TEST_P(TransitionFamily, RowsOfEachPictureUseItsOwnWidth) {
  for (int s : {6, 21}) {
    Picture wideA(56, 30, patternA), b1(40, 30, patternB);
    Picture narrowA(40, 30, patternA), b2(40, 30, patternB);
    run(engine, routine(), wideA, b1, s, 30);
    run(engine, routine(), narrowA, b2, s, 30);
    for (int y = 0; y < 30; ++y) {
      for (int x = 0; x < 40; ++x) ASSERT_EQ(wideA.at(x, y), narrowA.at(x, y)) << x << ", " << y;
      for (int x = 40; x < 56; ++x) ASSERT_EQ(wideA.at(x, y), patternA(x, y)) << x << ", " << y;
    }
  }
}

// Tiny pictures and steps beyond the run's end must not reach outside them.
TEST_P(TransitionFamily, TinyPicturesAndNegativeStepsStayInside) {
  for (int size : {1, 2, 3, 5, 11}) {
    for (int s : {-3, 0, 1, 2}) {
      Picture a(size, size + 1, patternA), b(size, size + 1, patternB);
      run(engine, routine(), a, b, s, 3);
      for (DWORD p : a.pixels) ASSERT_EQ(p >> 24, 0u);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(All, TransitionFamily, testing::ValuesIn(allRoutines()), routineName);

// The routines with a copy path show exactly B at s <= 0.
TEST(TransitionCopyPath, StepZeroShowsB) {
  CTavEngine engine;
  const Routine routines[] = {&CTavEngine::Tran_12, &CTavEngine::Tran_13, &CTavEngine::Tran_23,
                              &CTavEngine::Tran_24, &CTavEngine::Tran_27, &CTavEngine::Tran_30,
                              &CTavEngine::Tran_38};
  for (Routine routine : routines) {
    for (int s : {0, -2}) {
      Picture a(50, 40, patternA), b(50, 40, patternB);
      run(engine, routine, a, b, s, 30);
      EXPECT_EQ(a.pixels, b.pixels);
    }
  }
}

}  // namespace
