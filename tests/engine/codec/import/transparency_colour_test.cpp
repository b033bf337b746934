// Transparency becomes the member's transparent colour; partial alpha is
// blended onto the stage's background; embedded colour profiles become sRGB.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/cast/memberdata.h"
#include "engine/codec/import/colour_profile.h"
#include "format_fixtures.h"
#include "import_test_support.h"

namespace {

// Writes the fixture as a PNG to a temporary path and reads its bytes back. A failed write is only
// an EXPECT, so the test goes on with whatever is read.
std::vector<BYTE> pngFile(const image_fixture::PngFixture& png) {
  const std::string path = image_fixture::tempPath("t.png");
  EXPECT_TRUE(image_fixture::writePng(path, png));
  return image_fixture::readFile(path);
}

// 0x00BBGGRR for 0x00RRGGBB.
COLORREF colorRef(DWORD rgb) { return (rgb & 0xFF) << 16 | (rgb & 0xFF00) | (rgb >> 16 & 0xFF); }

TEST(PictureTransparency, ClearPixelsTakeOneUnusedColourAndHalfClearOnesTheBackground) {
  // Row: opaque magenta (the usual key, so another must be found), clear,
  // half-clear white, opaque green.
  image_fixture::PngFixture png;
  png.width = 4;
  png.height = 1;
  // Colour type 6 is RGBA with 8 bits a channel, so each pixel takes four bytes of the row.
  png.colorType = 6;
  png.rows = {{255, 0, 255, 255, 10, 20, 30, 0, 255, 255, 255, 128, 0, 200, 0, 255}};
  // The last option is the background, dark blue given as a COLORREF, which half-clear pixels are
  // blended onto.
  const picture_import::ImportOptions options{640, 480, false, colorRef(0x000080)};
  const auto picture = import_test::imported(pngFile(png), options);
  const auto& frame = picture.frames[0];
  // 0xFFFFFFFF stands for no transparent colour, as the opaque test below expects.
  ASSERT_NE(frame.transparent, 0xFFFFFFFFu);
  EXPECT_EQ(import_test::rgbAt(frame, 0, 0), 0xFF00FFu);
  // rgbAt gives 0x00RRGGBB while transparent is a COLORREF, so the pixel is converted before the
  // two are compared.
  EXPECT_EQ(colorRef(import_test::rgbAt(frame, 1, 0)), frame.transparent);
  EXPECT_NE(import_test::rgbAt(frame, 1, 0), 0xFF00FFu);
  // With alpha 128 of 255, red and green are 255 × 128 / 255 = 128 over a background of 0, and
  // blue is 128 from the white plus 128 × 127 / 255 ≈ 64 from the background, which gives 0xC0.
  EXPECT_EQ(import_test::rgbAt(frame, 2, 0), 0x8080C0u);  // white half over dark blue
  EXPECT_EQ(import_test::rgbAt(frame, 3, 0), 0x00C800u);

  // In the cast, exactly the clear pixel is see-through.
  memberdata cast;
  // Putting the frame into slot 4 must carry its key colour into the member and give the member a
  // mask.
  ASSERT_TRUE(picture_import::putImportedFrame(cast, 4, frame));
  COLORREF transparent = 0;
  int rotation = 0;
  cast.GetMemberInfo(4, &rotation, &transparent);
  EXPECT_EQ(transparent, frame.transparent);
  ASSERT_NE(cast.GetMemMask(4), nullptr);
}

TEST(PictureTransparency, OpaqueAlphaLeavesNoTransparentColour) {
  image_fixture::PngFixture png;
  png.width = 2;
  png.height = 1;
  png.colorType = 6;
  png.rows = {{1, 2, 3, 255, 4, 5, 6, 255}};
  const auto picture = import_test::imported(pngFile(png));
  // With every alpha at 255 nothing is keyed and the colours pass through unchanged, so 4, 5, 6
  // becomes 0x040506.
  EXPECT_EQ(picture.frames[0].transparent, 0xFFFFFFFFu);
  EXPECT_EQ(import_test::rgbAt(picture.frames[0], 1, 0), 0x040506u);
}

TEST(PictureTransparency, PaletteEntriesStayIndexedWithAColourOfTheirOwn) {
  // Entry 2 is clear and has the same colour as entry 1: it must get another.
  image_fixture::PngFixture png;
  png.width = 2;
  png.height = 1;
  // Colour type 3 is indexed: each row byte is a palette index, so the row {1, 2} shows entry 1
  // and then entry 2, and the transparency list makes only entry 2 clear.
  png.colorType = 3;
  png.bitDepth = 8;
  png.palette = {{255, 0, 0, 0}, {0, 0, 200, 0}, {0, 0, 200, 0}};
  png.transparency = {255, 255, 0};
  png.rows = {{1, 2}};
  const auto picture = import_test::imported(pngFile(png));
  const auto& frame = picture.frames[0];
  EXPECT_EQ(image_fixture::dibHeader(frame.image.bytes).biBitCount, 8);
  ASSERT_NE(frame.transparent, 0xFFFFFFFFu);
  // The key must differ from the colour that entries 1 and 2 share, or the opaque pixel would
  // vanish along with the clear one.
  EXPECT_NE(frame.transparent, colorRef(0xC80000));
  memberdata cast;
  ASSERT_TRUE(picture_import::putImportedFrame(cast, 0, frame));
  // GetCheckPoint reports 1 on the opaque pixel at (0, 0) and 0 on the clear one at (1, 0).
  EXPECT_EQ(cast.GetCheckPoint(0, 0, 0), 1);
  EXPECT_EQ(cast.GetCheckPoint(0, 1, 0), 0);
}

TEST(PictureTransparency, GifTransparentIndex) {
  const auto file = format_fixture::gif(2, 1, {0x112233, 0x445566}, {{{0, 1}, 10, 1}});
  const auto picture = import_test::imported(file);
  const auto& frame = picture.frames[0];
  EXPECT_EQ(import_test::rgbAt(frame, 0, 0), 0x112233u);
  // The second pixel, which sits at the transparent index, shows the key colour, while the first
  // keeps its table colour.
  EXPECT_EQ(colorRef(import_test::rgbAt(frame, 1, 0)), frame.transparent);
}

// Display P3 to sRGB by the published primaries, independent of the library.
DWORD p3ToSrgb(int r, int g, int b) {
  // Undoes the sRGB transfer curve, which Display P3 shares, giving linear light from 0 to 1.
  auto linear = [](int v) {
    const double c = v / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  // Clamps first because the matrix can push saturated colours outside 0..1, then reapplies the
  // curve and rounds to 0..255.
  auto encode = [](double l) {
    l = std::clamp(l, 0.0, 1.0);
    const double c = l <= 0.0031308 ? l * 12.92 : 1.055 * std::pow(l, 1 / 2.4) - 0.055;
    return DWORD(std::lround(c * 255));
  };
  const double R = linear(r), G = linear(g), B = linear(b);
  // P3 (D65) to sRGB linear.
  const double sr = 1.2249 * R - 0.2247 * G + 0.0000 * B;
  const double sg = -0.0420 * R + 1.0419 * G + 0.0000 * B;
  const double sb = -0.0197 * R - 0.0786 * G + 1.0979 * B;
  // Each row of the matrix sums to about 1, so a neutral grey keeps its value; this is why 128,
  // 128, 128 is expected to stay 0x808080.
  return encode(sr) << 16 | encode(sg) << 8 | encode(sb);
}

TEST(PictureColour, DisplayP3PicturesAreConvertedToSrgb) {
  const std::vector<BYTE> profile = picture_import::displayP3Profile();
  ASSERT_FALSE(profile.empty());
  image_fixture::PngFixture png;
  png.width = 3;
  png.height = 1;
  png.colorType = 2;
  png.rows = {{200, 100, 50, 30, 180, 90, 128, 128, 128}};
  png.iccProfile = profile;
  const auto converted = import_test::imported(pngFile(png)).frames[0];
  const DWORD expected[] = {p3ToSrgb(200, 100, 50), p3ToSrgb(30, 180, 90), 0x808080};
  for (int x = 0; x < 3; ++x) {
    // A tolerance of two steps a channel covers rounding differences between this formula and the
    // converter used on import.
    EXPECT_TRUE(import_test::near(import_test::rgbAt(converted, x, 0), expected[x], 2))
        << x << " " << std::hex << import_test::rgbAt(converted, x, 0) << " " << expected[x];
  }
  // 0xC86432 is 200, 100, 50 left untouched, so this check fails if the profile was ignored.
  EXPECT_NE(import_test::rgbAt(converted, 0, 0), 0xC86432u);  // it did change

  // The same picture in a JPEG, and with no profile: untouched.
  image_fixture::JpegFixture jpeg;
  jpeg.width = 8;
  jpeg.height = 8;
  // Full chroma keeps all 64 identical pixels at one colour without colour subsampling, so the
  // middle pixel (4, 4) can be compared with a tolerance of 3 for JPEG loss.
  jpeg.fullChroma = true;
  for (int i = 0; i < 64; ++i) jpeg.samples.insert(jpeg.samples.end(), {200, 100, 50});
  jpeg.iccProfile = profile;
  const std::string path = image_fixture::tempPath("p3.jpg");
  ASSERT_TRUE(image_fixture::writeJpeg(path, jpeg));
  EXPECT_TRUE(import_test::near(
      import_test::rgbAt(import_test::imported(image_fixture::readFile(path)).frames[0], 4, 4),
      expected[0], 3));
  // With the profile removed, the same PNG must keep its exact colour bytes.
  png.iccProfile.clear();
  EXPECT_EQ(import_test::rgbAt(import_test::imported(pngFile(png)).frames[0], 0, 0), 0xC86432u);
}

}  // namespace
