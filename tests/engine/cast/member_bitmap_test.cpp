/*
 * Tests how memberdata prepares a member's display bitmap and one-bit mask, both through
 * SetMemberInfo's rotation and transparent colour and through MakeBitmap2. Pictures come from
 * importPicture, importMarked and makePicture, and pixelAt and maskBit read the results back. Mask
 * bit 1 means transparent, and transparent pixels turn 0 in the display. Each test builds its own
 * cast, so no state is shared.
 */
#include <gtest/gtest.h>

#include "engine/cast/member_test_pictures.h"
#include "engine/cast/memberdata.h"

using namespace member_test;

namespace {

// Passed as the key colour for no transparency; the other constants are COLORREF values in
// 0x00BBGGRR order.
constexpr COLORREF kNone = 0xFFFFFFFF;
constexpr COLORREF kWhite = 0x00FFFFFF;
constexpr COLORREF kRed = 0x000000FF;
constexpr COLORREF kGreen = 0x0000FF00;
constexpr COLORREF kBlue = 0x00FF0000;

// A width x height 24-bit member filled with one colour, with marks.
struct Mark {
  int x;
  int y;
  COLORREF color;
};
// Pixels are row-major, so a mark lands at y * width + x; returns importPicture's result, 1 on
// success.
int importMarked(memberdata& cast, int slot, int width, int height, COLORREF fill,
                 const std::vector<Mark>& marks, int bpp = 24) {
  std::vector<DWORD> pixels(std::size_t(width * height), fill);
  for (const Mark& m : marks) pixels[std::size_t(m.y * width + m.x)] = m.color;
  return importPicture(cast, slot, width, height, bpp, pixels);
}

TEST(MemberBitmap, NoRotationAndNoTransparencySharesTheSource) {
  memberdata cast;
  ASSERT_EQ(importMarked(cast, 0, 3, 2, kRed, {}), 1);
  // A rotation with a key first builds a separate mask, so the loop checks that going back to 0 or
  // 360 with no key drops the mask and shares the source again.
  ASSERT_EQ(cast.SetMemberInfo(0, 30, kWhite), 1);
  ASSERT_NE(cast.GetMemMask(0), nullptr);
  for (int rotation : {0, 360}) {
    SCOPED_TRACE(rotation);
    ASSERT_EQ(cast.SetMemberInfo(0, rotation, kNone), 1);
    EXPECT_EQ(cast.GetMember(0), cast.slotRecord(0).source);
    EXPECT_EQ(cast.GetMemMask(0), nullptr);
  }
}

TEST(MemberBitmap, EmptySlotIsNotPrepared) {
  memberdata cast;
  // A slot that was never imported yields 0 and no bitmap.
  EXPECT_EQ(cast.MakeBitmap(5), 0);
  EXPECT_EQ(cast.GetMember(5), nullptr);
}

TEST(MemberBitmap, WhiteBecomesTransparentOnTrueColour) {
  for (int bpp : {24, 32}) {
    SCOPED_TRACE(bpp);
    memberdata cast;
    // Only the exact key colour drops out: the near-white 0x00FEFFFF stays opaque, while both
    // whites turn to 0 in a display copy of the same depth.
    ASSERT_EQ(importPicture(cast, 0, 2, 2, bpp, {kWhite, kRed, 0x00FEFFFF, kWhite}), 1);
    ASSERT_EQ(cast.SetMemberInfo(0, 0, kWhite), 1);
    HBITMAP display = cast.GetMember(0);
    HBITMAP mask = cast.GetMemMask(0);
    ASSERT_NE(display, nullptr);
    ASSERT_NE(mask, nullptr);
    EXPECT_NE(display, cast.slotRecord(0).source);
    EXPECT_EQ(display->bitsPerPixel(), bpp);
    EXPECT_EQ(mask->bitsPerPixel(), 1);
    const DWORD expected[] = {0, kRed, 0x00FEFFFF, 0};
    const int bits[] = {1, 0, 0, 1};
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(pixelAt(display, i % 2, i / 2), expected[i]) << i;
      EXPECT_EQ(maskBit(mask, i % 2, i / 2), bits[i]) << i;
    }
    // The mask's colours are black (opaque) and white (transparent).
    ASSERT_EQ(mask->colorTable().size(), 2u);
    EXPECT_EQ(mask->colorTable()[0].rgbRed, 0);
    EXPECT_EQ(mask->colorTable()[1].rgbRed, 255);
  }
}

