// Pictures stand as the camera held them: the EXIF orientation of JPEG,
// TIFF and WebP is applied; HEIF's own rotation is applied by its decoder
// and never an EXIF tag on top.

#include <gtest/gtest.h>

#include "engine/codec/import/exif_orientation.h"
#include "format_fixtures.h"
#include "import_test_support.h"

namespace {

using picture_import::Picture;

// The six pixels of a 3 x 2 picture as the letters a to f, row by row.
Picture letters() {
  Picture picture;
  picture.width = 3;
  picture.height = 2;
  picture.channels = 3;
  // Each pixel is three bytes with its letter in the first byte, which rows() reads back.
  for (char c : std::string("abcdef")) picture.pixels.insert(picture.pixels.end(), {BYTE(c), 0, 0});
  return picture;
}

std::string rows(const Picture& picture) {
  std::string text;
  for (int y = 0; y < picture.height; ++y) {
    if (y) text += '/';
    // Reads the first byte of each three-byte pixel in row y.
    for (int x = 0; x < picture.width; ++x) text += char(picture.row(y)[x * 3]);
  }
  return text;
}

// What each orientation shows, read off the EXIF meanings of the tag.
const char* const kTurned[] = {"abc/def",  "cba/fed",  "fed/cba",  "def/abc",
                               "ad/be/cf", "da/eb/fc", "fc/eb/da", "cf/be/ad"};

// Orientations 5 to 8 swap the sides, so the 3 x 2 picture comes back as three rows of two. For
// example, orientation 6 gives "da/eb/fc". Values outside 1 to 8 must leave the picture as it was.
TEST(PictureOrientation, EachOrientationOnASmallPicture) {
  for (int orientation = 1; orientation <= 8; ++orientation) {
    Picture picture = letters();
    picture_import::applyOrientation(picture, orientation);
    EXPECT_EQ(rows(picture), kTurned[orientation - 1]) << orientation;
  }
  for (int unknown : {0, 9, -1}) {
    Picture picture = letters();
    picture_import::applyOrientation(picture, unknown);
    EXPECT_EQ(rows(picture), "abc/def") << unknown;
  }
}

// Every byte order, with and without the prefix, must return the orientation it was built with.
TEST(PictureOrientation, ExifBlocksInBothByteOrders) {
  for (bool bigEndian : {false, true}) {
    for (bool prefixed : {false, true}) {
      for (int orientation = 1; orientation <= 8; ++orientation) {
        const auto block = format_fixture::exifOrientationBlock(orientation, bigEndian, prefixed);
        EXPECT_EQ(picture_import::exifOrientation(block.data(), block.size()), orientation);
      }
    }
  }
  auto block = format_fixture::exifOrientationBlock(6, false, true);
  // The prefixed little-endian block is 44 bytes. Cutting to 10 stops before the IFD offset, and
  // cutting to 36 stops just before the orientation value. Each cut falls back to 1.
  for (std::size_t cut : {std::size_t(0), std::size_t(10), block.size() - 8}) {
    EXPECT_EQ(picture_import::exifOrientation(block.data(), cut), 1) << cut;
  }
  // Index 7 is the second of the two byte-order letters after the six-byte prefix.
  block[7] = 'X';  // not a TIFF header
  EXPECT_EQ(picture_import::exifOrientation(block.data(), block.size()), 1);
  // A null pointer gives 1 even with a non-zero length.
  EXPECT_EQ(picture_import::exifOrientation(nullptr, 40), 1);
}

// Six colours in 3 x 2 blocks of 8 pixels, far enough apart to survive JPEG.
const std::vector<DWORD> kColours = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0x00FFFF, 0xFF00FF};

// The colour of each block of an imported frame, as letters a to f.
std::string blockRows(const picture_import::ImportedFrame& frame, int block) {
  // Samples the centre of each block and names it by whichever colour lies within 40 in every
  // channel, or '?' when none does.
  const auto [width, height] = import_test::sizeOf(frame);
  std::string text;
  for (int by = 0; by < height / block; ++by) {
    if (by) text += '/';
    for (int bx = 0; bx < width / block; ++bx) {
      const DWORD rgb = import_test::rgbAt(frame, bx * block + block / 2, by * block + block / 2);
      char letter = '?';
      for (std::size_t i = 0; i < kColours.size(); ++i) {
        if (import_test::near(rgb, kColours[i], 40)) letter = char('a' + i);
      }
      text += letter;
    }
  }
  return text;
}

TEST(PictureOrientation, JpegAndTiffFilesStandAsTheCameraWasHeld) {
  const format_fixture::Rgba source = format_fixture::blocks(3, 2, 8, kColours);
  image_fixture::JpegFixture jpeg;
  jpeg.width = source.width;
  jpeg.height = source.height;
  jpeg.fullChroma = true;
  for (std::size_t i = 0; i < source.bgra.size(); i += 4) {
    jpeg.samples.insert(jpeg.samples.end(),
                        {source.bgra[i + 2], source.bgra[i + 1], source.bgra[i]});
  }
  const std::string path = image_fixture::tempPath("turned.jpg");
  for (int orientation = 1; orientation <= 8; ++orientation) {
    // Odd orientations write big-endian blocks and even ones little-endian. The same temporary
    // path is rewritten on every pass before it is read.
    jpeg.exifBlock = format_fixture::exifOrientationBlock(orientation, orientation % 2, true);
    ASSERT_TRUE(image_fixture::writeJpeg(path, jpeg));
    const auto fromJpeg = import_test::imported(image_fixture::readFile(path));
    ASSERT_EQ(fromJpeg.frames.size(), 1u);
    EXPECT_EQ(blockRows(fromJpeg.frames[0], 8), kTurned[orientation - 1]) << "JPEG " << orientation;

    // TIFF carries the orientation only in its tag, from the same source pixels.
    const auto fromTiff = import_test::imported(format_fixture::tiff(source, orientation));
    ASSERT_EQ(fromTiff.frames.size(), 1u);
    EXPECT_EQ(blockRows(fromTiff.frames[0], 8), kTurned[orientation - 1]) << "TIFF " << orientation;
  }
}

// The EXIF chunk has no "Exif\0\0" prefix, and orientation 6 must give the same layout as
// kTurned[5].
TEST(PictureOrientation, WebpByItsExifChunk) {
  const format_fixture::Rgba source = format_fixture::blocks(3, 2, 8, kColours);
  const auto file =
      format_fixture::webp({source}, {}, format_fixture::exifOrientationBlock(6, false, false));
  const auto picture = import_test::imported(file);
  ASSERT_EQ(picture.frames.size(), 1u);
  EXPECT_EQ(blockRows(picture.frames[0], 8), kTurned[5]);
}

// Blocks of 16 make a 48 x 32 picture. The expected 32 x 48 size and the single kTurned[5] layout
// show one quarter turn from the container's transform.
TEST(PictureOrientation, HeifTurnsOnceByItsContainer) {
  const format_fixture::Rgba source = format_fixture::blocks(3, 2, 16, kColours);
  for (bool avif : {false, true}) {
    const auto file = format_fixture::heif(source, avif, 6);
    ASSERT_FALSE(file.empty()) << avif;
    const auto picture = import_test::imported(file);
    ASSERT_EQ(picture.frames.size(), 1u);
    EXPECT_EQ(import_test::sizeOf(picture.frames[0]), std::make_pair(32, 48)) << avif;
    EXPECT_EQ(blockRows(picture.frames[0], 16), kTurned[5]) << avif;
  }
}

}  // namespace
