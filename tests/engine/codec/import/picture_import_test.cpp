// One entry point for every picture format: what each format gives, the
// fit to the stage, the pictures that stay byte for byte what they were,
// and files that do not decode.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/cast/memberdata.h"
#include "engine/codec/import/fit_to_stage.h"
#include "engine/codec/import/picture_readers.h"
#include "engine/render/tavengine.h"
#include "format_fixtures.h"
#include "import_test_support.h"

namespace {

using format_fixture::Rgba;
using picture_import::ImportOptions;

// Four colours with differing channels, so each block can be told apart by its exact value.
const std::vector<DWORD> kFour = {0xC02010, 0x10C020, 0x2010C0, 0x808080};

// Colour type 2 is truecolour RGB, built row by row from the BGRA bytes.
image_fixture::PngFixture rgbPng(const Rgba& picture) {
  image_fixture::PngFixture png;
  png.width = picture.width;
  png.height = picture.height;
  png.colorType = 2;
  for (int y = 0; y < picture.height; ++y) {
    std::vector<BYTE> row;
    for (int x = 0; x < picture.width; ++x) {
      const BYTE* p = picture.bgra.data() + (std::size_t(y) * picture.width + x) * 4;
      row.insert(row.end(), {p[2], p[1], p[0]});
    }
    png.rows.push_back(row);
  }
  return png;
}

// Writes to the given temporary name and loads it again. Calls with the default name overwrite one
// another.
std::vector<BYTE> pngFile(const image_fixture::PngFixture& png, const char* name = "p.png") {
  const std::string path = image_fixture::tempPath(name);
  EXPECT_TRUE(image_fixture::writePng(path, png));
  return image_fixture::readFile(path);
}

// Blocks of 4 make an 8 x 8 picture. Looking each pixel up in kFour rebuilds the index grid, so
// the GIF has the same layout. HEIC and AVIF are lossy and use 16-pixel blocks at a tolerance of
// 24.
TEST(PictureImport, EveryFormatGivesItsPicture) {
  const Rgba picture = format_fixture::blocks(2, 2, 4, kFour);
  std::vector<BYTE> indexes;
  for (std::size_t i = 0; i < picture.bgra.size(); i += 4) {
    const DWORD rgb =
        DWORD(picture.bgra[i + 2]) << 16 | DWORD(picture.bgra[i + 1]) << 8 | picture.bgra[i];
    indexes.push_back(BYTE(std::find(kFour.begin(), kFour.end(), rgb) - kFour.begin()));
  }
  struct Case {
    const char* name;
    std::vector<BYTE> file;
    int tolerance;
  } cases[] = {
      {"PNG", pngFile(rgbPng(picture)), 0},
      {"GIF", format_fixture::gif(8, 8, kFour, {{indexes}}), 0},
      {"WebP", format_fixture::webp({picture}), 0},
      {"TIFF", format_fixture::tiff(picture), 0},
      {"HEIC", format_fixture::heif(format_fixture::blocks(2, 2, 16, kFour), false), 24},
      {"AVIF", format_fixture::heif(format_fixture::blocks(2, 2, 16, kFour), true), 24},
  };
  for (const Case& c : cases) {
    ASSERT_FALSE(c.file.empty()) << c.name;
    const auto imported = import_test::imported(c.file);
    ASSERT_EQ(imported.frames.size(), 1u) << c.name;
    const auto& frame = imported.frames[0];
    // The block size is taken from the decoded width, so one sampling works for the 8-pixel and
    // the 32-pixel cases.
    const int block = import_test::sizeOf(frame).first / 2;
    EXPECT_EQ(frame.transparent, 0xFFFFFFFFu) << c.name;
    for (int i = 0; i < 4; ++i) {
      const DWORD rgb =
          import_test::rgbAt(frame, (i % 2) * block + block / 2, (i / 2) * block + block / 2);
      EXPECT_TRUE(import_test::near(rgb, kFour[std::size_t(i)], c.tolerance))
          << c.name << " block " << i << " " << std::hex << rgb;
    }
  }
}

// The smaller of the two scale ratios wins. For 5640 x 3172 into 1024 x 768, 1024 / 5640 is below
// 768 / 3172, which gives 1024 x 576. For 1280 x 1024, 768 / 1024 wins, giving 960 x 768. Thin
// pictures keep at least one pixel, as in 10 x 9000 giving 1 x 768. Pictures that already fit, and
// limits of 0, stay unchanged.
TEST(PictureImport, FittedSizesKeepTheAspect) {
  struct Case {
    int width, height, maxWidth, maxHeight, fittedWidth, fittedHeight;
  } cases[] = {
      {5640, 3172, 1024, 768, 1024, 576}, {1280, 1024, 1024, 768, 960, 768},
      {1024, 768, 1024, 768, 1024, 768},  {300, 200, 1024, 768, 300, 200},
      {4000, 10, 1024, 768, 1024, 3},     {10, 9000, 1024, 768, 1, 768},
      {2000, 1000, 0, 0, 2000, 1000},
  };
  for (const Case& c : cases) {
    const auto size = picture_import::fittedSize(c.width, c.height, c.maxWidth, c.maxHeight);
    EXPECT_EQ(std::make_pair(size.width, size.height),
              std::make_pair(c.fittedWidth, c.fittedHeight))
        << c.width << "x" << c.height;
  }
}

TEST(PictureImport, LargePicturesAreReducedToTheStageUnlessKeptWhole) {
  // Two blocks of 600 give 1200 x 600. Scaling that into 1024 x 768 gives 1024 x 512.
  const Rgba wide = format_fixture::blocks(2, 1, 600, {0xFF0000, 0x0000FF});  // 1200 x 600
  const auto png = pngFile(rgbPng(wide));
  const ImportOptions stage{1024, 768, false, 0};
  const auto fitted = import_test::imported(png, stage);
  EXPECT_EQ(import_test::sizeOf(fitted.frames[0]), std::make_pair(1024, 512));
  // Both sample points lie well inside one half, so no blending reaches them.
  EXPECT_EQ(import_test::rgbAt(fitted.frames[0], 100, 100), 0xFF0000u);
  EXPECT_EQ(import_test::rgbAt(fitted.frames[0], 900, 400), 0x0000FFu);

  ImportOptions keep = stage;
  keep.keepSize = true;
  EXPECT_EQ(import_test::sizeOf(import_test::imported(png, keep).frames[0]),
            std::make_pair(1200, 600));

  // A JPEG decoded smaller by DCT scaling still gets the exact fitted size.
  image_fixture::JpegFixture jpeg;
  jpeg.width = 3000;
  jpeg.height = 2000;
  jpeg.samples.assign(std::size_t(3000) * 2000 * 3, 128);
  const std::string path = image_fixture::tempPath("big.jpg");
  ASSERT_TRUE(image_fixture::writeJpeg(path, jpeg));
  const auto photo = import_test::imported(image_fixture::readFile(path), stage);
  // 2000 * 1024 / 3000 is 682.67, which must come out as 683.
  EXPECT_EQ(import_test::sizeOf(photo.frames[0]), std::make_pair(1024, 683));
  EXPECT_TRUE(import_test::near(import_test::rgbAt(photo.frames[0], 500, 300), 0x808080, 2));
}

// A black and a white pixel average to half the linear light. Encoded back to sRGB, 0.5 lies near
// 188.
TEST(PictureImport, ReductionAveragesInLinearLight) {
  // Alternating black and white columns average to the grey of half the
  // light (188), not to the byte value in between (128).
  picture_import::Picture stripes;
  stripes.width = 8;
  stripes.height = 2;
  stripes.channels = 3;
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 8; ++x) {
      const BYTE v = x % 2 ? 255 : 0;
      stripes.pixels.insert(stripes.pixels.end(), {v, v, v});
    }
  }
  // Reducing 8 x 2 to 4 x 1 averages two black and two white pixels into each output pixel, giving
  // 4 pixels of 3 bytes.
  const picture_import::Picture half = picture_import::reducePicture(stripes, 4, 1);
  ASSERT_EQ(half.pixels.size(), 12u);
  for (BYTE v : half.pixels) EXPECT_EQ(v, 188);
}