TEST(MemberBitmap, QuarterTurnSizeAndClockwiseDirection) {
  memberdata cast;
  // Top-left red, top-right green, bottom-left blue, the rest grey.
  ASSERT_EQ(
      importMarked(cast, 0, 100, 50, 0x808080, {{0, 0, kRed}, {99, 0, kGreen}, {0, 49, kBlue}}), 1);
  ASSERT_EQ(cast.SetMemberInfo(0, 90, kNone), 1);
  // A quarter turn swaps the sides and adds 4 to each: 100 x 50 becomes 54 x 104.
  EXPECT_EQ(cast.GetMemberSize(0), CSize(54, 104));
  HBITMAP display = cast.GetMember(0);
  HBITMAP mask = cast.GetMemMask(0);
  ASSERT_NE(mask, nullptr);

  // Find each mark in the turned picture.
  auto find = [&](COLORREF color) {
    CPoint found(-1, -1);
    for (int y = 0; y < display->height(); ++y) {
      for (int x = 0; x < display->width(); ++x) {
        if (pixelAt(display, x, y) == color) found = CPoint(x, y);
      }
    }
    return found;
  };
  const CPoint red = find(kRed), green = find(kGreen), blue = find(kBlue);
  ASSERT_NE(red.x, -1);
  ASSERT_NE(green.x, -1);
  ASSERT_NE(blue.x, -1);
  // Turned clockwise: top-left goes top-right, top-right bottom-right,
  // bottom-left top-left.
  EXPECT_GT(red.x, display->width() / 2);
  EXPECT_LT(red.y, display->height() / 4);
  EXPECT_EQ(green.x, red.x);
  EXPECT_GT(green.y, display->height() * 3 / 4);
  EXPECT_EQ(blue.y, red.y);
  EXPECT_LT(blue.x, display->width() / 4);
  // Marked pixels inside the turned picture stay opaque.
  EXPECT_EQ(maskBit(mask, red.x, red.y), 0);
  // Corners outside the turned picture are transparent and black.
  EXPECT_EQ(maskBit(mask, 0, 0), 1);
  EXPECT_EQ(pixelAt(display, 0, 0), 0u);
  EXPECT_EQ(maskBit(mask, 53, 103), 1);
}

TEST(MemberBitmap, SizeOfTurnedPictures) {
  const auto& sine = memberdata::sineTable();
  const auto& cosine = memberdata::cosineTable();
  for (int rotation : {1, 30, 45, 90, 180, 270, 359, 400}) {
    SCOPED_TRACE(rotation);
    memberdata cast;
    ASSERT_EQ(importMarked(cast, 0, 100, 50, kRed, {}), 1);
    ASSERT_EQ(cast.SetMemberInfo(0, rotation, kNone), 1);
    // The rotation is masked to 9 bits, brought into 0 to 359 and scaled to a table index: 90
    // gives 157, and 400 gives 40 and then 69. The expected size is the turned extent from the
    // tables divided by 1000, plus 4 in each dimension.
    const int k = (((rotation & 511) + 360) % 360) * 628 / 360;
    // Every listed rotation must give a real turn, even 1 degree, whose index is 1.
    ASSERT_NE(k, 0);
    const int s = sine[k], c = cosine[k];
    EXPECT_EQ(cast.GetMemberSize(0), CSize(std::abs(c * 100 / 1000) + std::abs(s * 50 / 1000) + 4,
                                           std::abs(c * 50 / 1000) + std::abs(s * 100 / 1000) + 4));
    EXPECT_NE(cast.GetMember(0), cast.slotRecord(0).source);
    EXPECT_NE(cast.GetMemMask(0), nullptr);
  }
}

TEST(MemberBitmap, HalfTurnKeepsEveryPixelOpaqueInsideThePicture) {
  memberdata cast;
  ASSERT_EQ(importMarked(cast, 0, 10, 6, 0x404040, {{0, 0, kRed}}), 1);
  ASSERT_EQ(cast.SetMemberInfo(0, 180, kNone), 1);
  HBITMAP display = cast.GetMember(0);
  HBITMAP mask = cast.GetMemMask(0);
  // Half a turn keeps the sides and adds the margin: 10 x 6 becomes 14 x 10.
  ASSERT_EQ(cast.GetMemberSize(0), CSize(14, 10));
  int opaque = 0;
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 14; ++x) opaque += maskBit(mask, x, y) == 0;
  }
  // Exactly the 60 source pixels are opaque, and the whole margin is transparent.
  EXPECT_EQ(opaque, 60);
  // The top-left mark ends up at the bottom right of the opaque block.
  int redX = -1, redY = -1;
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 14; ++x) {
      if (pixelAt(display, x, y) == kRed) redX = x, redY = y;
    }
  }
  EXPECT_GT(redX, 7);
  EXPECT_GT(redY, 5);
}

