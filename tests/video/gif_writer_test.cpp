/*
 * Checks GifWriter: pictures made only of palette colours decode exactly, a frame that repeats the
 * last one adds no image but lengthens the one before, and a frame gets a local colour table when
 * the global palette serves it badly or lacks its colours. Pictures are built as RGBA by
 * picture(), sky() and sunset(); after writing, decodeFile gives frames in BGRX, hence asBgrx, and
 * imagesOf walks the file's blocks to read each image's local-table flag.
 */
#include "video/gif_writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>

#include "video/gif_palette.h"
#include "video_fixture.h"

namespace {

using namespace video_test;

// 255 colours far enough apart that no pixel is ever dithered.
video::GifPalette widePalette() {
  // Red runs from 0 to 254, so all 255 colours differ.
  video::GifPalette palette;
  for (int i = 0; i < 255; ++i) {
    palette.colors.push_back(
        {std::uint8_t(i), std::uint8_t(255 - i), std::uint8_t((i * 67) & 0xFF)});
  }
  return palette;
}

Pixels asBgrx(const std::vector<std::uint8_t>& rgba, int width, int height) {
  Pixels out{width, height, rgba};
  for (std::size_t i = 0; i < out.bgrx.size(); i += 4) {
    // Swapping bytes 0 and 2 turns RGBA into BGR order, and the fourth byte is zeroed to match the
    // decoder's BGRX.
    std::swap(out.bgrx[i], out.bgrx[i + 2]);
    out.bgrx[i + 3] = 0;
  }
  return out;
}

using Rgba = std::vector<std::uint8_t>;

Rgba picture(int width, int height, const std::function<std::array<int, 3>(int, int)>& color) {
  Rgba out(std::size_t(width) * std::size_t(height) * 4);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const auto c = color(x, y);
      std::uint8_t* p = out.data() + (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4;
      // Channels are clamped to 0..255, so colour functions may overshoot, as sky() can with its
      // grain and brightening.
      for (int k = 0; k < 3; ++k) p[k] = std::uint8_t(std::clamp(c[std::size_t(k)], 0, 255));
      p[3] = 255;
    }
  }
  return out;
}

// A sky: blue fading to pale towards the horizon, with a little grain.
Rgba sky(int width, int height, int brighter = 0) {
  // A fixed seed draws the same grain on every call, so sky(w, h, 2) differs from sky(w, h) by the
  // shift of 2 alone.
  std::mt19937 grain(3);
  return picture(width, height, [&](int, int y) {
    // Grain runs from -2 to 2 and touches red and green only.
    const int g = int(grain() % 5) - 2;
    return std::array<int, 3>{40 + y * 150 / height + g + brighter,
                              90 + y * 120 / height + g + brighter,
                              200 + y * 50 / height + brighter};
  });
}

// A sunset: orange to purple from left to right, nothing like the sky.
Rgba sunset(int width, int height) {
  return picture(width, height, [&](int x, int y) {
    return std::array<int, 3>{250 - x * 120 / width, 140 - x * 100 / width + y * 20 / height,
                              30 + x * 130 / width};
  });
}

struct GifImage {
  bool localTable = false;
};

// The image descriptors of a GIF file, in order.
std::vector<GifImage> imagesOf(const std::vector<std::uint8_t>& bytes) {
  std::vector<GifImage> images;
  // A table with size bits n holds 2^(n+1) colours of 3 bytes: size bits 7 give 3 << 8 = 768
  // bytes.
  auto tableBytes = [](std::uint8_t flags) { return std::size_t(3) << ((flags & 7) + 1); };
  // The 6-byte signature and 7-byte screen descriptor come first; bit 0x80 of the packed byte at
  // offset 10 says a global table follows.
  std::size_t p = 13 + ((bytes.at(10) & 0x80) ? tableBytes(bytes.at(10)) : 0);
  auto skipBlocks = [&] {
    while (bytes.at(p) != 0) p += std::size_t(bytes.at(p)) + 1;
    ++p;
  };
  // 0x3B is the trailer; at() throws if the file ends before it.
  while (bytes.at(p) != 0x3B) {
    if (bytes.at(p) == 0x21) {
      // An extension skips its 0x21 introducer and label byte before its sub-blocks.
      p += 2;
      skipBlocks();
    } else if (bytes.at(p) == 0x2C) {
      const std::uint8_t flags = bytes.at(p + 9);
      images.push_back({(flags & 0x80) != 0});
      // The 10-byte descriptor, whose packed flags are its last byte, and any local table are
      // followed by one byte of LZW minimum code size, then the image data sub-blocks.
      p += 10 + ((flags & 0x80) ? tableBytes(flags) : 0) + 1;
      skipBlocks();
    } else {
      ADD_FAILURE() << "unexpected block " << int(bytes.at(p));
      break;
    }
  }
  return images;
}

