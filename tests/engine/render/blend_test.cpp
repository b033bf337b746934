// The two cross-fades, checked on hand-computed pixels and against the
// per-channel formulas over pictures of awkward widths.

#include <gtest/gtest.h>

#include <random>

#include "render_fixture.h"

using namespace render_test;

namespace {

struct MixCase {
  int s;
  int n;
  DWORD a;
  DWORD b;
  DWORD expected;
};

void runBlend(CTavEngine& engine, const MixCase& c, bool rgb) {
  Picture a = makePicture(3, 2, c.a);
  Picture b = makePicture(3, 2, c.b);
  CRect area(0, 0, 3, 2);
  if (rgb) {
    engine.RGBBlendBits(bitmapOf(a), bitmapOf(b), &area, c.s, c.n, nullptr);
  } else {
    engine.BlendBits(bitmapOf(a), bitmapOf(b), &area, c.s, c.n, nullptr);
  }
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 3; ++x) EXPECT_EQ(pixelAt(*a, x, y), c.expected) << x << "," << y;
  }
}

DWORD rgbBlendReference(DWORD d, DWORD c, int s, int n) {
  const int share = int((256.0 / n) * s);
  const int weights[3] = {std::min(share, 85), std::min(std::max(share - 85, 0), 85),
                          std::max(share - 170, 0)};
  int out[3];
  for (int k = 0; k < 3; ++k) {
    out[k] = (channel(d, k) * weights[k] + channel(c, k) * (85 - weights[k])) / 85;
  }
  return fromChannels(out[0], out[1], out[2]);
}

Picture noise(int width, int height, unsigned seed) {
  std::mt19937 random(seed);
  return makePattern(width, height, [&](int, int) { return DWORD(random()); });
}

}  // namespace

TEST(BlendBits, HandComputedPixels) {
  CTavEngine engine;
  const MixCase cases[] = {
      // n = 2, s = 1: the exact average; the top bytes of both inputs vanish.
      {1, 2, 0xAAFF8001, 0xBB000102, 0x007F4001},
      // n = 3, s = 1 is also the average, since 1 = 3 / 2.
      {1, 3, 0x00C8C8C8, 0x00646464, 0x00969696},
      // n = 4, s = 1: a = 64, (200 * 64 + 100 * 192) >> 8 = 125.
      {1, 4, 0x00C8C8C8, 0x00646464, 0x007D7D7D},
      // d = 255, c = 0 at one half gives 127.
      {5, 10, 0x00FFFFFF, 0x00000000, 0x007F7F7F},
      // s = n keeps A (with its top byte), s = 0 and below copy B.
      {4, 4, 0x12345678, 0x00000000, 0x12345678},
      {9, 4, 0x12345678, 0x00000000, 0x12345678},
      {0, 4, 0x00000000, 0x87654321, 0x87654321},
      {-3, 4, 0x00000000, 0x87654321, 0x87654321},
  };
  for (const MixCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "s=" << c.s << " n=" << c.n);
    runBlend(engine, c, false);
  }
}

TEST(RGBBlendBits, HandComputedPixels) {
  CTavEngine engine;
  const MixCase cases[] = {
      // a = 100: blue all A, green (200 * 15 + 50 * 70) / 85 = 76, red all B.
      {100, 256, 0x00C8C8C8, 0x00323232, 0x00324CC8},
      // a = 255 (s just below n): every weight is 85, so all of A.
      {255, 256, 0x00C8C8C8, 0x00323232, 0x00C8C8C8},
      {4, 4, 0x12345678, 0x00000000, 0x12345678},
      {0, 4, 0x00000000, 0x87654321, 0x87654321},
  };
  for (const MixCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "s=" << c.s << " n=" << c.n);
    runBlend(engine, c, true);
  }
}