TEST(MemberBitmap, TransparencyAndRotationTogether) {
  memberdata cast;
  ASSERT_EQ(importMarked(cast, 0, 20, 20, kRed, {{10, 10, kWhite}}), 1);
  // The half-turned 20 x 20 picture with a white key must show only its one white pixel as
  // transparent within the scanned area, black in the display, and red everywhere else.
  ASSERT_EQ(cast.SetMemberInfo(0, 180, kWhite), 1);
  HBITMAP display = cast.GetMember(0);
  HBITMAP mask = cast.GetMemMask(0);
  int transparentInside = 0;
  for (int y = 4; y < 20; ++y) {
    for (int x = 4; x < 20; ++x) {
      if (maskBit(mask, x, y)) {
        ++transparentInside;
        EXPECT_EQ(pixelAt(display, x, y), 0u);
      } else {
        EXPECT_EQ(pixelAt(display, x, y), kRed);
      }
    }
  }
  EXPECT_EQ(transparentInside, 1);
}

// Palette: black at index 2, a red that is not exactly the key colour.
const std::vector<RGBQUAD> kColors = {
    {255, 255, 255, 0}, {0, 0, 250, 0}, {0, 0, 0, 0}, {255, 0, 0, 0}};

TEST(MemberBitmap, IndexedTransparencyUsesTheNearestPaletteEntry) {
  for (int bpp : {4, 8}) {
    SCOPED_TRACE(bpp);
    memberdata cast;
    // RGBQUAD lists blue, green, red, so entry 1 is red 250 and entry 3 is blue 255.
    ASSERT_EQ(importPicture(cast, 0, 4, 1, bpp, {0, 1, 3, 1}, kColors), 1);
    ASSERT_EQ(cast.SetMemberInfo(0, 0, RGB(255, 0, 0)), 1);  // not in the palette
    HBITMAP display = cast.GetMember(0);
    HBITMAP mask = cast.GetMemMask(0);
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(display->bitsPerPixel(), bpp);
    EXPECT_EQ(display->colorTable().size(), kColors.size());
    const DWORD expected[] = {0, 2, 3, 2};  // index 1 turns into black (index 2)
    const int bits[] = {0, 1, 0, 1};
    for (int x = 0; x < 4; ++x) {
      EXPECT_EQ(pixelAt(display, x, 0), expected[x]) << x;
      EXPECT_EQ(maskBit(mask, x, 0), bits[x]) << x;
    }
  }
}

TEST(MemberBitmap, TurnedIndexedPicturesFillWithTheNearestBlack) {
  memberdata cast;
  // Every pixel uses index 3, which is not black.
  ASSERT_EQ(importPicture(cast, 0, 4, 4, 8, std::vector<DWORD>(16, 3), kColors), 1);
  ASSERT_EQ(cast.SetMemberInfo(0, 45, kNone), 1);
  HBITMAP display = cast.GetMember(0);
  HBITMAP mask = cast.GetMemMask(0);
  // The corner outside the turned picture takes the palette's black, index 2, and is transparent;
  // the centre keeps index 3 and stays opaque.
  EXPECT_EQ(pixelAt(display, 0, 0), 2u);
  EXPECT_EQ(maskBit(mask, 0, 0), 1);
  const int cx = display->width() / 2, cy = display->height() / 2;
  EXPECT_EQ(pixelAt(display, cx, cy), 3u);
  EXPECT_EQ(maskBit(mask, cx, cy), 0);
}

TEST(MemberBitmap, OneBitPicturesKeepBothIndexesWhenTurned) {
  // White first: the nearest black is index 1, yet opaque white pixels
  // (index 0) must stay white.
  const std::vector<RGBQUAD> colors = {{255, 255, 255, 0}, {0, 0, 0, 0}};
  memberdata cast;
  ASSERT_EQ(importPicture(cast, 0, 8, 8, 1, std::vector<DWORD>(64, 0), colors), 1);
  ASSERT_EQ(cast.SetMemberInfo(0, 180, kNone), 1);
  HBITMAP display = cast.GetMember(0);
  HBITMAP mask = cast.GetMemMask(0);
  int whiteOpaque = 0, blackTransparent = 0;
  for (int y = 0; y < display->height(); ++y) {
    for (int x = 0; x < display->width(); ++x) {
      const bool set = pixelAt(display, x, y) != 0;
      if (maskBit(mask, x, y)) {
        blackTransparent += set;
      } else {
        whiteOpaque += !set;
      }
    }
  }
  EXPECT_EQ(whiteOpaque, 64);
  // Every pixel outside the 64 turned ones is index 1 and transparent.
  EXPECT_EQ(blackTransparent, display->width() * display->height() - 64);
}

