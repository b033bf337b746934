#include "video/gif_writer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>

#include "video_fixture.h"

namespace {

using namespace video_test;

// 255 colours far enough apart that no pixel is ever dithered.
video::GifPalette widePalette() {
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
    std::swap(out.bgrx[i], out.bgrx[i + 2]);
    out.bgrx[i + 3] = 0;
  }
  return out;
}

// Noise makes the coder run through every code width and restart its table
// many times; the second frame changes a few pixels over the first.
TEST(GifWriterTest, PicturesOfPaletteColoursComeBackExactly) {
  const video::GifPalette palette = widePalette();
  std::mt19937 random(5);
  for (const auto [width, height] : {std::pair{1, 1}, std::pair{300, 200}, std::pair{17, 333}}) {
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
      const auto& color = palette.colors[(second[p] + 128) % palette.colors.size()];
      for (int k = 0; k < 3; ++k) second[p + std::size_t(k)] = color[std::size_t(k)];
    }
    TemporaryFolder folder;
    const std::string path = folder.file("n.gif");
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    video::GifWriter writer(file, palette, width, height);
    EXPECT_TRUE(writer.begin());
    EXPECT_TRUE(writer.add(first.data(), 0));
    EXPECT_TRUE(writer.add(second.data(), 10));
    EXPECT_TRUE(writer.add(second.data(), 20));  // nothing changes: the second frame lasts longer
    EXPECT_TRUE(writer.finish(40));
    std::fclose(file);

    const Decoded decoded = decodeFile(path);
    ASSERT_EQ(decoded.frames.size(), 2u);
    EXPECT_EQ(decoded.pts[1], 10);
    EXPECT_EQ(meanDifference(decoded.frames[0], asBgrx(first, width, height)), 0.0);
    EXPECT_EQ(meanDifference(decoded.frames[1], asBgrx(second, width, height)), 0.0);
  }
}

}  // namespace
