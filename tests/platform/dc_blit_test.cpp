/*
 * Exercises a device context's pixel access, block transfers, fills and clipping on small Picture
 * test images of every depth. Expected values come from helpers in the test pictures header, such
 * as representable and copiedColor, or from stored values read straight from the bitmap rows.
 * Tests build source and destination pictures, draw through CDC calls such as SetPixel, BitBlt,
 * StretchBlt, PatBlt, FillSolidRect and FillRgn, then read back with GetPixel or the row bytes.
 * Contexts with no picture, null arguments and an unknown raster operation are checked to make the
 * calls fail. Clip tests compare a clipped drawing with the same drawing done unclipped on
 * pictures randomised from one seed.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>
#include <utility>
#include <vector>

#include "platform/dc.h"
#include "test_pictures.h"

namespace {

using testpics::Picture;
using testpics::representable;
using testpics::tableColor;

// Destination depths in bits per pixel; the source list below also has testpics::kMask, which is
// told apart from a plain 1-bit picture.
const int kDepths[] = {1, 4, 8, 16, 24, 32};
// Sources: every depth, and masks beside the 1-bit pictures with their own colours.
const int kSources[] = {testpics::kMask, 1, 4, 8, 16, 24, 32};

TEST(Pixels, SetPixelStoresTheNearestRepresentableColour) {
  const COLORREF colors[] = {RGB(0, 0, 0), RGB(255, 255, 255), RGB(255, 0, 0), RGB(200, 100, 50),
                             RGB(7, 130, 251)};
  for (int bpp : kDepths) {
    Picture pic(5, 2, bpp);
    for (int i = 0; i < 5; ++i) {
      // The expected value is what representable says this bitmap's depth can hold for the colour,
      // not the requested colour itself.
      const COLORREF stored = representable(*pic.bitmap, colors[i]);
      EXPECT_EQ(pic.dc.SetPixel(i, 1, colors[i]), stored) << bpp << " bits, colour " << i;
      EXPECT_EQ(pic.dc.GetPixel(i, 1), stored) << bpp << " bits, colour " << i;
      // Neighbours keep their value, even within one byte.
      EXPECT_EQ(pic.dc.GetPixel(i, 0), representable(*pic.bitmap, 0));
    }
    // One step past each edge of the 5x2 picture: x -1 and 5, y -1 and 2.
    for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {5, 0}, {0, 2}}) {
      EXPECT_EQ(pic.dc.GetPixel(x, y), CLR_INVALID);
      EXPECT_EQ(pic.dc.SetPixel(x, y, 0), CLR_INVALID);
    }
  }
  // A default-constructed CDC has no picture selected, so both calls give CLR_INVALID.
  CDC empty;
  EXPECT_EQ(empty.GetPixel(0, 0), CLR_INVALID);
  EXPECT_EQ(empty.SetPixel(0, 0, 0), CLR_INVALID);
}

// Copies between every pair of depths follow the conversion rules.
TEST(BitBlt, ConvertsBetweenEveryPairOfDepths) {
  // sourceBack is both one of the pixel colours and the source context's background colour, so one
  // copied pixel equals that background exactly.
  const COLORREF sourceBack = RGB(255, 0, 0);
  const COLORREF colors[] = {RGB(0, 0, 0),      RGB(255, 255, 255), sourceBack,
                             RGB(200, 100, 50), RGB(0, 255, 255),   RGB(60, 60, 200)};
  constexpr int kCount = 6;
  for (int sourceBpp : kSources) {
    for (int destBpp : kDepths) {
      Picture source(kCount, 1, sourceBpp);
      // The destination is two pixels wider and the copy starts at x 1, so pixel 0 shows whether
      // anything was written before the copied span.
      Picture dest(kCount + 2, 1, destBpp);
      source.dc.SetBkColor(sourceBack);
      // The destination's text and background colours differ from every source colour, so a result
      // built from them is told apart from a copied one.
      dest.dc.SetTextColor(RGB(0, 0, 255));
      dest.dc.SetBkColor(RGB(0, 128, 0));
      for (int i = 0; i < kCount; ++i) source.dc.SetPixel(i, 0, colors[i]);
      ASSERT_TRUE(dest.dc.BitBlt(1, 0, kCount, 1, &source.dc, 0, 0, SRCCOPY));
      for (int i = 0; i < kCount; ++i) {
        // copiedColor takes both pictures, so the expectation can depend on the source's depth and
        // colours and on the destination's depth and context colours.
        const COLORREF expected = testpics::copiedColor(source, i, 0, dest);
        EXPECT_EQ(dest.dc.GetPixel(i + 1, 0), expected)
            << sourceBpp << " -> " << destBpp << " bits, pixel " << i;
      }
      EXPECT_EQ(dest.dc.GetPixel(0, 0), representable(*dest.bitmap, 0));
    }
  }
}

// A 1-bit picture shows the two colours of its own table; a mask takes the
// target context's text colour for 0 bits and background colour for 1 bits.
TEST(BitBlt, OneBitPicturesShowTheirOwnColoursAndMasksTheContexts) {
  // RGBQUAD is blue, green, red, reserved, so entry 0 is yellow and entry 1 is blue.
  const RGBQUAD yellowBlue[2] = {{0, 255, 255, 0}, {255, 0, 0, 0}};
  const COLORREF yellow = RGB(255, 255, 0), blue = RGB(0, 0, 255);
  const COLORREF text = RGB(255, 0, 0), back = RGB(0, 255, 0);
  // zero and one are the colours expected at the pixels holding bit 0 and bit 1.
  struct Case {
    bool mask;
    int destBpp;
    COLORREF zero, one;
  };
  const Case cases[] = {
      {false, 32, yellow, blue}, {false, 24, yellow, blue}, {false, 8, yellow, blue},
      {true, 32, text, back},    {true, 24, text, back},    {true, 8, text, back},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.mask ? "mask" : "picture") << " into " << c.destBpp);
    Picture source(2, 1, c.mask ? testpics::kMask : 1);
    if (!c.mask) source.bitmap->setColorTable(yellowBlue, 2);
    // Bits are stored most significant first: 0x40 is 0100 0000, so pixel 0 holds 0 and pixel 1
    // holds 1.
    source.bitmap->row(0)[0] = 0x40;  // bits 0, 1
    Picture dest(2, 1, c.destBpp);
    dest.dc.SetTextColor(text);
    dest.dc.SetBkColor(back);
    ASSERT_TRUE(dest.dc.BitBlt(0, 0, 2, 1, &source.dc, 0, 0, SRCCOPY));
    EXPECT_EQ(dest.dc.GetPixel(0, 0), c.zero);
    EXPECT_EQ(dest.dc.GetPixel(1, 0), c.one);
  }
  // Between 1-bit pictures the bits are copied, whatever the tables.
  Picture source(2, 1, 1), dest(2, 1, 1);
  source.bitmap->setColorTable(yellowBlue, 2);
  source.bitmap->row(0)[0] = 0x40;
  ASSERT_TRUE(dest.dc.BitBlt(0, 0, 2, 1, &source.dc, 0, 0, SRCCOPY));
  // Only the top two bits belong to the two pixels; the rest of the byte is masked off.
  EXPECT_EQ(dest.bitmap->row(0)[0] & 0xC0, 0x40);
}

// Raster operations act on the stored values: indexes in indexed pictures.
TEST(BitBlt, RasterOperationsWorkOnStoredValues) {
  // expected takes the stored source value, the stored destination value and the mask of bits one
  // stored value uses.
  struct Case {
    DWORD rop;
    unsigned (*expected)(unsigned s, unsigned d, unsigned mask);
  };
  const Case cases[] = {
      {SRCCOPY, [](unsigned s, unsigned, unsigned) { return s; }},
      {SRCAND, [](unsigned s, unsigned d, unsigned) { return s & d; }},
      {SRCPAINT, [](unsigned s, unsigned d, unsigned) { return s | d; }},
      {SRCINVERT, [](unsigned s, unsigned d, unsigned) { return s ^ d; }},
      {NOTSRCCOPY, [](unsigned s, unsigned, unsigned mask) { return ~s & mask; }},
      {DSTINVERT, [](unsigned, unsigned d, unsigned mask) { return ~d & mask; }},
      // Black is entry 0 of every test colour table.
      {BLACKNESS, [](unsigned, unsigned, unsigned) { return 0u; }},
  };
  std::mt19937 rng(5);
  for (int bpp : kDepths) {
    // Bits per stored value: 24 for 24 and 32-bit pixels, 15 for 16-bit pixels, and bpp for
    // indexed ones; for 8 bits (1u << 8) - 1 is 0xFF.
    const unsigned mask = bpp >= 24 ? 0xFFFFFF : bpp == 16 ? 0x7FFF : (1u << bpp) - 1;
    for (const Case& c : cases) {
      Picture source(9, 3, bpp), dest(9, 3, bpp);
      source.randomize(rng);
      dest.randomize(rng);
      std::vector<unsigned> s, d;
      // Reads a pixel's stored value straight from the row bytes, low byte first for 16, 24 and 32
      // bits; for 32 bits only the low three bytes are read, matching the 24-bit mask.
      auto raw = [&](Picture& p, int x, int y) -> unsigned {
        const BYTE* row = p.bitmap->row(y);
        switch (bpp) {
          case 1:
            // For 1 bit, x >> 3 picks the byte and 7 - (x & 7) the bit: pixel 9 is byte 1, shift
            // 6.
            return (row[x >> 3] >> (7 - (x & 7))) & 1;
          case 4:
            // For 4 bits, even pixels are the high nibble: pixel 3 is byte 1, shift 0.
            return (row[x >> 1] >> ((x & 1) ? 0 : 4)) & 15;
          case 8:
            return row[x];
          case 16:
            return row[2 * x] | (row[2 * x + 1] << 8);
          case 24:
            return row[3 * x] | (row[3 * x + 1] << 8) | (row[3 * x + 2] << 16);
          default:
            return row[4 * x] | (row[4 * x + 1] << 8) | (row[4 * x + 2] << 16);
        }
      };
      // Values are saved before the blit in row-major order, the same index y * 9 + x used to
      // check them afterwards.
      for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 9; ++x) {
          s.push_back(raw(source, x, y));
          d.push_back(raw(dest, x, y));
        }
      ASSERT_TRUE(dest.dc.BitBlt(0, 0, 9, 3, &source.dc, 0, 0, c.rop));
      for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 9; ++x) {
          const std::size_t i = std::size_t(y * 9 + x);
          ASSERT_EQ(raw(dest, x, y), c.expected(s[i], d[i], mask))
              << bpp << " bits rop " << std::hex << c.rop;
        }
    }
  }
}

TEST(PatBlt, InvertsAndFillsTheRectangleInEitherOrder) {
  for (int bpp : kDepths) {
    Picture pic(6, 5, bpp);
    std::mt19937 rng(bpp);
    pic.randomize(rng);
    const std::vector<COLORREF> before = pic.colors();
    // A negative extent covers the same pixels.
    ASSERT_TRUE(pic.dc.PatBlt(5, 4, -3, -2, DSTINVERT));
    ASSERT_TRUE(pic.dc.PatBlt(2, 2, 3, 2, DSTINVERT));
    EXPECT_EQ(pic.colors(), before) << bpp << " bits: inverting twice restores";
    // WHITENESS from (-2,-2), 4 wide and 100 high, is cut to columns 0 and 1 of every row; the
    // BLACKNESS fill from x 4, 10 wide and 1 high, is cut to pixels 4 and 5 of row 0.
    ASSERT_TRUE(pic.dc.PatBlt(-2, -2, 4, 100, WHITENESS));
    ASSERT_TRUE(pic.dc.PatBlt(4, 0, 10, 1, BLACKNESS));
    const COLORREF white = representable(*pic.bitmap, RGB(255, 255, 255));
    const COLORREF black = representable(*pic.bitmap, RGB(0, 0, 0));
    for (int y = 0; y < 5; ++y) {
      EXPECT_EQ(pic.dc.GetPixel(0, y), white);
      EXPECT_EQ(pic.dc.GetPixel(1, y), white);
      // Column 2 lies outside both fills, so it still holds its value from before the double
      // inversion.
      EXPECT_EQ(pic.dc.GetPixel(2, y), before[std::size_t(y * 6 + 2)]);
    }
    EXPECT_EQ(pic.dc.GetPixel(5, 0), black);
    // before[11] is pixel (5,1) of the 6-wide picture, just below the one-row black fill.
    EXPECT_EQ(pic.dc.GetPixel(5, 1), before[11]);
    // PatBlt refuses SRCCOPY, an operation that reads a source.
    EXPECT_FALSE(pic.dc.PatBlt(0, 0, 2, 2, SRCCOPY));
  }
  CDC empty;
  EXPECT_FALSE(empty.PatBlt(0, 0, 1, 1, DSTINVERT));
}

// An empty source context, a null source, a destination with no picture and an unknown raster
// operation code each make the call return false.
TEST(BitBlt, FailsWithoutPicturesOrWithUnknownOperations) {
  Picture a(3, 3, 32), b(3, 3, 32);
  CDC empty;
  EXPECT_FALSE(a.dc.BitBlt(0, 0, 3, 3, &empty, 0, 0, SRCCOPY));
  EXPECT_FALSE(a.dc.BitBlt(0, 0, 3, 3, nullptr, 0, 0, SRCCOPY));
  EXPECT_FALSE(empty.BitBlt(0, 0, 3, 3, &a.dc, 0, 0, SRCCOPY));
  EXPECT_FALSE(a.dc.StretchBlt(0, 0, 3, 3, &b.dc, 0, 0, 3, 3, 0x00BB0226));
}

// Copies the picture one pixel down and right onto itself: destination (x,y) must hold original
// (x-1,y-1), so the copy must not read pixels it has already overwritten.
TEST(BitBlt, OverlappingCopyWithinOnePictureReadsTheOriginal) {
  for (int bpp : {8, 32}) {
    Picture pic(8, 8, bpp);
    std::mt19937 rng(17);
    pic.randomize(rng);
    const std::vector<COLORREF> before = pic.colors();
    ASSERT_TRUE(pic.dc.BitBlt(1, 1, 7, 7, &pic.dc, 0, 0, SRCCOPY));
    for (int y = 1; y < 8; ++y)
      for (int x = 1; x < 8; ++x)
        ASSERT_EQ(pic.dc.GetPixel(x, y), before[std::size_t((y - 1) * 8 + x - 1)]);
    // Source origin 8 with extent -8 mirrors horizontally, so destination column 0 samples source
    // column 7; after the first copy (7,5) holds original (6,4), index 4 * 8 + 6.
    ASSERT_TRUE(pic.dc.StretchBlt(0, 0, 8, 8, &pic.dc, 8, 0, -8, 8, SRCCOPY));
    EXPECT_EQ(pic.dc.GetPixel(0, 5), before[std::size_t(4 * 8 + 6)]);
  }
}

TEST(Fills, SolidRectanglesAreClippedAndSetTheBackgroundColour) {
  for (int bpp : kDepths) {
    Picture pic(5, 4, bpp);
    const COLORREF color = RGB(250, 250, 250);
    // CRect(-3,2,3,9) is cut to columns 0..2 and rows 2..3 of the 5x4 picture.
    pic.dc.FillSolidRect(CRect(-3, 2, 3, 9), color);
    // FillSolidRect leaves the fill colour as the context's background colour.
    EXPECT_EQ(pic.dc.GetBkColor(), color);
    const COLORREF stored = representable(*pic.bitmap, color);
    const COLORREF black = representable(*pic.bitmap, 0);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 5; ++x)
        ASSERT_EQ(pic.dc.GetPixel(x, y), x < 3 && y >= 2 ? stored : black) << bpp;
    // A width of -2 makes this rectangle empty; unlike PatBlt, a negative extent covers no pixels
    // here.
    pic.dc.FillSolidRect(4, 0, -2, 4, RGB(255, 0, 0));  // empty: nothing drawn
    EXPECT_EQ(pic.dc.GetPixel(3, 0), black);
    // Edges far outside the picture neither overflow nor miss the picture.
    pic.dc.FillSolidRect(CRect(-0x7fffffff, 0, 0x7fffffff, 1), color);
    // x 0x7ffffff0 plus width 0x7fffffff would pass INT_MAX; the call must draw nothing in the
    // picture rather than wrap round onto it.
    pic.dc.FillSolidRect(0x7ffffff0, 0, 0x7fffffff, 4, RGB(255, 0, 0));
    for (int x = 0; x < 5; ++x) EXPECT_EQ(pic.dc.GetPixel(x, 0), stored) << bpp;
    EXPECT_EQ(pic.dc.GetPixel(4, 1), black);
  }
}

TEST(Fills, RegionsFillTheirPixelsOnly) {
  // The first rectangle reaches past the top-left corner and the second past the right edge, so
  // the fill must be cut to the 6x4 picture.
  const RECT rects[] = {{-2, -2, 2, 2}, {3, 1, 9, 2}, {1, 3, 2, 4}};
  HRGN region = CreateRgnFromRects(rects, 3);
  for (int bpp : kDepths) {
    Picture pic(6, 4, bpp);
    const COLORREF color = RGB(0, 0, 255);
    ASSERT_TRUE(pic.dc.FillRgn(region, color));
    const COLORREF stored = representable(*pic.bitmap, color);
    const COLORREF black = representable(*pic.bitmap, 0);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 6; ++x)
        ASSERT_EQ(pic.dc.GetPixel(x, y), region->contains(x, y) ? stored : black) << bpp;
    EXPECT_FALSE(pic.dc.FillRgn(nullptr, color));
  }
  CDC empty;
  EXPECT_FALSE(empty.FillRgn(region, 0));
  // The region serves every depth's loop and the test with an empty context, so it is freed only
  // at the end.
  DeleteObject(region);
}

// With a clip rectangle, each drawing operation changes exactly the pixels
// inside it that it changes without one, and the rest stay as they were.
TEST(Clip, EveryDrawingStaysInsideTheClipRectangle) {
  constexpr int kWidth = 14, kHeight = 11;
  Picture source(5, 4, 32);
  Picture mask(5, 4, testpics::kMask);
  std::mt19937 rng(7);
  source.randomize(rng);
  mask.randomize(rng);
  // One rectangle crosses the clip's left and top edges, the other its right edge, so the region
  // fill is cut on several sides.
  const RECT cutRegion[] = {{-2, -2, 6, 5}, {8, 3, 20, 9}};
  HRGN region = CreateRgnFromRects(cutRegion, 2);
  using Drawing = std::function<void(CDC&)>;
  // Each drawing reaches past the clip rectangle in some way: negative extents, mirrored
  // stretches, a masked stretch wider than the picture and scattered pixels.
  const std::pair<const char*, Drawing> drawings[] = {
      {"fill", [](CDC& dc) { dc.FillSolidRect(-1, 1, 12, 20, RGB(9, 8, 7)); }},
      {"region", [&](CDC& dc) { dc.FillRgn(region, RGB(1, 200, 3)); }},
      {"invert", [](CDC& dc) { dc.PatBlt(13, 10, -12, -9, DSTINVERT); }},
      {"whiteness", [](CDC& dc) { dc.PatBlt(0, 0, 14, 11, WHITENESS); }},
      {"mirrored stretch",
       [&](CDC& dc) { dc.StretchBlt(12, 10, -11, -9, &source.dc, 0, 0, 5, 4, SRCCOPY); }},
      {"painted shrink",
       [&](CDC& dc) { dc.StretchBlt(1, 0, 3, 11, &source.dc, 0, 0, 5, 4, SRCPAINT); }},
      {"masked stretch",
       [&](CDC& dc) { dc.MaskedStretchBlt(-2, 1, 17, 9, &source.dc, &mask.dc, 0, 0, 5, 4); }},
      {"pixels",
       [](CDC& dc) {
         // i * 7 % 11 spreads the 14 pixels over the rows: i 2 lands on row 3, i 12 on row 7.
         for (int i = 0; i < kWidth; ++i) dc.SetPixel(i, i * 7 % kHeight, RGB(i, 2 * i, 3 * i));
       }},
  };
  const RECT clip{3, 2, 9, 7};
  for (const auto& [what, draw] : drawings) {
    SCOPED_TRACE(what);
    // Seeded alike, the three pictures start identical: whole is drawn unclipped, clipped with the
    // clip rectangle, and lifted with a clip set and then removed.
    Picture whole(kWidth, kHeight, 32), clipped(kWidth, kHeight, 32), lifted(kWidth, kHeight, 32);
    for (Picture* each : {&whole, &clipped, &lifted}) {
      std::mt19937 same(11);
      each->randomize(same);
    }
    const std::vector<COLORREF> before = clipped.colors();
    clipped.dc.SetClipRect(&clip);
    ASSERT_NE(clipped.dc.GetClipRect(), nullptr);
    lifted.dc.SetClipRect(&clip);
    lifted.dc.SetClipRect(nullptr);
    EXPECT_EQ(lifted.dc.GetClipRect(), nullptr);
    draw(whole.dc);
    draw(clipped.dc);
    draw(lifted.dc);
    const std::vector<COLORREF> drawn = whole.colors();
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        // The clip rectangle is half open, so right and bottom are outside it.
        const bool inside = x >= clip.left && x < clip.right && y >= clip.top && y < clip.bottom;
        const std::size_t at = std::size_t(y * kWidth + x);
        ASSERT_EQ(clipped.dc.GetPixel(x, y), inside ? drawn[at] : before[at]) << x << ", " << y;
      }
    }
    // Once the clip is lifted the operation reaches the whole picture again.
    EXPECT_EQ(lifted.colors(), drawn);
  }
  DeleteObject(region);
}

TEST(Context, SettersReturnThePreviousValue) {
  Picture pic(2, 2, 32);
  // The defaults shown by the setters are BLACKONWHITE, black text, a white background, OPAQUE and
  // no palette.
  EXPECT_EQ(pic.dc.SetStretchBltMode(COLORONCOLOR), BLACKONWHITE);
  EXPECT_EQ(pic.dc.GetStretchBltMode(), COLORONCOLOR);
  EXPECT_EQ(pic.dc.SetTextColor(RGB(1, 2, 3)), RGB(0, 0, 0));
  EXPECT_EQ(pic.dc.SetBkColor(RGB(4, 5, 6)), RGB(255, 255, 255));
  EXPECT_EQ(pic.dc.SetBkMode(TRANSPARENT), OPAQUE);
  const PALETTEENTRY entries[3] = {};
  HPALETTE palette = CreatePalette(entries, 3);
  EXPECT_EQ(pic.dc.SelectPalette(palette, FALSE), nullptr);
  // RealizePalette reports the selected palette's entry count, 3 here.
  EXPECT_EQ(pic.dc.RealizePalette(), 3u);
  EXPECT_EQ(pic.dc.SelectPalette(nullptr, FALSE), palette);
  HBITMAP other = Bitmap::create(1, 1, 8);
  // SelectObject returns the bitmap selected before; pic's own bitmap is selected back on the next
  // lines.
  EXPECT_EQ(pic.dc.SelectObject(other), pic.bitmap);
  EXPECT_EQ(pic.dc.GetCurrentBitmap(), other);
  pic.dc.SelectObject(pic.bitmap);
  CDC made;
  // A compatible context starts with no bitmap; after DeleteDC it has none either, and other is
  // freed separately.
  EXPECT_TRUE(made.CreateCompatibleDC(&pic.dc));
  EXPECT_EQ(made.GetCurrentBitmap(), nullptr);
  made.SelectObject(other);
  EXPECT_TRUE(made.DeleteDC());
  EXPECT_EQ(made.GetCurrentBitmap(), nullptr);
  DeleteObject(other);
  DeleteObject(palette);
}

}  // namespace
