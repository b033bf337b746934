/*
 * Tests the BMP reading and writing of memberdata. BMPRead decodes either a whole file image
 * (packed 0) or a DIB without the 14-byte file header (packed 1) into a b_data, and BMPWrite
 * produces both forms. The caller deletes the source bitmap and, for indexed depths, the palette
 * of each read. Pictures are built with the member_test helpers, written, read back and compared
 * pixel by pixel. A refused image yields a b_data with every field zero, which isAllZero checks,
 * whereas a decoded one carries a transparent value of 0xFFFFFFFF and a labelJump of -1.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/cast/member_test_pictures.h"
#include "engine/cast/memberdata.h"

using namespace member_test;

namespace {

// One bit depth with its colour table; indexed depths use fewer colours than they could hold (2, 5
// of 16, 11 of 256), and true-colour depths use none.
struct Depth {
  int bpp;
  std::vector<RGBQUAD> colors;
};

const std::vector<Depth> kDepths = {
    {1, {{0, 0, 0, 0}, {200, 100, 50, 0}}},
    {4, {{1, 2, 3, 0}, {4, 5, 6, 0}, {7, 8, 9, 0}, {10, 11, 12, 0}, {13, 14, 15, 0}}},
    {8,
     {{255, 0, 0, 0},
      {0, 255, 0, 0},
      {0, 0, 255, 0},
      {9, 9, 9, 0},
      {90, 80, 70, 0},
      {1, 1, 1, 0},
      {2, 2, 2, 0},
      {3, 3, 3, 0},
      {4, 4, 4, 0},
      {5, 5, 5, 0},
      {6, 6, 6, 0}}},
    {24, {}},
    {32, {}},
};

// A pattern that differs from row to row and column to column, within the
// colour count of indexed depths.
std::vector<DWORD> pattern(int width, int height, const Depth& depth) {
  // Each pixel value is x*7 + y*13 + x*y. Indexed depths take it modulo the colour count; at 4
  // bits, (2,1) gives 29 mod 5 = 4. True-colour depths spread the value over 24 bits by
  // multiplying it with 0x010305.
  std::vector<DWORD> pixels;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const DWORD v = DWORD(x * 7 + y * 13 + x * y);
      pixels.push_back(depth.bpp <= 8 ? v % depth.colors.size() : (v * 0x010305) & 0xFFFFFF);
    }
  }
  return pixels;
}

// Copies through memcpy because header fields inside a byte vector need not be aligned.
LONG readLong(const std::vector<BYTE>& bytes, std::size_t at) {
  LONG v;
  std::memcpy(&v, bytes.data() + at, 4);
  return v;
}

void writeLong(std::vector<BYTE>& bytes, std::size_t at, LONG v) {
  std::memcpy(bytes.data() + at, &v, 4);
}

TEST(ImageBmp, RoundTripsEveryDepth) {
  for (const Depth& depth : kDepths) {
    for (int packed : {0, 1}) {
      SCOPED_TRACE(testing::Message() << depth.bpp << " bits, packed " << packed);
      const int width = 7, height = 5;
      const std::vector<DWORD> pixels = pattern(width, height, depth);
      HBITMAP picture = makePicture(width, height, depth.bpp, pixels, depth.colors);
      // packed 0 gives a whole file image, and 1 gives a DIB without the file header.
      const std::vector<BYTE> image = bmpImage(picture, packed);

      memberdata::b_data read = memberdata::BMPRead(image.data(), image.size(), packed);
      ASSERT_NE(read.source, nullptr);
      // A decoded image sets only source and, for indexed depths, palette; the other fields keep
      // the values BMPRead gives every successful read.
      EXPECT_EQ(read.display, nullptr);
      EXPECT_EQ(read.mask, nullptr);
      EXPECT_EQ(read.transparent, 0xFFFFFFFFu);
      EXPECT_EQ(read.labelJump, -1);
      EXPECT_EQ(read.source->width(), width);
      EXPECT_EQ(read.source->height(), height);
      EXPECT_EQ(read.source->bitsPerPixel(), depth.bpp);
      for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
          ASSERT_EQ(indexAt(read.source, x, y), pixels[std::size_t(y * width + x)])
              << x << "," << y;
        }
      }
      if (depth.bpp <= 8) {
        ASSERT_NE(read.palette, nullptr);
        const auto& entries = read.palette->entries();
        ASSERT_EQ(entries.size(), depth.colors.size());
        for (std::size_t i = 0; i < entries.size(); ++i) {
          EXPECT_EQ(entries[i].peRed, depth.colors[i].rgbRed);
          EXPECT_EQ(entries[i].peGreen, depth.colors[i].rgbGreen);
          EXPECT_EQ(entries[i].peBlue, depth.colors[i].rgbBlue);
          // Every palette entry read back has peFlags set to 1.
          EXPECT_EQ(entries[i].peFlags, 1);
        }
        EXPECT_EQ(read.source->colorTable().size(), depth.colors.size());
      } else {
        EXPECT_EQ(read.palette, nullptr);
      }
      DeleteObject(read.source);
      DeleteObject(read.palette);
      DeleteObject(picture);
    }
  }
}

TEST(ImageBmp, WrittenLayout) {
  const Depth& depth = kDepths[2];  // 8 bits, 11 colours
  HBITMAP picture = makePicture(3, 2, 8, {1, 2, 3, 4, 5, 6}, depth.colors);
  HPALETTE palette = paletteOf(depth.colors);
  CMemFile fileImage, packedImage;
  const long fileBytes = memberdata::BMPWrite(&fileImage, picture, palette, 0);
  const long packedBytes = memberdata::BMPWrite(&packedImage, picture, palette, 1);
  // The file image is a 14-byte file header, a 40-byte info header, 11 colours of 4 bytes, and 2
  // rows of 3 pixels each padded to 4 bytes.
  EXPECT_EQ(fileBytes, 14 + 40 + 4 * 11 + 2 * 4);
  EXPECT_EQ(fileBytes - packedBytes, 14);
  EXPECT_EQ(long(fileImage.bytes().size()), fileBytes);
  EXPECT_EQ(long(packedImage.bytes().size()), packedBytes);

  const std::vector<BYTE>& bytes = fileImage.bytes();
  EXPECT_EQ(bytes[0], 'B');
  EXPECT_EQ(bytes[1], 'M');
  EXPECT_EQ(readLong(bytes, 2), fileBytes);
  // Pixels start after the 54 header bytes and the 44-byte colour table.
  EXPECT_EQ(readLong(bytes, 10), 54 + 44);
  EXPECT_EQ(readLong(bytes, 14 + 8), 2);  // positive height: bottom-up rows
  EXPECT_EQ(readLong(bytes, 14 + 32), 11);
  // The bottom row comes first.
  EXPECT_EQ(bytes[54 + 44], 4);
  // Row y=1 holds 4, 5, 6 and is stored first; row y=0 starts 4 bytes later with 1.
  EXPECT_EQ(bytes[54 + 44 + 4], 1);
  // The packed DIB is the file image without its file header.
  EXPECT_TRUE(std::equal(bytes.begin() + 14, bytes.end(), packedImage.bytes().begin()));
  DeleteObject(palette);
  DeleteObject(picture);
}

TEST(ImageBmp, IndexedPictureWithoutPaletteKeepsItsColourTable) {
  const std::vector<RGBQUAD> colors = {{0, 0, 0, 0}, {30, 20, 10, 0}};
  HBITMAP picture = makePicture(2, 1, 1, {0, 1}, colors);
  CMemFile file;
  // No palette is passed, so the palette read back must come from the bitmap's own colour table.
  // RGBQUAD stores blue first, so {30,20,10} has red 10.
  memberdata::BMPWrite(&file, picture, nullptr, 1);
  memberdata::b_data read = memberdata::BMPRead(file.bytes().data(), file.bytes().size(), 1);
  ASSERT_NE(read.palette, nullptr);
  EXPECT_EQ(read.palette->entries()[1].peRed, 10);
  EXPECT_EQ(indexAt(read.source, 1, 0), 1u);
  DeleteObject(read.source);
  DeleteObject(read.palette);
  DeleteObject(picture);
}

TEST(ImageBmp, TopDownFilesKeepTheirOrientation) {
  HBITMAP picture = makePicture(1, 3, 24, {0x0000FF, 0x00FF00, 0xFF0000});
  std::vector<BYTE> image = bmpImage(picture, 0);
  DeleteObject(picture);
  // Turn the rows around and mark the height top-down.
  const std::size_t rows = 54;
  // Keeps the 54 header bytes, then appends the three 4-byte rows (3 pixel bytes plus padding) in
  // reverse order.
  std::vector<BYTE> flipped(image.begin(), image.begin() + rows);
  for (int row = 2; row >= 0; --row) {
    flipped.insert(flipped.end(), image.begin() + rows + row * 4,
                   image.begin() + rows + row * 4 + 4);
  }
  // A negative height marks top-down rows; the reader must keep the first stored row on top.
  writeLong(flipped, 14 + 8, -3);
  memberdata::b_data read = memberdata::BMPRead(flipped.data(), flipped.size(), 0);
  ASSERT_NE(read.source, nullptr);
  EXPECT_EQ(pixelAt(read.source, 0, 0), 0x0000FFu);
  EXPECT_EQ(pixelAt(read.source, 0, 2), 0xFF0000u);
  DeleteObject(read.source);
}

// A refused decode returns a zero-initialised b_data; a decoded one differs at least in
// transparent and labelJump.
bool isAllZero(const memberdata::b_data& r) {
  return !r.source && !r.display && !r.mask && !r.palette && r.rotation == 0 &&
         r.transparent == 0 && r.labelJump == 0 && !r.text;
}

TEST(ImageBmp, RefusesWhatItCannotDecode) {
  HBITMAP picture = makePicture(4, 4, 8, std::vector<DWORD>(16, 1), kDepths[2].colors);
  // 4x4 pixels at 8 bits with 11 colours: 54 header bytes, 44 bytes of colour table and 16 of
  // pixels, 114 bytes in all.
  const std::vector<BYTE> good = bmpImage(picture, 0);
  DeleteObject(picture);
  memberdata::b_data read = memberdata::BMPRead(good.data(), good.size(), 0);
  ASSERT_NE(read.source, nullptr);
  DeleteObject(read.source);
  DeleteObject(read.palette);

  struct Case {
    const char* what;
    std::size_t at;  // byte offset of a 32-bit or 16-bit field
    LONG value;
    int width;  // bytes written: 2 or 4
  };
  // Offsets are fixed header fields: 0 type, 10 pixel offset, 14 header size, 18 width, 22 height,
  // 28 bit count, 30 compression, 46 colour count. In the 114-byte image, a pixel offset of 102
  // leaves 12 bytes where 16 are needed, and a height of 5 needs 20 pixel bytes where only 16
  // exist.
  const Case cases[] = {
      {"not BM", 0, 0x4D43, 2},
      {"16 bits", 28, 16, 2},
      {"2 bits", 28, 2, 2},
      {"run-length compressed", 30, 1, 4},
      {"header size beyond the data", 14, 5000, 4},
      {"header size too small", 14, 12, 4},
      {"pixel offset beyond the data", 10, 5000, 4},
      {"pixel offset leaves too few rows", 10, 54 + 44 + 4, 4},
      {"more colours than 8 bits hold", 46, 257, 4},
      {"colour table beyond the data", 46, 256, 4},
      {"zero width", 18, 0, 4},
      {"negative width", 18, -4, 4},
      {"zero height", 22, 0, 4},
      {"too wide", 18, 16385, 4},
      {"too tall", 22, -16385, 4},
      {"height without a positive counterpart", 22, LONG(0x80000000u), 4},
      {"rows beyond the data", 22, 5, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<BYTE> bad = good;
    std::memcpy(bad.data() + c.at, &c.value, std::size_t(c.width));
    // Each corrupted image must be refused by BMPRead and by SetMember, which returns 0 and leaves
    // the slot and its record empty.
    EXPECT_TRUE(isAllZero(memberdata::BMPRead(bad.data(), bad.size(), 0)));
    memberdata cast;
    EXPECT_EQ(cast.SetMember(0, bad.data(), bad.size(), 0), 0);
    EXPECT_EQ(cast.GetMember(0), nullptr);
    EXPECT_EQ(cast.slotRecord(0).source, nullptr);
  }
  // Every strict prefix of the good image is refused, both as a file image and, past its first 14
  // bytes, as a packed DIB.
  for (std::size_t length = 0; length < good.size(); ++length) {
    ASSERT_TRUE(isAllZero(memberdata::BMPRead(good.data(), length, 0))) << length;
    ASSERT_TRUE(isAllZero(memberdata::BMPRead(good.data() + 14, length < 14 ? 0 : length - 14, 1)))
        << length;
  }
  // A null pointer is refused even with a nonzero length.
  EXPECT_TRUE(isAllZero(memberdata::BMPRead(nullptr, 100, 0)));
}

TEST(ImageBmp, RefusesAbsurdPixelCounts) {
  // 16384 x 16384 at 32 bits would be 1 GiB of pixels.
  BITMAPINFOHEADER info{};
  info.biSize = 40;
  info.biWidth = 16384;
  info.biHeight = 16384;
  info.biPlanes = 1;
  info.biBitCount = 32;
  std::vector<BYTE> header(sizeof(info));
  std::memcpy(header.data(), &info, sizeof(info));
  EXPECT_TRUE(isAllZero(memberdata::BMPRead(header.data(), header.size(), 1)));
}

// A missing file yields an empty vector, which the caller's ASSERT_FALSE catches.
std::vector<BYTE> readFixture(const std::string& name) {
  std::ifstream in(std::string(TAVRIN_TEST_DATA) + "/" + name, std::ios::binary);
  return std::vector<BYTE>(std::istreambuf_iterator<char>(in), {});
}

// Files written by another program: top row red, green, blue; bottom row
// white, black, yellow.
TEST(ImageBmp, ReadsFilesOfOtherPrograms) {
  // Expected colours in the form of the RGB macro, red in the low byte, top row first.
  const DWORD expected[6] = {0x0000FF, 0x00FF00, 0xFF0000, 0xFFFFFF, 0x000000, 0x00FFFF};
  struct File {
    const char* name;
    int bpp;
  };
  for (const File& f : {File{"six_rgb24_v5header.bmp", 24}, File{"six_palette4.bmp", 4},
                        File{"six_rgb32_bitfields.bmp", 32}}) {
    SCOPED_TRACE(f.name);
    const std::vector<BYTE> bytes = readFixture(f.name);
    ASSERT_FALSE(bytes.empty());
    memberdata::b_data read = memberdata::BMPRead(bytes.data(), bytes.size(), 0);
    ASSERT_NE(read.source, nullptr);
    EXPECT_EQ(read.source->bitsPerPixel(), f.bpp);
    ASSERT_EQ(read.source->width(), 3);
    ASSERT_EQ(read.source->height(), 2);
    // i%3 is the column and i/3 the row, top row first; indexed pixels are turned into the same
    // colour form through the palette.
    for (int i = 0; i < 6; ++i) {
      DWORD v = indexAt(read.source, i % 3, i / 3);
      if (f.bpp <= 8) {
        const PALETTEENTRY& e = read.palette->entries().at(v);
        v = RGB(e.peRed, e.peGreen, e.peBlue);
      }
      EXPECT_EQ(v, expected[i]) << i;
    }
    DeleteObject(read.source);
    DeleteObject(read.palette);
  }
}

}  // namespace