TEST(PictureImport, PicturesThatFitStayByteForByte) {
  // A 640 x 480 stage is larger than every picture here, so nothing is reduced.
  const ImportOptions stage{640, 480, false, 0};
  // BMP: the file image itself, as the cast always took it.
  const std::vector<BYTE> bmp = image_fixture::readFile(TAVRIN_TEST_DATA "/six_palette4.bmp");
  const auto fromBmp = import_test::imported(bmp, stage);
  EXPECT_EQ(fromBmp.frames[0].image.packed, 0);
  EXPECT_EQ(fromBmp.frames[0].image.bytes, bmp);

  // JPEG and PNG: the packed DIB the engine's own importers make.
  image_fixture::JpegFixture jpeg;
  jpeg.width = 13;
  jpeg.height = 7;
  // i * 37 wraps modulo 256, which gives varied samples rather than a flat colour.
  for (int i = 0; i < 13 * 7 * 3; ++i) jpeg.samples.push_back(BYTE(i * 37));
  const std::string jpegPath = image_fixture::tempPath("small.jpg");
  ASSERT_TRUE(image_fixture::writeJpeg(jpegPath, jpeg));
  EXPECT_EQ(import_test::imported(image_fixture::readFile(jpegPath), stage).frames[0].image.bytes,
            CTavEngine::GetJPG(jpegPath.c_str()));

  image_fixture::PngFixture palette;
  palette.width = 5;
  palette.height = 3;
  palette.colorType = 3;
  palette.bitDepth = 4;
  palette.palette = {{0, 0, 255, 0}, {0, 255, 0, 0}, {255, 0, 0, 0}};
  // At 4 bits two pixels share a byte, high nibble first. Each five-pixel row, 0x01 0x20 0x10,
  // reads as indices 0, 1, 2, 0, 1, and the last nibble pads.
  for (int y = 0; y < 3; ++y) palette.rows.push_back({0x01, 0x20, 0x10});
  const std::string pngPath = image_fixture::tempPath("small.png");
  ASSERT_TRUE(image_fixture::writePng(pngPath, palette));
  const auto fromPng = import_test::imported(image_fixture::readFile(pngPath), stage);
  EXPECT_EQ(fromPng.frames[0].image.bytes, CTavEngine::GetPNG(pngPath.c_str()));
  // A 3 x 3 picture of one colour must keep that exact colour at its centre.
  EXPECT_EQ(import_test::rgbAt(
                import_test::imported(pngFile(rgbPng(format_fixture::blocks(1, 1, 3, {0x123456}))))
                    .frames[0],
                1, 1),
            0x123456u);
}