std::vector<std::uint8_t> bytesOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Noise makes the coder run through every code width and restart its table
// many times; the second frame changes a few pixels over the first.
TEST(GifWriterTest, PicturesOfPaletteColoursComeBackExactly) {
  const video::GifPalette palette = widePalette();
  std::mt19937 random(5);
  // Sizes from a single pixel up to 60,000 pixels, including an odd width.
  for (const auto& [width, height] : {std::pair{1, 1}, std::pair{300, 200}, std::pair{17, 333}}) {
    SCOPED_TRACE(width);
    std::vector<std::uint8_t> first(std::size_t(width) * height * 4);
    for (std::size_t i = 0; i < first.size(); i += 4) {
      const auto& color = palette.colors[random() % palette.colors.size()];
      first[i] = color[0];
      first[i + 1] = color[1];
      first[i + 2] = color[2];
      first[i + 3] = 255;
    }
    std::vector<std::uint8_t> second = first;
    for (int n = 0; n < 5; ++n) {
      const std::size_t p = (random() % (std::size_t(width) * height)) * 4;
      // Red equals the palette index, so (index + 128) % 255 always picks a different colour; on a
      // 1x1 picture all five changes hit the same pixel.
      const auto& color = palette.colors[(second[p] + 128) % palette.colors.size()];
      for (int k = 0; k < 3; ++k) second[p + std::size_t(k)] = color[std::size_t(k)];
    }
    TemporaryFolder folder;
    const std::string path = folder.file("n.gif");
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    video::GifWriter writer(file, palette, width, height, video::kDefaultGifQuality);
    EXPECT_TRUE(writer.begin());
    EXPECT_TRUE(writer.add(first.data(), 0));
    EXPECT_TRUE(writer.add(second.data(), 10));
    EXPECT_TRUE(writer.add(second.data(), 20));  // nothing changes: the second frame lasts longer
    EXPECT_TRUE(writer.finish(40));
    std::fclose(file);

    const Decoded decoded = decodeFile(path);
    // Only two images come back: the third add repeated the second.
    ASSERT_EQ(decoded.frames.size(), 2u);
    EXPECT_EQ(decoded.pts[1], 10);
    EXPECT_EQ(meanDifference(decoded.frames[0], asBgrx(first, width, height)), 0.0);
    EXPECT_EQ(meanDifference(decoded.frames[1], asBgrx(second, width, height)), 0.0);
    // Pictures made of palette colours never need a local table.
    for (const GifImage& image : imagesOf(bytesOf(path))) EXPECT_FALSE(image.localTable);
  }
}

