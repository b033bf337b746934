// Blinds and the random dissolve.

#include <gtest/gtest.h>

#include "engine/render/engine_random.h"
#include "render_fixture.h"

using namespace render_test;

namespace {

constexpr DWORD kA = 0x00AAAAAA;
// The top byte is set so the tests can show that whole pixels are copied, not just the colour
// channels.
constexpr DWORD kB = 0xFF0000BB;  // copied whole, top byte and all

// Which rows of A show B after the blinds.
std::vector<bool> blindRows(int s, int n, int height) {
  CTavEngine engine;
  Picture a = makePicture(3, height, kA);
  Picture b = makePicture(3, height, kB);
  CRect area(0, 0, 3, height);
  // Both pictures are 3 pixels wide. Checking the first and last column shows that each row is
  // switched as a whole.
  engine.BlindBits(bitmapOf(a), bitmapOf(b), &area, s, n, nullptr);
  std::vector<bool> rows;
  for (int y = 0; y < height; ++y) {
    const bool showsB = pixelAt(*a, 0, y) == kB;
    EXPECT_EQ(pixelAt(*a, 2, y), showsB ? kB : kA) << "row " << y << " is not whole";
    rows.push_back(showsB);
  }
  return rows;
}

int countOf(const Bitmap& picture, DWORD value) {
  int count = 0;
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) count += pixelAt(picture, x, y) == value;
  }
  return count;
}

}  // namespace

// For example, with s = 2 and n = 7, each band shows k = 5 * 30 / 7 = 21 rows of B. The 95-row
// height ends in a partial band of 5 rows.
TEST(BlindBits, TopRowsOfEveryThirtyRowBand) {
  struct Case {
    int s, n, k;
  };
  // k = ((n - s) * 30) / n rows of each band show B.
  for (const Case& c : {Case{5, 10, 15}, Case{10, 10, 0}, Case{1, 3, 20}, Case{2, 7, 21}}) {
    SCOPED_TRACE(testing::Message() << "s=" << c.s << " n=" << c.n);
    const std::vector<bool> rows = blindRows(c.s, c.n, 95);
    for (int y = 0; y < 95; ++y) EXPECT_EQ(rows[y], y % 30 < c.k) << "row " << y;
  }
}

TEST(BlindBits, StepZeroShowsAllOfB) {
  for (int n : {10, 0}) {
    const std::vector<bool> rows = blindRows(0, n, 40);
    for (int y = 0; y < 40; ++y) EXPECT_TRUE(rows[y]) << "n=" << n << " row " << y;
  }
  // No steps at all and a step past it: nothing to divide, nothing changes.
  const std::vector<bool> rows = blindRows(3, 0, 40);
  for (int y = 0; y < 40; ++y) EXPECT_FALSE(rows[y]) << y;
}

TEST(DissolveBits, EndsOfTheRun) {
  CTavEngine engine;
  Picture a = makePicture(20, 20, kA);
  Picture b = makePicture(20, 20, kB);
  CRect area(0, 0, 20, 20);
  // Step s = n keeps all of A, and step 0 below shows all of B.
  engine.DissolveBits(bitmapOf(a), bitmapOf(b), &area, 8, 8, nullptr);
  EXPECT_EQ(countOf(*a, kA), 400);
  engine.DissolveBits(bitmapOf(a), bitmapOf(b), &area, 0, 8, nullptr);
  EXPECT_EQ(countOf(*a, kB), 400);
}

TEST(DissolveBits, ShareOfBFollowsTheStep) {
  CTavEngine engine;
  CRect area(0, 0, 200, 200);
  // T = (32767 / n) * s: B with a chance of 1 - T / 32768.
  for (auto [s, n] : {std::pair{1, 2}, {1, 4}, {3, 4}}) {
    SCOPED_TRACE(testing::Message() << "s=" << s << " n=" << n);
    Picture a = makePicture(200, 200, kA);
    Picture b = makePicture(200, 200, kB);
    // For s = 1 and n = 4 the threshold is 8191, so about three quarters of the 40000 pixels
    // should show B. The 0.02 tolerance allows for random spread.
    engine.DissolveBits(bitmapOf(a), bitmapOf(b), &area, s, n, nullptr);
    const double share = countOf(*a, kB) / 40000.0;
    const double expected = 1.0 - double((32767 / n) * s) / 32768.0;
    EXPECT_NEAR(share, expected, 0.02);
    EXPECT_EQ(countOf(*a, kA) + countOf(*a, kB), 40000);
  }
}

TEST(DissolveBits, OneDrawPerPixelInRowOrder) {
  CTavEngine engine;
  for (int width : {1, 4, 7, 13}) {
    SCOPED_TRACE(width);
    Picture a = makePicture(width, 9, kA);
    Picture b = makePicture(width, 9, kB);
    CRect area(0, 0, width, 9);
    seedEngineRandom(99);
    // Replaying from the same seed, each pixel must use exactly one engineRandom draw in row order
    // and show B when the draw is at least the threshold. The draw after the replay must match the
    // one taken after the real run, which proves no draw was added or skipped.
    engine.DissolveBits(bitmapOf(a), bitmapOf(b), &area, 1, 3, nullptr);
    const int after = engineRandom();
    seedEngineRandom(99);
    for (int y = 0; y < 9; ++y) {
      for (int x = 0; x < width; ++x) {
        const bool showsB = engineRandom() >= (32767 / 3) * 1;
        EXPECT_EQ(pixelAt(*a, x, y), showsB ? kB : kA) << x << "," << y;
      }
    }
    EXPECT_EQ(engineRandom(), after);
  }
}

TEST(DissolveBits, SparklesFromCallToCallAndRepeatsWithTheSeed) {
  CTavEngine engine;
  CRect area(0, 0, 64, 64);
  Picture b = makePicture(64, 64, kB);
  auto dissolve = [&] {
    Picture a = makePicture(64, 64, kA);
    engine.DissolveBits(bitmapOf(a), bitmapOf(b), &area, 1, 2, nullptr);
    return a;
  };
  seedEngineRandom(77);
  Picture first = dissolve();
  Picture second = dissolve();
  seedEngineRandom(77);
  Picture again = dissolve();
  // The random state carries over between calls, so back-to-back dissolves differ, while reseeding
  // repeats the first one exactly.
  EXPECT_FALSE(samePixels(*first, *second));
  EXPECT_TRUE(samePixels(*first, *again));
}