TEST(PictureImport, BrokenFilesOfEveryFormatAreRefused) {
  const Rgba picture = format_fixture::blocks(2, 2, 8, kFour);
  // 256 indices of 1 fill the 16 x 16 screen with kFour[1].
  std::vector<BYTE> indexes(256, 1);
  image_fixture::JpegFixture jpeg;
  jpeg.width = 16;
  jpeg.height = 16;
  jpeg.samples.assign(16 * 16 * 3, 90);
  const std::string jpegPath = image_fixture::tempPath("whole.jpg");
  ASSERT_TRUE(image_fixture::writeJpeg(jpegPath, jpeg));
  const std::vector<BYTE> bmp = image_fixture::readFile(TAVRIN_TEST_DATA "/six_palette4.bmp");
  const std::vector<std::vector<BYTE>> whole = {
      bmp,
      pngFile(rgbPng(picture)),
      image_fixture::readFile(jpegPath),
      format_fixture::gif(16, 16, kFour, {{indexes}}),
      format_fixture::webp({picture}),
      format_fixture::tiff(picture),
      format_fixture::heif(picture, false),
      format_fixture::heif(picture, true),
  };
  for (const auto& file : whole) {
    ASSERT_GT(file.size(), 40u);
    ASSERT_TRUE(picture_import::importPictureBytes(file.data(), file.size(), {}));
    // The header alone, and the header followed by noise.
    const std::size_t keep = std::min<std::size_t>(file.size() / 4, 24);
    std::vector<BYTE> cut(file.begin(), file.begin() + std::ptrdiff_t(keep));
    EXPECT_FALSE(picture_import::importPictureBytes(cut.data(), cut.size(), {}))
        << int(picture_import::sniffFormat(file.data(), file.size()));
    std::vector<BYTE> noise(cut);
    // 200 bytes of (i * 97 + 13) modulo 256 follow the kept header.
    for (int i = 0; i < 200; ++i) noise.push_back(BYTE(i * 97 + 13));
    EXPECT_FALSE(picture_import::importPictureBytes(noise.data(), noise.size(), {}))
        << int(picture_import::sniffFormat(file.data(), file.size()));
  }
  const std::vector<BYTE> unknown = {'h', 'e', 'l', 'l', 'o'};
  EXPECT_FALSE(picture_import::importPictureBytes(unknown.data(), unknown.size(), {}));
  EXPECT_FALSE(picture_import::importPictureFile(image_fixture::tempPath("missing.png"), {}));
}