// The global palette is made from a sky; the second frame decides whether a
// frame carries a palette of its own.
TEST(GifWriterTest, AFrameTheGlobalPaletteServesBadlyGetsItsOwn) {
  constexpr int kWidth = 120;
  constexpr int kHeight = 90;
  const Rgba first = sky(kWidth, kHeight);
  struct Case {
    const char* name;
    Rgba second;
    bool ownPalette;
  };
  Rgba moved = first;  // a block of the sky copied a little lower
  for (int y = 20; y < 30; ++y) {
    std::copy_n(first.begin() + (std::ptrdiff_t(y) * kWidth + 30) * 4, 40,
                moved.begin() + (std::ptrdiff_t(y + 3) * kWidth + 30) * 4);
  }
  Rgba half = first;  // the lower half becomes the sunset
  const Rgba evening = sunset(kWidth, kHeight);
  std::copy(evening.begin() + std::ptrdiff_t(kHeight / 2) * kWidth * 4, evening.end(),
            half.begin() + std::ptrdiff_t(kHeight / 2) * kWidth * 4);
  // New colours over the whole or half the picture earn the second image its own table; a moved
  // block or a brightening by 2 keeps the global one.
  const Case cases[] = {
      {"a new picture everywhere", evening, true},
      {"half the picture new", half, true},
      {"a block of the sky moves", moved, false},
      {"the whole sky a shade brighter", sky(kWidth, kHeight, 2), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    video::GifPalette palette;
    // The global palette is built from the sky picture alone.
    video::GifPaletteBuilder builder(kWidth, kHeight, video::kDefaultGifQuality);
    ASSERT_TRUE(builder.add(first.data()));
    ASSERT_TRUE(builder.build(palette));
    TemporaryFolder folder;
    const std::string path = folder.file("p.gif");
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    video::GifWriter writer(file, palette, kWidth, kHeight, video::kDefaultGifQuality);
    EXPECT_TRUE(writer.begin());
    EXPECT_TRUE(writer.add(first.data(), 0));
    EXPECT_TRUE(writer.add(c.second.data(), 10));
    EXPECT_TRUE(writer.finish(20));
    std::fclose(file);

    const auto images = imagesOf(bytesOf(path));
    ASSERT_EQ(images.size(), 2u);
    EXPECT_FALSE(images[0].localTable);
    EXPECT_EQ(images[1].localTable, c.ownPalette);
    // Either way the second picture comes out close to what was given.
    const Decoded decoded = decodeFile(path);
    ASSERT_EQ(decoded.frames.size(), 2u);
    // Whichever table is used, the mean difference stays under 2.5.
    EXPECT_LT(meanDifference(decoded.frames[1], asBgrx(c.second, kWidth, kHeight)), 2.5);
  }
}

}  // namespace

// Colours the global palette does not hold, but no more than a table takes:
// the first frame and a later change come back exactly, each with a table of
// its own.
TEST(GifWriterTest, FramesOfFewColoursComeBackExactly) {
  constexpr int kWidth = 64;
  constexpr int kHeight = 48;
  std::mt19937 random(9);
  // Greys 0 to 199 make at most 200 colours, which one table holds, and widePalette has none of
  // them, as its red and green never match.
  const Rgba first = picture(kWidth, kHeight, [&](int, int) {
    const int grey = int(random() % 200);
    return std::array<int, 3>{grey, grey, grey};
  });
  Rgba second = first;
  for (int y = 10; y < 30; ++y) {
    for (int x = 5; x < 50; ++x) {
      // The changed block uses at most 40 colours: red 0 to 234 in steps of 6, green 128, blue 255
      // minus red.
      const int c = int(random() % 40) * 6;
      std::uint8_t* p = second.data() + (std::size_t(y) * kWidth + std::size_t(x)) * 4;
      p[0] = std::uint8_t(c);
      p[1] = 128;
      p[2] = std::uint8_t(255 - c);
    }
  }
  TemporaryFolder folder;
  const std::string path = folder.file("few.gif");
  std::FILE* file = std::fopen(path.c_str(), "wb");
  ASSERT_NE(file, nullptr);
  video::GifWriter writer(file, widePalette(), kWidth, kHeight, video::kDefaultGifQuality);
  EXPECT_TRUE(writer.begin());
  EXPECT_TRUE(writer.add(first.data(), 0));
  EXPECT_TRUE(writer.add(second.data(), 10));
  EXPECT_TRUE(writer.finish(20));
  std::fclose(file);

  const Decoded decoded = decodeFile(path);
  ASSERT_EQ(decoded.frames.size(), 2u);
  EXPECT_EQ(meanDifference(decoded.frames[0], asBgrx(first, kWidth, kHeight)), 0.0);
  EXPECT_EQ(meanDifference(decoded.frames[1], asBgrx(second, kWidth, kHeight)), 0.0);
  const auto images = imagesOf(bytesOf(path));
  ASSERT_EQ(images.size(), 2u);
  // Both images carry a table of their own, since the global palette holds none of their colours.
  EXPECT_TRUE(images[0].localTable);
  EXPECT_TRUE(images[1].localTable);
}
