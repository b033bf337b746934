/*
 * Checks saver::smoothStretch and saver::StageScaler. StageScaler scales a picture into a target
 * rectangle of a frame with Nearest or Smooth sampling and can redraw just a changed area. The
 * main test draws an old picture whole, then redraws only the changed area of a new one. The
 * result must match a whole drawing of the new picture, and all writes must stay inside the
 * returned rectangle.
 */
#include "saver/stage_scaler.h"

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

// Gives neighbouring pixels different values, masked to 24 bits, so a wrong sample shows up; equal
// seeds give equal pictures.
std::unique_ptr<Bitmap> pattern(int width, int height, std::uint32_t seed) {
  std::vector<std::uint32_t> pixels(std::size_t(width * height));
  for (std::size_t i = 0; i < pixels.size(); ++i)
    pixels[i] = (std::uint32_t(i) * 2654435761u + seed) & 0xFFFFFF;
  return picture(width, height, pixels);
}

struct Frame {
  // The sentinel 0xABCDEF marks untouched pixels; the stride is width * 4 bytes.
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
    EXPECT_GE(frame.at(x, 0) >> 16, frame.at(x - 1, 0) >> 16);
  }
  const std::uint32_t middle = frame.at(4, 0);
  EXPECT_GT(middle >> 16, 0x40u);
  EXPECT_LT(middle >> 16, 0xC0u);
}

TEST(SmoothStretchTest, PartsOutsideTheFrameAreLeftOut) {
  const auto source = picture(1, 1, {0x112233});
  Frame frame(4, 4);
  // The target, columns -10 to 1 by rows 2 to 39, clipped to the 4x4 frame leaves columns 0 and 1
  // of rows 2 and 3.
  saver::smoothStretch(*source, frame.buffer, CRect(-10, 2, 2, 40));
  EXPECT_EQ(frame.at(0, 3), 0x112233u);
  EXPECT_EQ(frame.at(1, 2), 0x112233u);
  EXPECT_EQ(frame.at(2, 2), 0xABCDEFu);
  EXPECT_EQ(frame.at(0, 1), 0xABCDEFu);
}

TEST(StageScalerTest, NearestSamplesAsThePlatformStretchDoes) {
  // Frame pixel i reads picture pixel i * 3 / 7.
  const auto source = picture(3, 1, {0x000001, 0x000002, 0x000003});
  Frame frame(7, 1);
  // A 3x1 picture goes into a 7-pixel target. i * 3 / 7 gives 0, 0, 0, 1, 1, 2, 2 for i = 0 to 6,
  // hence the colours 1, 1, 1, 2, 2, 3, 3.
  saver::StageScaler(CSize(3, 1), CRect(0, 0, 7, 1), CSize(7, 1),
                     saver::StageScaler::Sampling::Nearest)
      .draw(*source, frame.buffer, CRect(0, 0, 3, 1));
  EXPECT_EQ(frame.pixels, (std::vector<std::uint32_t>{1, 1, 1, 2, 2, 3, 3}));
}

// Drawing only a changed area over the frame of the old picture gives the
// frame of the new picture, enlarging and shrinking, in both samplings.
TEST(StageScalerTest, DrawingAChangedAreaGivesTheWholeDrawingOfTheNewPicture) {
  struct Case {
    CSize picture;
    CRect target;
    CSize frame;
    CRect changed;
  };
  // The cases enlarge 2.5 times, enlarge to the whole frame from one changed column, shrink 40x30
  // to 24x18, and place a target that hangs past the frame on the left, right and bottom.
  const Case cases[] = {
      {CSize(40, 30), CRect(10, 0, 110, 75), CSize(120, 75), CRect(5, 7, 9, 12)},
      {CSize(40, 30), CRect(0, 0, 120, 75), CSize(120, 75), CRect(0, 0, 1, 30)},
      {CSize(40, 30), CRect(3, 2, 27, 20), CSize(30, 22), CRect(17, 11, 40, 30)},
      {CSize(33, 17), CRect(-5, 4, 90, 70), CSize(80, 60), CRect(20, 3, 24, 16)},
  };
  for (const auto sampling :
       {saver::StageScaler::Sampling::Nearest, saver::StageScaler::Sampling::Smooth}) {
    for (const Case& c : cases) {
      // Each case has a different changed.left, so the trace tells them apart.
      SCOPED_TRACE(c.changed.left);
      const auto before = pattern(c.picture.cx, c.picture.cy, 1);
      const auto after = pattern(c.picture.cx, c.picture.cy, 1);
      for (int y = c.changed.top; y < c.changed.bottom; ++y)
        for (int x = c.changed.left; x < c.changed.right; ++x)
          reinterpret_cast<std::uint32_t*>(after->row(y))[x] ^= 0x5A3C1E;
      const saver::StageScaler scaler(c.picture, c.target, c.frame, sampling);
      const CRect all(0, 0, c.picture.cx, c.picture.cy);
      Frame partly(c.frame.cx, c.frame.cy), wholly(c.frame.cx, c.frame.cy);
      scaler.draw(*before, partly.buffer, all);
      const std::vector<std::uint32_t> old = partly.pixels;
      // For partly to equal wholly, the redraw must cover every frame pixel whose samples touch
      // the changed area, including blended neighbours under Smooth.
      const CRect drawn = scaler.draw(*after, partly.buffer, c.changed);
      scaler.draw(*after, wholly.buffer, all);
      EXPECT_EQ(partly.pixels, wholly.pixels);
      // Only the returned rectangle was written, and some of it changed.
      int differing = 0;
      for (int y = 0; y < c.frame.cy; ++y)
        for (int x = 0; x < c.frame.cx; ++x) {
          const bool in = x >= drawn.left && x < drawn.right && y >= drawn.top && y < drawn.bottom;
          if (old[std::size_t(y * c.frame.cx + x)] != partly.at(x, y)) {
            ++differing;
            EXPECT_TRUE(in) << x << "," << y;
          }
        }
      // Each case must change some frame pixel, or the checks above would prove nothing.
      EXPECT_GT(differing, 0);
    }
  }
}

}  // namespace