// Each way a file can fail says which it is.
TEST(PictureImport, BrokenPicturesSayWhatIsWrong) {
  using codec::PictureFailure;
  const Rgba picture = format_fixture::blocks(2, 2, 8, kFour);
  const std::vector<BYTE> png = pngFile(rgbPng(picture));
  image_fixture::PngFixture widePng;
  widePng.width = 20000;
  widePng.colorType = 0;
  widePng.rows = {std::vector<BYTE>(20000, 7)};
  std::vector<BYTE> damagedPng = png;
  // The first 40 bytes cover the signature and the IHDR chunk, and the last 12 are the IEND chunk.
  // Only the chunk data between them is scrambled.
  for (std::size_t i = 40; i < damagedPng.size() - 12; ++i) damagedPng[i] ^= 0x5A;

  image_fixture::JpegFixture jpeg;
  jpeg.width = jpeg.height = 16;
  jpeg.samples.assign(16 * 16 * 3, 90);
  const std::string jpegPath = image_fixture::tempPath("whole.jpg");
  ASSERT_TRUE(image_fixture::writeJpeg(jpegPath, jpeg));
  const std::vector<BYTE> wholeJpeg = image_fixture::readFile(jpegPath);
  jpeg.iccProfile.assign(600, 0x37);  // no profile a colour library can open
  ASSERT_TRUE(image_fixture::writeJpeg(jpegPath, jpeg));
  const std::vector<BYTE> jpegWithBrokenProfile = image_fixture::readFile(jpegPath);

  const std::vector<BYTE> bmp = image_fixture::readFile(TAVRIN_TEST_DATA "/six_palette4.bmp");
  std::vector<BYTE> runLengthBmp = bmp;
  runLengthBmp[30] = 2;  // BI_RLE4
  std::vector<BYTE> wideBmp = bmp;
  wideBmp[18] = 0x20;  // 20000 pixels wide
  wideBmp[19] = 0x4E;
  std::vector<BYTE> gif = format_fixture::gif(4, 4, kFour, {{std::vector<BYTE>(16, 0)}});
  std::vector<BYTE> hugeGif = gif;
  // Bytes 6 to 9, after the six-byte signature, are the screen width and height in little-endian
  // order. 0xEA60 is 60000.
  hugeGif[6] = hugeGif[8] = 0x60;
  hugeGif[7] = hugeGif[9] = 0xEA;

  // Keeps the first keep bytes of a file.
  const auto cut = [](const std::vector<BYTE>& file, std::size_t keep) {
    return std::vector<BYTE>(file.begin(), file.begin() + std::ptrdiff_t(keep));
  };
  const struct {
    const char* what;
    std::vector<BYTE> bytes;
    PictureFailure failure;
  } cases[] = {
      {"text", {'h', 'e', 'l', 'l', 'o'}, PictureFailure::UnknownKind},
      {"PNG cut in its pixels", cut(png, png.size() - 20), PictureFailure::Truncated},
      {"PNG with scrambled pixels", damagedPng, PictureFailure::Damaged},
      {"PNG 20000 pixels wide", pngFile(widePng, "wide.png"), PictureFailure::TooLarge},
      {"JPEG cut in its header", cut(wholeJpeg, 60), PictureFailure::Truncated},
      {"JPEG with a broken colour profile", jpegWithBrokenProfile, PictureFailure::ColourProfile},
      {"BMP cut in its pixels", cut(bmp, bmp.size() - 4), PictureFailure::Truncated},
      {"BMP of run-length rows", runLengthBmp, PictureFailure::Unsupported},
      {"BMP 20000 pixels wide", wideBmp, PictureFailure::TooLarge},
      {"GIF of 60000 x 60000 pixels", hugeGif, PictureFailure::TooLarge},
      {"GIF cut before its picture", cut(gif, 20), PictureFailure::Truncated},
      {"TIFF with a broken colour profile",
       format_fixture::tiff(picture, 1, false, std::vector<BYTE>(600, 0x37)),
       PictureFailure::ColourProfile},
  };
  // Every case must fail, and it must report exactly the failure listed for it.
  for (const auto& c : cases) {
    const auto result = picture_import::importPictureBytes(c.bytes.data(), c.bytes.size(), {});
    EXPECT_FALSE(result) << c.what;
    EXPECT_EQ(result.failure(), c.failure) << c.what;
  }
  EXPECT_EQ(picture_import::importPictureFile(image_fixture::tempPath("missing.png"), {}).failure(),
            PictureFailure::NoFile);
  // The whole file still reads.
  EXPECT_TRUE(picture_import::importPictureBytes(png.data(), png.size(), {}));
}

// Both files must be refused even though the GIF's data is only 4 x 4 and the PNG is one row high.
TEST(PictureImport, SizesInTheFileAreNotTrusted) {
  // A GIF whose screen claims 60000 x 60000 pixels.
  std::vector<BYTE> gif = format_fixture::gif(4, 4, kFour, {{std::vector<BYTE>(16, 0)}});
  gif[6] = gif[8] = 0x60;
  gif[7] = gif[9] = 0xEA;
  EXPECT_FALSE(picture_import::importPictureBytes(gif.data(), gif.size(), {}));
  // A PNG 20000 pixels wide.
  image_fixture::PngFixture png;
  png.width = 20000;
  png.height = 1;
  png.colorType = 0;
  png.rows = {std::vector<BYTE>(20000, 7)};
  const std::vector<BYTE> wide = pngFile(png);
  EXPECT_FALSE(picture_import::importPictureBytes(wide.data(), wide.size(), {}));
}

}  // namespace
