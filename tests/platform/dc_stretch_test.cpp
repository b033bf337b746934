#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "platform/dc.h"
#include "platform/dc_blit_rows.h"
#include "platform/dc_pixels.h"
#include "test_pictures.h"

namespace {

using testpics::Picture;

constexpr COLORREF kUntouched = RGB(0xEE, 0xEE, 0xEE);

struct AxisCase {
  const char* name;
  int origin, extent, sourceOrigin, sourceExtent;
  const char* expected;  // one letter per destination pixel; '.' untouched
};

// Source pixels A B C D, destination 8 pixels.
const AxisCase kAxisCases[] = {
    {"enlarge", 0, 8, 0, 4, "AABBCCDD"},
    {"shrink", 0, 2, 0, 4, "AC......"},
    {"uneven enlarge", 0, 6, 0, 4, "AABCCD.."},
    {"mirrored by destination", 8, -8, 0, 4, "DDCCBBAA"},
    {"mirrored by source", 0, 8, 4, -4, "DDCCBBAA"},
    {"mirrored twice", 8, -8, 4, -4, "AABBCCDD"},
    {"mirrored same pixels", 5, -3, 0, 3, "..CBA..."},
    {"one destination pixel", 3, 1, 0, 4, "...A...."},
    {"one source pixel", 0, 3, 2, 1, "CCC....."},
    {"clipped at the start", -2, 8, 0, 4, "BBCCDD.."},
    {"clipped at the end", 4, 8, 0, 4, "....AABB"},
    {"mirrored and clipped at the start", 2, -4, 0, 4, "BA......"},
    {"mirrored and clipped at the end", 10, -4, 0, 4, "......DC"},
    {"source before the picture", 0, 4, -2, 4, "..AB...."},
    {"source past the picture", 0, 4, 2, 4, "CD......"},
    {"mirrored source partly outside", 4, -4, -2, 4, "BA......"},
    {"mirrored shrink partly outside", 0, 3, 7, -7, "..C....."},
    {"zero destination extent", 0, 0, 0, 4, "........"},
    {"zero source extent", 0, 4, 0, 0, "........"},
    {"wholly outside", 9, 4, 0, 4, "........"},
};

// Runs one case along x (a row) or y (a column).
std::string runAxisCase(const AxisCase& c, bool vertical) {
  Picture source(vertical ? 1 : 4, vertical ? 4 : 1, 32);
  Picture dest(vertical ? 1 : 8, vertical ? 8 : 1, 32);
  for (int i = 0; i < 4; ++i) {
    source.dc.SetPixel(vertical ? 0 : i, vertical ? i : 0, RGB('A' + i, 0, 0));
  }
  dest.dc.FillSolidRect(0, 0, 8, 8, kUntouched);
  const BOOL ok = vertical ? dest.dc.StretchBlt(0, c.origin, 1, c.extent, &source.dc, 0,
                                                c.sourceOrigin, 1, c.sourceExtent, SRCCOPY)
                           : dest.dc.StretchBlt(c.origin, 0, c.extent, 1, &source.dc,
                                                c.sourceOrigin, 0, c.sourceExtent, 1, SRCCOPY);
  EXPECT_TRUE(ok);
  std::string out;
  for (COLORREF color : dest.colors()) out += color == kUntouched ? '.' : char(GetRValue(color));
  return out;
}

TEST(StretchMapping, ColumnsFollowTheNearestNeighbourRule) {
  for (const AxisCase& c : kAxisCases) EXPECT_EQ(runAxisCase(c, false), c.expected) << c.name;
}

TEST(StretchMapping, RowsFollowTheNearestNeighbourRule) {
  for (const AxisCase& c : kAxisCases) EXPECT_EQ(runAxisCase(c, true), c.expected) << c.name;
}

TEST(StretchMapping, HostileExtentsDoNotReachOutsideThePictures) {
  Picture source(5, 5, 32);
  Picture dest(6, 6, 32);
  std::mt19937 rng(3);
  source.randomize(rng);
  const int huge = 0x7fffffff;
  const int cases[][8] = {
      {0, 0, huge, huge, 0, 0, 5, 5},         {-huge, -huge, huge, huge, 0, 0, 5, 5},
      {huge, huge, -huge, -huge, 0, 0, 5, 5}, {0, 0, 6, 6, -huge, -huge, huge, huge},
      {0, 0, 6, 6, huge, huge, -huge, -huge}, {0, 0, 6, 6, 2, 2, huge, 1},
      {-huge - 1, 0, -1, 6, 0, 0, 5, 5},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(
        dest.dc.StretchBlt(c[0], c[1], c[2], c[3], &source.dc, c[4], c[5], c[6], c[7], SRCCOPY));
  }
  // A whole-picture enlargement from huge extents still samples the first pixel.
  dest.dc.FillSolidRect(0, 0, 6, 6, kUntouched);
  dest.dc.StretchBlt(0, 0, huge, huge, &source.dc, 0, 0, 5, 5, SRCCOPY);
  EXPECT_EQ(dest.dc.GetPixel(5, 5), source.dc.GetPixel(0, 0));
}

// The colour a destination pixel gets from a source pixel under a raster
// operation. Operations other than copying are checked on 32-bit targets,
// where stored values are colours.
COLORREF expectedColor(const Picture& source, int sx, int sy, const Picture& dest, COLORREF before,
                       DWORD rop) {
  auto rgbOf = [](COLORREF c) {
    return (std::uint32_t(GetRValue(c)) << 16) | (std::uint32_t(GetGValue(c)) << 8) | GetBValue(c);
  };
  const COLORREF copied = testpics::copiedColor(source, sx, sy, dest);
  const std::uint32_t s = rgbOf(copied), d = rgbOf(before);
  std::uint32_t v;
  switch (rop) {
    case SRCAND:
      v = d & s;
      break;
    case SRCPAINT:
      v = d | s;
      break;
    case SRCINVERT:
      v = d ^ s;
      break;
    case NOTSRCCOPY:
      v = ~s & 0xFFFFFF;
      break;
    default:
      return copied;
  }
  return RGB(v >> 16, v >> 8, v);
}

struct Geometry {
  int x, y, w, h, sx, sy, sw, sh;
};

// Shrinking a wide source many times over, to reach the loops that sample
// source rows without converting them whole.
void makeStrongShrink(std::mt19937& rng, int sourceWidth, Geometry& g) {
  const int drawn = 1 + int(rng() % 4);
  g.w = g.w < 0 ? -drawn : drawn;
  g.sx = g.sw < 0 ? sourceWidth : 0;
  g.sw = g.sw < 0 ? -sourceWidth : sourceWidth;
}

Geometry randomGeometry(std::mt19937& rng, int destSide, int sourceSide) {
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  Geometry g;
  g.x = pick(-4, destSide + 4);
  g.y = pick(-4, destSide + 4);
  g.w = pick(-2 * destSide, 2 * destSide);
  g.h = pick(-2 * destSide, 2 * destSide);
  g.sx = pick(-3, sourceSide + 3);
  g.sy = pick(-3, sourceSide + 3);
  g.sw = pick(-2 * sourceSide, 2 * sourceSide);
  g.sh = pick(-2 * sourceSide, 2 * sourceSide);
  return g;
}

// Every pair of depths (and every raster operation into 32 bits) on random
// geometry: each specialised row loop and the generic one against the rules.
TEST(StretchBlt, MatchesTheRulesOnRandomGeometry) {
  std::mt19937 rng(20240611);
  const int depths[] = {1, 4, 8, 16, 24, 32};
  const int sources[] = {testpics::kMask, 1, 4, 8, 16, 24, 32};
  const DWORD allRops[] = {SRCCOPY, SRCAND, SRCPAINT, SRCINVERT, NOTSRCCOPY};
  for (int sourceBpp : sources) {
    for (int destBpp : depths) {
      for (DWORD rop : allRops) {
        if (destBpp != 32 && rop != SRCCOPY) continue;
        for (int round = 0; round < 30; ++round) {
          Picture source(round % 5 == 2 ? 45 : 7 + round % 3, 6, sourceBpp);
          Picture dest(10, 9, destBpp);
          source.randomize(rng);
          dest.randomize(rng);
          dest.dc.SetTextColor(RGB(rng() & 255, 40, 200));
          dest.dc.SetBkColor(RGB(10, rng() & 255, 90));
          source.dc.SetBkColor(source.dc.GetPixel(1, 1));
          // Identity scale now and then, to reach the row-copy paths.
          Geometry g = randomGeometry(rng, 10, source.width());
          if (round % 4 == 0) {
            g.sw = g.w;
            g.sh = g.h;
          } else if (round % 4 == 1) {
            g.sw = -g.w;
            g.sh = g.h;
          } else if (round % 5 == 2) {
            makeStrongShrink(rng, source.width(), g);
          }
          const std::vector<COLORREF> before = dest.colors();
          ASSERT_TRUE(
              dest.dc.StretchBlt(g.x, g.y, g.w, g.h, &source.dc, g.sx, g.sy, g.sw, g.sh, rop));
          for (int py = 0; py < dest.height(); ++py) {
            for (int px = 0; px < dest.width(); ++px) {
              COLORREF expected = before[std::size_t(py * dest.width() + px)];
              long long sx, sy;
              if (testpics::sampleOf(px, g.x, g.w, g.sx, g.sw, sx) &&
                  testpics::sampleOf(py, g.y, g.h, g.sy, g.sh, sy) && sx >= 0 && sy >= 0 &&
                  sx < source.width() && sy < source.height()) {
                expected = expectedColor(source, int(sx), int(sy), dest, expected, rop);
              }
              ASSERT_EQ(dest.dc.GetPixel(px, py), expected)
                  << sourceBpp << " -> " << destBpp << " bits, rop " << std::hex << rop << std::dec
                  << ", round " << round << ", at " << px << "," << py << ", geometry " << g.x
                  << " " << g.y << " " << g.w << " " << g.h << " " << g.sx << " " << g.sy << " "
                  << g.sw << " " << g.sh;
            }
          }
        }
      }
    }
  }
}

// Spans of 24-bit pixels into 32-bit values, eight at a time where the
// processor allows: every span of a row, against one pixel at a time, with
// nothing written outside the span.
TEST(Convert24To32, EverySpanOfARow) {
  std::mt19937 rng(5);
  std::vector<BYTE> row(3 * 41);
  for (BYTE& b : row) b = BYTE(rng());
  for (int first = 0; first < 41; ++first) {
    for (int last = first; last < 41; ++last) {
      std::vector<std::uint32_t> out(41, 0xDEADBEEFu);
      blitrows::convert24To32(row.data(), first, last, out.data());
      for (int c = 0; c < 41; ++c) {
        const std::uint32_t expected =
            c < first || c > last ? 0xDEADBEEFu : pixels::read<24>(row.data(), c);
        ASSERT_EQ(out[std::size_t(c)], expected) << first << ".." << last << " at " << c;
      }
    }
  }
}

// The fused masked stretch against its two steps on random pictures of 32
// and 24 bits, byte for byte, through masks and through 1-bit pictures with
// colours of their own.
TEST(MaskedStretchBlt, EqualsMaskAndThenPicturePaint) {
  std::mt19937 rng(99);
  for (int round = 0; round < 600; ++round) {
    // Sides of 29 reach the eight-at-a-time conversion of 24-bit rows.
    const int side = round % 6 == 5 ? 40 : round % 6 == 4 ? 29 : 5 + round % 4;
    Picture picture(side, side + 1, round % 12 < 6 ? 32 : 24);
    // Every tenth round the mask has its own size, which takes the two steps.
    Picture mask(round % 10 == 9 ? side + 2 : side, side + 1, round % 7 < 4 ? testpics::kMask : 1);
    Picture fused(9, 8, 32);
    Picture twoStep(9, 8, 32);
    picture.randomize(rng);
    mask.randomize(rng);
    if (round % 5 == 2) {
      // Rows with no transparent pixel, which are copied without the target.
      for (int y = 0; y < mask.bitmap->height(); y += 1 + y % 2) {
        std::memset(mask.bitmap->row(y), 0, std::size_t(mask.bitmap->stride()));
      }
    }
    fused.randomize(rng);
    std::memcpy(twoStep.bitmap->bits(), fused.bitmap->bits(), fused.bitmap->imageSize());
    const COLORREF text = round % 3 ? RGB(0, 0, 0) : RGB(rng() & 255, 7, 9);
    const COLORREF back = round % 3 ? RGB(255, 255, 255) : RGB(1, rng() & 255, 3);
    for (CDC* dc : {&fused.dc, &twoStep.dc}) {
      dc->SetTextColor(text);
      dc->SetBkColor(back);
    }
    Geometry g = randomGeometry(rng, 9, side);
    if (side == 40) {
      makeStrongShrink(rng, side, g);
    } else if (round % 4 == 0) {
      g.sw = g.w;  // same size, the straight-run path
      g.sh = g.h;
    }
    ASSERT_TRUE(fused.dc.MaskedStretchBlt(g.x, g.y, g.w, g.h, &picture.dc, &mask.dc, g.sx, g.sy,
                                          g.sw, g.sh));
    twoStep.dc.StretchBlt(g.x, g.y, g.w, g.h, &mask.dc, g.sx, g.sy, g.sw, g.sh, SRCAND);
    twoStep.dc.StretchBlt(g.x, g.y, g.w, g.h, &picture.dc, g.sx, g.sy, g.sw, g.sh, SRCPAINT);
    ASSERT_EQ(std::memcmp(fused.bitmap->bits(), twoStep.bitmap->bits(), fused.bitmap->imageSize()),
              0)
        << "round " << round;
  }
}

TEST(MaskedStretchBlt, NeedsEveryPicture) {
  Picture picture(4, 4, 32), mask(4, 4, testpics::kMask), dest(4, 4, 32);
  CDC empty;
  EXPECT_FALSE(dest.dc.MaskedStretchBlt(0, 0, 4, 4, &empty, &mask.dc, 0, 0, 4, 4));
  EXPECT_FALSE(dest.dc.MaskedStretchBlt(0, 0, 4, 4, &picture.dc, &empty, 0, 0, 4, 4));
  EXPECT_FALSE(dest.dc.MaskedStretchBlt(0, 0, 4, 4, &picture.dc, nullptr, 0, 0, 4, 4));
  EXPECT_FALSE(empty.MaskedStretchBlt(0, 0, 4, 4, &picture.dc, &mask.dc, 0, 0, 4, 4));
}

}  // namespace
