/*
 * Checks that CTavEngine::GetJPG turns JPEG files written on the fly into a packed 24-bit DIB: a
 * 40-byte header, then bottom-up blue-green-red rows padded to four bytes. Cases cover row
 * padding, RGB, progressive, Exif, gray and CMYK input, cut and non-JPEG files, a null or missing
 * path and an oversized width, and memberdata is checked to accept the block as a member. Colours
 * are compared within a tolerance because JPEG is lossy.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/cast/memberdata.h"
#include "engine/codec/image_fixture_writer.h"
#include "engine/render/tavengine.h"

using namespace image_fixture;

namespace {

// Solid colour samples: rgb per pixel, top half one colour, bottom half another.
std::vector<BYTE> twoBands(int width, int height, int components, const std::vector<BYTE>& top,
                           const std::vector<BYTE>& bottom) {
  std::vector<BYTE> samples;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Rows before height / 2 take top: with height 3 only row 0 does, with height 16 rows 0 to
      // 7. top and bottom must hold at least components bytes.
      const auto& c = y < height / 2 ? top : bottom;
      samples.insert(samples.end(), c.begin(), c.begin() + components);
    }
  }
  return samples;
}

bool near(DWORD a, DWORD b, int tolerance = 6) {
  // Compares the red, green and blue bytes one by one and ignores the top byte; any channel off by
  // more than tolerance fails.
  for (int shift = 0; shift < 24; shift += 8) {
    if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > tolerance) return false;
  }
  return true;
}

TEST(ImageJpeg, RowsArePaddedToFourBytes) {
  struct Case {
    int width;
    std::size_t rowBytes;
  };
  // Widths 4, 5, 1 and 7 give 12, 15, 3 and 21 colour bytes a row, padded to 12, 16, 4 and 24.
  for (const Case& c : {Case{4, 12}, Case{5, 16}, Case{1, 4}, Case{7, 24}}) {
    SCOPED_TRACE(c.width);
    JpegFixture fixture;
    fixture.width = c.width;
    fixture.height = 3;
    fixture.samples = twoBands(c.width, 3, 3, {200, 10, 10}, {200, 10, 10});
    const std::string path = tempPath("padding.jpg");
    ASSERT_TRUE(writeJpeg(path, fixture));
    const std::vector<BYTE> dib = CTavEngine::GetJPG(path.c_str());
    ASSERT_FALSE(dib.empty());
    const BITMAPINFOHEADER h = dibHeader(dib);
    EXPECT_EQ(h.biSize, 40u);
    EXPECT_EQ(h.biWidth, c.width);
    EXPECT_EQ(h.biHeight, 3);
    EXPECT_EQ(h.biPlanes, 1);
    EXPECT_EQ(h.biBitCount, 24);
    EXPECT_EQ(h.biCompression, 0u);
    EXPECT_EQ(h.biSizeImage, c.rowBytes * 3);
    EXPECT_EQ(h.biClrUsed, 0u);
    ASSERT_GE(dib.size(), 40 + c.rowBytes * 3);
    for (int row = 0; row < 3; ++row) {
      // Bytes from width * 3 up to the padded length must be zero; width 4 has none to check.
      for (std::size_t pad = std::size_t(c.width) * 3; pad < c.rowBytes; ++pad) {
        EXPECT_EQ(dib[40 + c.rowBytes * std::size_t(row) + pad], 0) << row << " " << pad;
      }
    }
    EXPECT_TRUE(near(dibPixel24(dib, c.width - 1, 2), RGB(200, 10, 10)));
  }
}

TEST(ImageJpeg, ColourAndGrayFilesBecomeBottomUpBlueGreenRed) {
  struct Case {
    const char* what;
    int components;
    bool progressive;
    bool exif;
    std::vector<BYTE> top, bottom;
    DWORD topColor, bottomColor;
  };
  // In the cmyk case 255 means no ink: full magenta and yellow with no cyan or black give red, and
  // no ink at all gives white.
  const Case cases[] = {
      {"rgb", 3, false, false, {230, 20, 20}, {20, 20, 230}, RGB(230, 20, 20), RGB(20, 20, 230)},
      {"progressive",
       3,
       true,
       false,
       {20, 230, 20},
       {230, 230, 20},
       RGB(20, 230, 20),
       RGB(230, 230, 20)},
      {"exif", 3, false, true, {20, 20, 230}, {230, 20, 20}, RGB(20, 20, 230), RGB(230, 20, 20)},
      {"gray", 1, false, false, {40}, {200}, RGB(40, 40, 40), RGB(200, 200, 200)},
      // Inverted inks as with an Adobe marker: 255 means no ink.
      {"cmyk",
       4,
       false,
       false,
       {255, 0, 0, 255},
       {255, 255, 255, 255},
       RGB(255, 0, 0),
       RGB(255, 255, 255)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    JpegFixture fixture;
    fixture.width = 16;
    fixture.height = 16;
    fixture.components = c.components;
    fixture.progressive = c.progressive;
    fixture.exif = c.exif;
    fixture.samples = twoBands(16, 16, c.components, c.top, c.bottom);
    const std::string path = tempPath("colour.jpg");
    ASSERT_TRUE(writeJpeg(path, fixture));
    const std::vector<BYTE> dib = CTavEngine::GetJPG(path.c_str());
    ASSERT_FALSE(dib.empty());
    EXPECT_EQ(dibHeader(dib).biBitCount, 24);
    // Rows 2 and 13 lie well inside the top band, rows 0 to 7, and the bottom band, rows 8 to 15.
    EXPECT_TRUE(near(dibPixel24(dib, 3, 2), c.topColor)) << std::hex << dibPixel24(dib, 3, 2);
    EXPECT_TRUE(near(dibPixel24(dib, 3, 13), c.bottomColor)) << std::hex << dibPixel24(dib, 3, 13);
    if (c.components == 1) {
      const DWORD v = dibPixel24(dib, 5, 5);
      EXPECT_EQ(v & 0xFF, (v >> 8) & 0xFF);
      EXPECT_EQ(v & 0xFF, (v >> 16) & 0xFF);
    }
    // The block is a packed DIB the cast takes as it is, top row first.
    memberdata cast;
    ASSERT_EQ(cast.SetMember(0, dib.data(), dib.size(), 1), 1);
    HBITMAP member = cast.GetMember(0);
    EXPECT_TRUE(
        near(memberdata::GetDibPixel(member->bits(), 3, 2, 24, member->stride()), c.topColor));
  }
}

TEST(ImageJpeg, BrokenFilesGiveNothing) {
  JpegFixture fixture;
  fixture.width = 64;
  fixture.height = 64;
  // Noise, so that the pixel data is most of the file.
  unsigned seed = 1;
  // A fixed-seed linear congruential sequence, so each run writes the same noise; the high bits of
  // each step become the sample.
  for (int i = 0; i < 64 * 64 * 3; ++i) {
    seed = seed * 1103515245u + 12345u;
    fixture.samples.push_back(BYTE(seed >> 16));
  }
  const std::string good = tempPath("good.jpg");
  ASSERT_TRUE(writeJpeg(good, fixture));
  const std::vector<BYTE> bytes = readFile(good);

  EXPECT_TRUE(CTavEngine::GetJPG(tempPath("missing.jpg").c_str()).empty());
  EXPECT_TRUE(CTavEngine::GetJPG(nullptr).empty());
  const std::string broken = tempPath("broken.jpg");
  // Each of these cuts ends before the compressed pixel data begins.
  for (std::size_t length : {std::size_t(0), std::size_t(2), std::size_t(20), std::size_t(100)}) {
    SCOPED_TRACE(length);
    writeFile(broken, std::vector<BYTE>(bytes.begin(), bytes.begin() + length));
    EXPECT_TRUE(CTavEngine::GetJPG(broken.c_str()).empty());
  }
  writeFile(broken, std::vector<BYTE>(500, 0x5A));
  EXPECT_TRUE(CTavEngine::GetJPG(broken.c_str()).empty());
  // Cut in the pixel data: the library pads what is missing.
  writeFile(broken, std::vector<BYTE>(bytes.begin(), bytes.end() - 100));
  const std::vector<BYTE> partial = CTavEngine::GetJPG(broken.c_str());
  ASSERT_FALSE(partial.empty());
  // Width 64 is 192 bytes a row, already a multiple of four, times 64 rows after the 40-byte
  // header: the full size, as the missing end is filled in.
  EXPECT_EQ(partial.size(), 40u + 192u * 64u);
}

TEST(ImageJpeg, RefusesHugePictures) {
  JpegFixture fixture;
  // One row of mid-gray samples makes a valid file, so only its width can make GetJPG refuse it.
  fixture.width = 16385;
  fixture.height = 1;
  fixture.samples.assign(std::size_t(fixture.width) * 3, 128);
  const std::string path = tempPath("wide.jpg");
  ASSERT_TRUE(writeJpeg(path, fixture));
  EXPECT_TRUE(CTavEngine::GetJPG(path.c_str()).empty());
}

}  // namespace
