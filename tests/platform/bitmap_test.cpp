/*
 * Tests Bitmap::create, which accepts or refuses each size and depth, pads each row, aligns and
 * zeroes the pixel memory, and keeps a colour table for indexed depths. Tests also cover the
 * Windows-style calls built on top of it: CreateDIBSection builds a bitmap from an info header and
 * hands out its bits, and GetObject describes the bitmap. Each test frees its bitmaps with
 * DeleteObject, which the last test also calls with null.
 */
#include "platform/bitmap.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

struct SizeCase {
  int width;
  int height;
  int bpp;
  bool valid;
};

TEST(BitmapCreate, AcceptsOnlySupportedSizesAndDepths) {
  // Depths 1, 4, 8, 16, 24 and 32 are accepted, with each side from 1 to kMaxSide. The last row
  // fails on total size alone.
  const SizeCase cases[] = {
      {1, 1, 1, true},
      {7, 3, 4, true},
      {5, 2, 8, true},
      {3, 3, 16, true},
      {3, 3, 24, true},
      {3, 3, 32, true},
      {0, 5, 32, false},
      {5, 0, 32, false},
      {-1, 5, 32, false},
      {5, -1, 32, false},
      {Bitmap::kMaxSide + 1, 1, 1, false},
      {1, Bitmap::kMaxSide + 1, 1, false},
      {Bitmap::kMaxSide, 1, 32, true},
      {3, 3, 2, false},
      {3, 3, 0, false},
      {3, 3, 48, false},
      {3, 3, -8, false},
      // 32768 x 32768 x 4 bytes is past the byte limit.
      {Bitmap::kMaxSide, Bitmap::kMaxSide, 32, false},
  };
  for (const SizeCase& c : cases) {
    Bitmap* bitmap = Bitmap::create(c.width, c.height, c.bpp);
    EXPECT_EQ(bitmap != nullptr, c.valid) << c.width << "x" << c.height << "x" << c.bpp;
    DeleteObject(bitmap);
  }
}

TEST(BitmapCreate, RowsArePaddedAlignedAndZeroed) {
  struct Case {
    int width, bpp, stride;
  };
  // Each row is rounded up to a multiple of 4 bytes. For example, 33 pixels at 1 bit is 33 bits,
  // which needs 5 bytes and is padded to 8. Five pixels at 24 bits is 15 bytes, padded to 16.
  const Case cases[] = {{1, 1, 4},  {33, 1, 8},  {9, 4, 8},   {5, 8, 8},
                        {3, 16, 8}, {5, 24, 16}, {7, 32, 28}, {1, 24, 4}};
  for (const Case& c : cases) {
    Bitmap* bitmap = Bitmap::create(c.width, 3, c.bpp);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->stride(), c.stride) << c.width << "x" << c.bpp;
    EXPECT_EQ(bitmap->stride(), Bitmap::strideFor(c.width, c.bpp));
    EXPECT_EQ(bitmap->imageSize(), std::size_t(c.stride) * 3);
    // The pixel memory starts on a 64-byte boundary.
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(bitmap->bits()) % 64, 0u);
    EXPECT_EQ(bitmap->row(2), bitmap->bits() + 2 * c.stride);
    // A new bitmap must start with every byte zero.
    for (std::size_t i = 0; i < bitmap->imageSize(); ++i) ASSERT_EQ(bitmap->bits()[i], 0);
    DeleteObject(bitmap);
  }
}