TEST(CrossFades, MatchTheChannelFormulasOnEveryPixel) {
  CTavEngine engine;
  // Widths around the routines' blocks of pixels; steps on both sides of n / 2.
  for (int width : {1, 7, 8, 9, 31, 67}) {
    for (auto [s, n] : {std::pair{1, 4}, {2, 4}, {3, 4}, {1, 300}, {299, 300}, {7, 15}}) {
      for (bool rgb : {false, true}) {
        SCOPED_TRACE(testing::Message()
                     << "width=" << width << " s=" << s << " n=" << n << (rgb ? " rgb" : " blend"));
        Picture a = noise(width, 5, unsigned(width * 31 + s));
        Picture b = noise(width, 5, unsigned(width * 17 + n));
        Picture before = copyOf(*a);
        CRect area(0, 0, width, 5);
        if (rgb) {
          engine.RGBBlendBits(bitmapOf(a), bitmapOf(b), &area, s, n, nullptr);
        } else {
          engine.BlendBits(bitmapOf(a), bitmapOf(b), &area, s, n, nullptr);
        }
        for (int y = 0; y < 5; ++y) {
          for (int x = 0; x < width; ++x) {
            const DWORD d = pixelAt(*before, x, y), c = pixelAt(*b, x, y);
            const DWORD expected = rgb ? rgbBlendReference(d, c, s, n) : blendReference(d, c, s, n);
            ASSERT_EQ(pixelAt(*a, x, y), expected) << x << "," << y;
          }
        }
      }
    }
  }
}

TEST(CrossFades, ColourKeyChangesOnlyPixelsWhoseBIsTheKey) {
  CTavEngine engine;
  const DWORD key = 0x00102030;
  for (auto [s, n] : {std::pair{1, 2}, {1, 4}, {0, 4}}) {
    for (bool rgb : {false, true}) {
      SCOPED_TRACE(testing::Message() << "s=" << s << " n=" << n << (rgb ? " rgb" : ""));
      Picture a = makePicture(4, 1, 0x00FFFFFF);
      Picture b = makePattern(4, 1, [&](int x, int) { return x % 2 ? key : DWORD(0); });
      CRect area(0, 0, 4, 1);
      if (rgb) {
        engine.RGBBlendBits(bitmapOf(a), bitmapOf(b), &area, s, n, &key);
      } else {
        engine.BlendBits(bitmapOf(a), bitmapOf(b), &area, s, n, &key);
      }
      const DWORD mixed = s == 0 ? key
                          : rgb  ? rgbBlendReference(0x00FFFFFF, key, s, n)
                                 : blendReference(0x00FFFFFF, key, s, n);
      EXPECT_EQ(pixelAt(*a, 0, 0), 0x00FFFFFFu);
      EXPECT_EQ(pixelAt(*a, 1, 0), mixed);
      EXPECT_EQ(pixelAt(*a, 2, 0), 0x00FFFFFFu);
      EXPECT_EQ(pixelAt(*a, 3, 0), mixed);
    }
  }
}

TEST(CrossFades, AreaIsASizeClippedToBothPictures) {
  CTavEngine engine;
  // A is 10 wide, B 6 wide: rows are addressed with each picture's own width,
  // and the area (given mirrored and away from the origin) is cut to 6 by 3.
  Picture a = makePicture(10, 4, 0x00FFFFFF);
  Picture b = makePattern(6, 3, [](int x, int y) { return DWORD(x + 10 * y); });
  CRect area(50, 60, 42, 52);  // 8 by 8, mirrored
  engine.BlendBits(bitmapOf(a), bitmapOf(b), &area, 0, 2, nullptr);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 10; ++x) {
      const DWORD expected = x < 6 && y < 3 ? DWORD(x + 10 * y) : 0x00FFFFFFu;
      EXPECT_EQ(pixelAt(*a, x, y), expected) << x << "," << y;
    }
  }
  // A smaller than B: only A's own pixels are written.
  Picture small = makePicture(2, 2, 0);
  Picture large = makePicture(5, 5, 0x00808080);
  CRect whole(0, 0, 5, 5);
  engine.RGBBlendBits(bitmapOf(small), bitmapOf(large), &whole, 0, 3, nullptr);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 2; ++x) EXPECT_EQ(pixelAt(*small, x, y), 0x00808080u);
  }
}

TEST(CrossFades, OnlyThirtyTwoBitPicturesAreTouched) {
  CTavEngine engine;
  Picture b = makePicture(2, 2, 0x00FFFFFF);
  Picture a(Bitmap::create(2, 2, 24));
  CRect area(0, 0, 2, 2);
  engine.BlendBits(bitmapOf(a), bitmapOf(b), &area, 0, 2, nullptr);
  engine.RGBBlendBits(bitmapOf(a), bitmapOf(b), &area, 0, 2, nullptr);
  for (int y = 0; y < 2; ++y) {
    for (int i = 0; i < 6; ++i) EXPECT_EQ(a->row(y)[i], 0);
  }
}
