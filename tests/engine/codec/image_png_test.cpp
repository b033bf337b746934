/*
 * Checks CTavEngine::GetPNG on PNG files written on the fly. Palette images at 1, 4 and 8 bits
 * stay indexed, with the palette as the DIB colour table and pixels packed at the file's own
 * depth. Every other tested colour type, 2-bit gray and 2-bit palette included, becomes a 24-bit
 * bottom-up DIB, and in the tested cases alpha and tRNS leave the stored colours as written. Bad
 * signatures, cut files, a null or missing path and an oversized width all give an empty block.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/cast/memberdata.h"
#include "engine/codec/image_fixture_writer.h"
#include "engine/render/tavengine.h"

using namespace image_fixture;

namespace {

constexpr int kGray = 0, kRgb = 2, kPalette = 3, kGrayAlpha = 4, kRgba = 6;

std::vector<RGBQUAD> paletteOfSize(int count) {
  std::vector<RGBQUAD> palette;
  for (int i = 0; i < count; ++i) {
    // Entry i gets red i*3, green 255-i and blue i*7, each wrapped into a byte; the reserved byte
    // is 0, which the DIB colour table is expected to keep.
    palette.push_back(RGBQUAD{BYTE(i * 3), BYTE(255 - i), BYTE(i * 7 % 256), 0});
  }
  return palette;
}

// Palette image rows: pixel x of row y holds index (x + y) % count, packed.
std::vector<std::vector<BYTE>> indexRows(int width, int height, int bitDepth, int count) {
  std::vector<std::vector<BYTE>> rows;
  for (int y = 0; y < height; ++y) {
    // A row is width * bitDepth bits rounded up to whole bytes: 13 pixels at 1 bit take 2 bytes.
    std::vector<BYTE> row(std::size_t((width * bitDepth + 7) / 8), 0);
    for (int x = 0; x < width; ++x) {
      const int index = (x + y) % count;
      const int bit = x * bitDepth;
      // Pixels pack from the high bits down: at 4 bits pixel 0 goes to the high half of byte 0
      // (shift 4), pixel 1 to the low half (shift 0). count must fit in bitDepth bits.
      row[std::size_t(bit / 8)] |= BYTE(index << (8 - bitDepth - bit % 8));
    }
    rows.push_back(row);
  }
  return rows;
}

int dibIndex(const std::vector<BYTE>& dib, int x, int y) {
  const BITMAPINFOHEADER h = dibHeader(dib);
  const int bpp = h.biBitCount;
  // DIB rows are padded to 32 bits: 13 pixels at 4 bits are 52 bits, rounded to 64, so 8 bytes.
  const std::size_t rowBytes = (std::size_t(bpp) * std::size_t(h.biWidth) + 31) / 32 * 4;
  // Pixels follow the header and biClrUsed four-byte colour entries, stored bottom-up.
  const BYTE* row = dib.data() + 40 + 4 * h.biClrUsed + rowBytes * std::size_t(h.biHeight - 1 - y);
  const int bit = x * bpp;
  return (row[bit / 8] >> (8 - bpp - bit % 8)) & ((1 << bpp) - 1);
}

TEST(ImagePng, PaletteImagesStayIndexed) {
  struct Case {
    int bitDepth;
    int colors;
  };
  for (const Case& c : {Case{1, 2}, Case{4, 11}, Case{8, 16}, Case{8, 200}}) {
    SCOPED_TRACE(testing::Message() << c.bitDepth << " bits, " << c.colors << " colours");
    for (bool withTransparency : {false, true}) {
      PngFixture fixture;
      fixture.width = 13;
      fixture.height = 5;
      fixture.colorType = kPalette;
      fixture.bitDepth = c.bitDepth;
      fixture.palette = paletteOfSize(c.colors);
      // Alpha for indices 0 and 1; indices and colour table are expected to come out unchanged.
      if (withTransparency) fixture.transparency = {0, 128};
      fixture.rows = indexRows(13, 5, c.bitDepth, c.colors);
      const std::string path = tempPath("palette.png");
      ASSERT_TRUE(writePng(path, fixture));
      const std::vector<BYTE> dib = CTavEngine::GetPNG(path.c_str());
      ASSERT_FALSE(dib.empty());
      const BITMAPINFOHEADER h = dibHeader(dib);
      EXPECT_EQ(h.biBitCount, c.bitDepth);
      EXPECT_EQ(h.biClrUsed, DWORD(c.colors));
      EXPECT_EQ(h.biClrImportant, DWORD(c.colors));
      EXPECT_EQ(h.biHeight, 5);
      const std::size_t rowBytes = (std::size_t(c.bitDepth) * 13 + 31) / 32 * 4;
      ASSERT_GE(dib.size(), 40 + 4 * std::size_t(c.colors) + rowBytes * 5);
      RGBQUAD entry;
      // The last colour entry sits at byte 40 + 4 * (colors - 1).
      std::memcpy(&entry, dib.data() + 40 + 4 * (c.colors - 1), 4);
      EXPECT_EQ(entry.rgbRed, fixture.palette.back().rgbRed);
      EXPECT_EQ(entry.rgbGreen, fixture.palette.back().rgbGreen);
      EXPECT_EQ(entry.rgbBlue, fixture.palette.back().rgbBlue);
      EXPECT_EQ(entry.rgbReserved, 0);
      for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 13; ++x) ASSERT_EQ(dibIndex(dib, x, y), (x + y) % c.colors);
      }
      memberdata cast;
      ASSERT_EQ(cast.SetMember(0, dib.data(), dib.size(), 1), 1);
      EXPECT_EQ(cast.GetMempal(0)->entries().size(), std::size_t(c.colors));
    }
  }
}

// One expansion case: pixel0 and pixel1 are the sample bytes written, color0 and color1 the
// 0x00BBGGRR values expected at columns 0 and 8 of every row.
struct Expanded {
  const char* what;
  int colorType;
  int bitDepth;
  bool interlaced;
  bool grayTransparency;
  std::vector<BYTE> pixel0;  // sample bytes of the first pixel of each row
  std::vector<BYTE> pixel1;  // of the other pixels
  DWORD color0;
  DWORD color1;
};

std::vector<std::vector<BYTE>> twoColourRows(int width, int height, const Expanded& e) {
  std::vector<std::vector<BYTE>> rows;
  for (int y = 0; y < height; ++y) {
    std::vector<BYTE> row;
    for (int x = 0; x < width; ++x) {
      // Column 0 gets pixel0 and every later column pixel1; 16-bit samples are two bytes each,
      // high byte first as PNG stores them.
      const auto& sample = x == 0 ? e.pixel0 : e.pixel1;
      row.insert(row.end(), sample.begin(), sample.end());
    }
    rows.push_back(row);
  }
  return rows;
}

TEST(ImagePng, OtherImagesBecomeTwentyFourBits) {
  // The rgba and gray alpha cases give pixel0 alpha 0 and still expect its full colour, the tRNS
  // cases make pixel0 the transparent value 0, and 16-bit samples keep their high byte: 0x1234,
  // 0xABCD and 0xFFFF give 0x12, 0xAB and 0xFF.
  const Expanded cases[] = {
      {"rgb",
       kRgb,
       8,
       false,
       false,
       {10, 20, 30},
       {200, 100, 50},
       RGB(10, 20, 30),
       RGB(200, 100, 50)},
      {"rgba",
       kRgba,
       8,
       false,
       false,
       {10, 20, 30, 0},
       {200, 100, 50, 255},
       RGB(10, 20, 30),
       RGB(200, 100, 50)},
      {"interlaced",
       kRgb,
       8,
       true,
       false,
       {1, 2, 3},
       {250, 251, 252},
       RGB(1, 2, 3),
       RGB(250, 251, 252)},
      {"rgb with tRNS", kRgb, 8, false, true, {0, 0, 0}, {9, 8, 7}, RGB(0, 0, 0), RGB(9, 8, 7)},
      {"gray", kGray, 8, false, false, {77}, {200}, RGB(77, 77, 77), RGB(200, 200, 200)},
      {"gray with tRNS", kGray, 8, false, true, {0}, {200}, RGB(0, 0, 0), RGB(200, 200, 200)},
      {"gray alpha",
       kGrayAlpha,
       8,
       false,
       false,
       {90, 0},
       {30, 255},
       RGB(90, 90, 90),
       RGB(30, 30, 30)},
      {"16-bit rgb",
       kRgb,
       16,
       false,
       false,
       {0x12, 0x34, 0xAB, 0xCD, 0xFF, 0xFF},
       {0, 0, 0x80, 0, 0x40, 0},
       RGB(0x12, 0xAB, 0xFF),
       RGB(0, 0x80, 0x40)},
      {"16-bit gray alpha",
       kGrayAlpha,
       16,
       false,
       false,
       {0xC0, 0, 0, 0},
       {0x20, 0, 0xFF, 0xFF},
       RGB(0xC0, 0xC0, 0xC0),
       RGB(0x20, 0x20, 0x20)},
  };
  for (const Expanded& e : cases) {
    SCOPED_TRACE(e.what);
    PngFixture fixture;
    fixture.width = 9;
    fixture.height = 9;
    fixture.colorType = e.colorType;
    fixture.bitDepth = e.bitDepth;
    fixture.interlaced = e.interlaced;
    fixture.grayTransparency = e.grayTransparency;
    fixture.rows = twoColourRows(9, 9, e);
    const std::string path = tempPath("expanded.png");
    ASSERT_TRUE(writePng(path, fixture));
    const std::vector<BYTE> dib = CTavEngine::GetPNG(path.c_str());
    ASSERT_FALSE(dib.empty());
    const BITMAPINFOHEADER h = dibHeader(dib);
    EXPECT_EQ(h.biBitCount, 24);
    EXPECT_EQ(h.biClrUsed, 0u);
    // Width 9 is 27 bytes a row, padded to 28, times 9 rows after the header.
    ASSERT_GE(dib.size(), 40u + 28u * 9u);
    for (int y = 0; y < 9; ++y) {
      EXPECT_EQ(dibPixel24(dib, 0, y), e.color0) << y;
      EXPECT_EQ(dibPixel24(dib, 8, y), e.color1) << y;
    }
  }
}

TEST(ImagePng, LowDepthGrayAndPaletteExpandToTheirColours) {
  // Two-bit gray: levels 0, 85, 170, 255. Two-bit palette: four colours.
  const std::vector<std::vector<BYTE>> rows = {{0x1B, 0x00}};  // 0 1 2 3, then 0
  PngFixture gray;
  gray.width = 5;
  gray.colorType = kGray;
  gray.bitDepth = 2;
  gray.rows = rows;
  const std::string grayPath = tempPath("gray2.png");
  ASSERT_TRUE(writePng(grayPath, gray));
  const std::vector<BYTE> grayDib = CTavEngine::GetPNG(grayPath.c_str());
  ASSERT_FALSE(grayDib.empty());
  EXPECT_EQ(dibHeader(grayDib).biBitCount, 24);
  // Two-bit gray steps by 85, as 255 / 3.
  const int levels[] = {0, 85, 170, 255, 0};
  for (int x = 0; x < 5; ++x)
    EXPECT_EQ(dibPixel24(grayDib, x, 0), RGB(levels[x], levels[x], levels[x]));

  // The copy keeps width 5, depth 2 and the same rows, now read as palette indices 0 to 3 then 0;
  // unlike 1, 4 and 8 bits, 2-bit palette images are expected to expand to 24 bits.
  PngFixture palette = gray;
  palette.colorType = kPalette;
  palette.palette = paletteOfSize(4);
  const std::string palettePath = tempPath("palette2.png");
  ASSERT_TRUE(writePng(palettePath, palette));
  const std::vector<BYTE> paletteDib = CTavEngine::GetPNG(palettePath.c_str());
  ASSERT_FALSE(paletteDib.empty());
  EXPECT_EQ(dibHeader(paletteDib).biBitCount, 24);
  for (int x = 0; x < 5; ++x) {
    const RGBQUAD& q = palette.palette[std::size_t(x % 4)];
    EXPECT_EQ(dibPixel24(paletteDib, x, 0), RGB(q.rgbRed, q.rgbGreen, q.rgbBlue)) << x;
  }
}

TEST(ImagePng, BrokenFilesGiveNothing) {
  PngFixture fixture;
  fixture.width = 20;
  fixture.height = 20;
  // 60 bytes a row are 20 pixels of 3 bytes, fitting the default 8-bit RGB colour type.
  fixture.rows.assign(20, std::vector<BYTE>(60, 0x33));
  const std::string good = tempPath("good.png");
  ASSERT_TRUE(writePng(good, fixture));
  const std::vector<BYTE> bytes = readFile(good);

  EXPECT_TRUE(CTavEngine::GetPNG(tempPath("missing.png").c_str()).empty());
  EXPECT_TRUE(CTavEngine::GetPNG(nullptr).empty());
  const std::string broken = tempPath("broken.png");
  std::vector<BYTE> notPng = bytes;
  // Byte 1 falls inside the eight-byte PNG signature.
  notPng[1] = 'Q';
  writeFile(broken, notPng);
  EXPECT_TRUE(CTavEngine::GetPNG(broken.c_str()).empty());
  // 8 bytes is the signature alone, 30 ends inside the 25-byte header chunk that follows it, and
  // dropping the last 20 bytes loses the 12-byte closing chunk and the end of the image data.
  for (std::size_t length : {std::size_t(0), std::size_t(8), std::size_t(30), bytes.size() - 20}) {
    SCOPED_TRACE(length);
    writeFile(broken, std::vector<BYTE>(bytes.begin(), bytes.begin() + length));
    EXPECT_TRUE(CTavEngine::GetPNG(broken.c_str()).empty());
  }
}

TEST(ImagePng, RefusesHugePictures) {
  PngFixture fixture;
  fixture.width = 16385;
  fixture.height = 1;
  fixture.colorType = kGray;
  fixture.rows.assign(1, std::vector<BYTE>(16385, 0));
  const std::string path = tempPath("wide.png");
  ASSERT_TRUE(writePng(path, fixture));
  EXPECT_TRUE(CTavEngine::GetPNG(path.c_str()).empty());
}

}  // namespace
