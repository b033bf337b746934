// 32-bit copies of 24-bit members, kept between frames.

#include <gtest/gtest.h>

#include "engine/render/wide_copies.h"
#include "render_fixture.h"

using namespace render_test;

namespace {

Picture makeTrueColour(int width, int height, int seed) {
  Picture picture(Bitmap::create(width, height, 24));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      BYTE* at = picture->row(y) + 3 * x;
      at[0] = BYTE(x * 7 + seed);
      at[1] = BYTE(y * 5 + seed);
      at[2] = BYTE(x + y + seed);
    }
  return picture;
}

bool holdsPixelsOf(const Bitmap& copy, const Bitmap& source) {
  if (copy.width() != source.width() || copy.height() != source.height()) return false;
  for (int y = 0; y < source.height(); ++y)
    for (int x = 0; x < source.width(); ++x) {
      const BYTE* from = source.row(y) + 3 * x;
      const DWORD expected = DWORD(from[2]) << 16 | DWORD(from[1]) << 8 | from[0];
      if (pixelAt(copy, x, y) != expected) return false;
    }
  return true;
}

}  // namespace

// Two members of different sizes taking turns: each frame's copies show the
// member asked for, and the next frame reuses the pictures of the last.
TEST(WideCopies, MembersTakingTurnsReuseTheirCopies) {
  const Picture small = makeTrueColour(13, 7, 1), large = makeTrueColour(40, 21, 90);
  HBITMAP firstSmall, firstLarge;
  {
    WideCopies frame;
    firstSmall = frame.copyOf(small.get());
    firstLarge = frame.copyOf(large.get());
    ASSERT_TRUE(firstSmall && firstLarge);
    EXPECT_EQ(frame.copyOf(small.get()), firstSmall);  // once per frame
    EXPECT_TRUE(holdsPixelsOf(*firstSmall, *small));
    EXPECT_TRUE(holdsPixelsOf(*firstLarge, *large));
  }
  WideCopies frame;
  EXPECT_EQ(frame.copyOf(large.get()), firstLarge);
  EXPECT_EQ(frame.copyOf(small.get()), firstSmall);
  EXPECT_TRUE(holdsPixelsOf(*firstLarge, *large));
  EXPECT_TRUE(holdsPixelsOf(*firstSmall, *small));
  EXPECT_EQ(frame.copyOf(nullptr), nullptr);
}