TEST(BitmapColorTable, IndexedDepthsKeepTheirTable) {
  const RGBQUAD colors[3] = {{1, 2, 3, 0}, {4, 5, 6, 0}, {7, 8, 9, 0}};
  Bitmap* given = Bitmap::create(4, 4, 8, colors, 3);
  ASSERT_NE(given, nullptr);
  ASSERT_EQ(given->colorTable().size(), 3u);
  EXPECT_EQ(given->colorTable()[2].rgbRed, 9);

  // Without colours an indexed picture has a zeroed table of every index.
  Bitmap* zeroed = Bitmap::create(4, 4, 4);
  ASSERT_NE(zeroed, nullptr);
  ASSERT_EQ(zeroed->colorTable().size(), 16u);
  EXPECT_EQ(zeroed->colorTable()[15].rgbGreen, 0);

  // More colours than indexes are cut to what the depth can address.
  Bitmap* mono = Bitmap::create(4, 4, 1, colors, 3);
  ASSERT_NE(mono, nullptr);
  EXPECT_EQ(mono->colorTable().size(), 2u);

  Bitmap* direct = Bitmap::create(4, 4, 32, colors, 3);
  ASSERT_NE(direct, nullptr);
  EXPECT_TRUE(direct->colorTable().empty());

  // setColorTable replaces the whole table, so this table shrinks to the one colour given.
  mono->setColorTable(colors + 1, 1);
  ASSERT_EQ(mono->colorTable().size(), 1u);
  EXPECT_EQ(mono->colorTable()[0].rgbBlue, 4);
  for (Bitmap* b : {given, zeroed, mono, direct}) DeleteObject(b);
}

// Builds an uncompressed header with one plane for the given size and depth.
BITMAPINFOHEADER header(int width, int height, int bpp) {
  BITMAPINFOHEADER h{};
  h.biSize = sizeof(BITMAPINFOHEADER);
  h.biWidth = width;
  h.biHeight = height;
  h.biPlanes = 1;
  h.biBitCount = WORD(bpp);
  h.biCompression = BI_RGB;
  return h;
}

TEST(CreateDIBSection, IgnoresTheSignOfTheHeightAndHandsOutTheBits) {
  for (int height : {5, -5}) {
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(header(3, height, 24), nullptr, 0, &bits);
    ASSERT_NE(bitmap, nullptr);
    // A negative height gives the same picture height of 5.
    EXPECT_EQ(bitmap->height(), 5);
    EXPECT_EQ(bits, bitmap->bits());
    DeleteObject(bitmap);
  }
}

TEST(CreateDIBSection, RejectsBadHeaders) {
  BITMAPINFOHEADER compressed = header(3, 3, 8);
  compressed.biCompression = 1;
  // The bad headers are: a compressed header, a width or height of 0, a height of INT_MIN whose
  // sign cannot be dropped, a depth of 7, and a negative width.
  const BITMAPINFOHEADER bad[] = {compressed,      header(0, 3, 8),
                                  header(3, 0, 8), header(3, -0x7fffffff - 1, 8),
                                  header(3, 3, 7), header(-3, 3, 32)};
  for (const BITMAPINFOHEADER& h : bad) {
    // bits starts out non-null so the test can see that a failed call sets it to null.
    void* bits = reinterpret_cast<void*>(1);
    EXPECT_EQ(CreateDIBSection(h, nullptr, 0, &bits), nullptr);
    EXPECT_EQ(bits, nullptr);
  }
}

TEST(GetObject, DescribesThePicture) {
  HBITMAP bitmap = Bitmap::create(10, 7, 4);
  ASSERT_NE(bitmap, nullptr);
  BITMAP info;
  EXPECT_EQ(GetObject(bitmap, &info), int(sizeof(BITMAP)));
  EXPECT_EQ(info.bmWidth, 10);
  EXPECT_EQ(info.bmHeight, 7);
  // 10 pixels at 4 bits is 40 bits, which needs 5 bytes and is padded to 8.
  EXPECT_EQ(info.bmWidthBytes, 8);
  EXPECT_EQ(info.bmPlanes, 1);
  EXPECT_EQ(info.bmBitsPixel, 4);
  EXPECT_EQ(info.bmBits, bitmap->bits());
  // For a null handle GetObject returns 0, and the next line's DeleteObject is expected to accept
  // null as well.
  EXPECT_EQ(GetObject(HBITMAP(nullptr), &info), 0);
  DeleteObject(bitmap);
  DeleteObject(HBITMAP(nullptr));
}

}  // namespace