TEST(MemberBitmap, OneBitTransparencyMatchesTheIndex) {
  // Black is index 0 and white, the key, is index 1, so each mask bit equals the pixel's index and
  // every display pixel is 0.
  const std::vector<RGBQUAD> colors = {{0, 0, 0, 0}, {255, 255, 255, 0}};
  const std::vector<DWORD> pixels = {1, 0, 1, 0, 1, 0, 1, 1, 0};
  memberdata cast;
  ASSERT_EQ(importPicture(cast, 0, 9, 1, 1, pixels, colors), 1);
  ASSERT_EQ(cast.SetMemberInfo(0, 0, kWhite), 1);
  HBITMAP mask = cast.GetMemMask(0);
  for (int x = 0; x < 9; ++x) {
    EXPECT_EQ(maskBit(mask, x, 0), int(pixels[std::size_t(x)])) << x;
    EXPECT_EQ(pixelAt(cast.GetMember(0), x, 0), 0u) << x;
  }
}

TEST(MemberBitmap, MakeBitmap2InstallsACopyAndAOneBitMask) {
  memberdata cast;
  ASSERT_EQ(importMarked(cast, 0, 2, 2, kRed, {}), 1);
  ASSERT_EQ(cast.SetMemberInfo(0, 30, kWhite), 1);

  std::vector<DWORD> colorPixels(6 * 4, kBlue);
  colorPixels[5] = kGreen;
  HBITMAP color = makePicture(6, 4, 32, colorPixels);
  // White except a black 2 x 2 square at (2, 1).
  std::vector<DWORD> maskPixels(6 * 4, kWhite);
  for (int y = 1; y < 3; ++y) {
    for (int x = 2; x < 4; ++x) maskPixels[std::size_t(y * 6 + x)] = 0;
  }
  HBITMAP maskPicture = makePicture(6, 4, 24, maskPixels);

  // The square that is black in the mask picture becomes opaque and every white pixel transparent;
  // the display is a copy that also becomes the slot's source.
  EXPECT_EQ(cast.MakeBitmap2(0, color, maskPicture), 1);
  HBITMAP display = cast.GetMember(0);
  HBITMAP mask = cast.GetMemMask(0);
  ASSERT_NE(display, nullptr);
  ASSERT_NE(mask, nullptr);
  EXPECT_NE(display, color);
  EXPECT_EQ(cast.slotRecord(0).source, display);
  EXPECT_EQ(display->bitsPerPixel(), 32);
  EXPECT_EQ(pixelAt(display, 5, 0), kGreen);
  EXPECT_EQ(pixelAt(display, 0, 3), kBlue);
  EXPECT_EQ(mask->bitsPerPixel(), 1);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 6; ++x) {
      const bool inSquare = x >= 2 && x < 4 && y >= 1 && y < 3;
      EXPECT_EQ(maskBit(mask, x, y), inSquare ? 0 : 1) << x << "," << y;
    }
  }
  // The caller keeps its pictures.
  DeleteObject(color);
  DeleteObject(maskPicture);
  EXPECT_EQ(pixelAt(cast.GetMember(0), 5, 0), kGreen);
}

TEST(MemberBitmap, MakeBitmap2ReadsIndexedMaskPictures) {
  memberdata cast;
  HBITMAP color = makePicture(3, 1, 24, {kRed, kRed, kRed});
  const std::vector<RGBQUAD> colors = {{0, 0, 0, 0}, {255, 255, 255, 0}};
  // A one-bit mask picture is read through its colour table: the white entry, index 1, marks a
  // transparent pixel.
  HBITMAP maskPicture = makePicture(3, 1, 1, {1, 0, 1}, colors);
  // Slot 7 was never imported, yet MakeBitmap2 fills it.
  ASSERT_EQ(cast.MakeBitmap2(7, color, maskPicture), 1);
  EXPECT_EQ(maskBit(cast.GetMemMask(7), 0, 0), 1);
  EXPECT_EQ(maskBit(cast.GetMemMask(7), 1, 0), 0);
  EXPECT_EQ(maskBit(cast.GetMemMask(7), 2, 0), 1);
  DeleteObject(color);
  DeleteObject(maskPicture);
}

}  // namespace
