/*
 * Checks fitAspect, which scales a picture size to the largest size of the same aspect that still
 * fits inside a box. A table of worked cases pins down the rounding to the nearest pixel, the
 * one-pixel floor on a thin side and the zero result when the picture or the box has a zero side.
 * A sweep over many sizes then checks the general rules: the result stays inside the box, touches
 * it on one side, and gets the other side to within half a pixel.
 */
#include "engine/render/aspect_fit.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

namespace {

// Worked rows: in "wide photo" the width binds and the height is 1000 * 640 / 4000 = 160. In
// "rounds up past the half" the exact height is 100 * 300 / 640 = 46.875, which becomes 47. In
// "rounds down below the half" it is 480 * 640 / 641 = 479.25, which becomes 479.
TEST(AspectFit, TableOfSizes) {
  const struct {
    const char* what;
    CSize picture, box, fitted;
  } cases[] = {
      {"same aspect grows", CSize(64, 48), CSize(640, 480), CSize(640, 480)},
      {"same aspect shrinks", CSize(1600, 1200), CSize(640, 480), CSize(640, 480)},
      {"wide photo", CSize(4000, 1000), CSize(640, 480), CSize(640, 160)},
      {"tall photo", CSize(3000, 4000), CSize(1024, 768), CSize(576, 768)},
      {"16:9 photo into 4:3", CSize(5640, 3172), CSize(1024, 768), CSize(1024, 576)},
      {"4:3 stage on a 16:9 screen", CSize(640, 480), CSize(1920, 1080), CSize(1440, 1080)},
      {"rounds up past the half", CSize(640, 100), CSize(300, 200), CSize(300, 47)},
      {"rounds down below the half", CSize(641, 480), CSize(640, 480), CSize(640, 479)},
      {"a thin line keeps a pixel", CSize(100000, 1), CSize(640, 480), CSize(640, 1)},
      {"a thin column keeps a pixel", CSize(10, 9000), CSize(1024, 768), CSize(1, 768)},
      {"no picture", CSize(0, 50), CSize(1024, 768), CSize(0, 0)},
      {"no box", CSize(50, 50), CSize(0, 768), CSize(0, 0)},
      {"largest sides", CSize(32767, 1), CSize(32767, 32767), CSize(32767, 1)},
  };
  for (const auto& c : cases) {
    const CSize fitted = fitAspect(c.picture, c.box);
    EXPECT_EQ(fitted.cx, c.fitted.cx) << c.what;
    EXPECT_EQ(fitted.cy, c.fitted.cy) << c.what;
  }
}

// Over many sizes: inside the box, touching it on one side, and the other side
// within half a pixel of the exact aspect.
TEST(AspectFit, FillsOneSideAndRoundsTheOtherToTheNearestPixel) {
  const CSize boxes[] = {CSize(640, 480), CSize(1024, 768), CSize(300, 200), CSize(1, 1)};
  for (const CSize box : boxes) {
    for (int w = 1; w <= 900; w += 7) {
      for (int h = 1; h <= 900; h += 11) {
        const CSize fitted = fitAspect(CSize(w, h), box);
        ASSERT_TRUE(fitted.cx >= 1 && fitted.cy >= 1 && fitted.cx <= box.cx && fitted.cy <= box.cy)
            << w << "x" << h;
        ASSERT_TRUE(fitted.cx == box.cx || fitted.cy == box.cy) << w << "x" << h;
        // fitted.cy / fitted.cx against h / w, in units of the free side.
        if (fitted.cx == box.cx) {
          // This compares cy / cx with h / w by cross-multiplying in 64 bits. Both sides are
          // doubled so that the half-pixel tolerance is the whole number w: |2 * cy * w - 2 * h *
          // box.cx| <= w means cy lies within 1/2 of h * box.cx / w.
          const std::int64_t error =
              std::llabs(std::int64_t(fitted.cy) * w * 2 - std::int64_t(h) * box.cx * 2);
          // When the exact side is below half a pixel it is still held at 1, so the rounding bound
          // is waived for a one-pixel result.
          ASSERT_TRUE(error <= w || fitted.cy == 1) << w << "x" << h;
        } else {
          const std::int64_t error =
              std::llabs(std::int64_t(fitted.cx) * h * 2 - std::int64_t(w) * box.cy * 2);
          ASSERT_TRUE(error <= h || fitted.cx == 1) << w << "x" << h;
        }
      }
    }
  }
}

}  // namespace
