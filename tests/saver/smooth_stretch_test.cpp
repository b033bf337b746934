/*
 * Checks saver::smoothStretch, which scales a 32-bit Bitmap into a rectangle of a caller's
 * FrameBuffer with blending. The tests cover exact copies, uniform colours, a blended gradient and
 * clipping.
 */
#include "saver/smooth_stretch.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

std::unique_ptr<Bitmap> picture(int width, int height, std::vector<std::uint32_t> pixels) {
  std::unique_ptr<Bitmap> out(Bitmap::create(width, height, 32));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      reinterpret_cast<std::uint32_t*>(out->row(y))[x] = pixels[std::size_t(y * width + x)];
  return out;
}

struct Frame {
  // Every pixel starts as 0xABCDEF so that untouched pixels can be told apart; the stride is width
  // * 4 bytes.
  Frame(int width, int height) : pixels(std::size_t(width * height), 0xABCDEF), width(width) {
    buffer = {reinterpret_cast<std::uint8_t*>(pixels.data()), width, height, width * 4};
  }
  std::uint32_t at(int x, int y) const { return pixels[std::size_t(y * width + x)]; }
  std::vector<std::uint32_t> pixels;
  int width;
  saver::FrameBuffer buffer;
};

TEST(SmoothStretchTest, SameSizeCopiesAndAnEvenColourStaysEven) {
  const auto source = picture(2, 2, {0x102030, 0x405060, 0x708090, 0xA0B0C0});
  Frame same(2, 2);
  saver::smoothStretch(*source, same.buffer, CRect(0, 0, 2, 2));
  EXPECT_EQ(same.pixels, (std::vector<std::uint32_t>{0x102030, 0x405060, 0x708090, 0xA0B0C0}));

  const auto even = picture(3, 2, std::vector<std::uint32_t>(6, 0x336699));
  Frame large(40, 30);
  // A 3x2 picture goes into 30x20 at (5,5); blending equal colours must give exactly the same
  // colour.
  saver::smoothStretch(*even, large.buffer, CRect(5, 5, 35, 25));
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) {
      const bool inside = x >= 5 && x < 35 && y >= 5 && y < 25;
      ASSERT_EQ(large.at(x, y), inside ? 0x336699u : 0xABCDEFu) << x << "," << y;
    }
}

TEST(SmoothStretchTest, EnlargingBlendsBetweenNeighboursInsteadOfRepeatingThem) {
  const auto source = picture(2, 1, {0x000000, 0xFF00C8});
  Frame frame(8, 1);
  saver::smoothStretch(*source, frame.buffer, CRect(0, 0, 8, 1));
  // Ends keep the end colours; the middle rises step by step.
  EXPECT_EQ(frame.at(0, 0), 0x000000u);
  EXPECT_EQ(frame.at(7, 0), 0xFF00C8u);
  for (int x = 1; x < 8; ++x) {
    // The red byte (>> 16) never falls from left to right.
    EXPECT_GE(frame.at(x, 0) >> 16, frame.at(x - 1, 0) >> 16);
  }
  const std::uint32_t middle = frame.at(4, 0);
  // Nearest sampling would give 0 or 0xFF here, so a value in between shows blending.
  EXPECT_GT(middle >> 16, 0x40u);
  EXPECT_LT(middle >> 16, 0xC0u);
}

TEST(SmoothStretchTest, PartsOutsideTheFrameAreLeftOut) {
  const auto source = picture(1, 1, {0x112233});
  Frame frame(4, 4);
  // The target spans columns -10 to 1 and rows 2 to 39; only columns 0 and 1 of rows 2 and 3 lie
  // inside the 4x4 frame.
  saver::smoothStretch(*source, frame.buffer, CRect(-10, 2, 2, 40));
  EXPECT_EQ(frame.at(0, 3), 0x112233u);
  EXPECT_EQ(frame.at(1, 2), 0x112233u);
  EXPECT_EQ(frame.at(2, 2), 0xABCDEFu);
  EXPECT_EQ(frame.at(0, 1), 0xABCDEFu);
}

}  // namespace
