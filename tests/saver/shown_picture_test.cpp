/*
 * Checks saver::ShownPicture, which takes frames and their damaged areas from publish on one side
 * and hands them to a present callback on the other. One test runs the two sides on separate
 * threads; the other checks how damage adds up between presents.
 */
#include "saver/shown_picture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

namespace {

constexpr int kWidth = 48, kHeight = 40;

std::uint32_t pixel(const Bitmap& picture, int x, int y) {
  return reinterpret_cast<const std::uint32_t*>(picture.row(y))[x];
}

// One thread draws whole frames row by row, each in one colour, and hands
// them over; the other presents meanwhile. Every picture presented is one
// whole frame, never rows of two.
TEST(ShownPictureThreadsTest, AFrameDrawnWhilePresentingIsNeverShownHalfDrawn) {
  saver::ShownPicture shown;
  std::unique_ptr<Bitmap> drawing(Bitmap::create(kWidth, kHeight, 32));
  ASSERT_NE(drawing, nullptr);
  std::atomic<bool> done = false;
  std::thread drawer([&] {
    for (std::uint32_t colour = 1; colour <= 300; ++colour) {
      for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
          reinterpret_cast<std::uint32_t*>(drawing->row(y))[x] = colour;
      // The drawer overwrites drawing with the next colour right after publish, so a torn picture
      // would show two colours.
      shown.publish(*drawing, {CRect(0, 0, kWidth, kHeight)});
    }
    done = true;
  });
  int presented = 0, torn = 0;
  std::uint32_t last = 0;
  // Keeps presenting until the drawer is done and at least one present has happened, since a
  // present may find nothing new.
  while (!done || presented == 0) {
    shown.present([&](const Bitmap& picture, const saver::StageDamage&) {
      const std::uint32_t colour = pixel(picture, 0, 0);
      for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
          if (pixel(picture, x, y) != colour) ++torn;
      // Colours start at 1 and last starts at 0, so this also checks that frames are never
      // presented out of order.
      EXPECT_GE(colour, last);
      last = colour;
      ++presented;
      return true;
    });
  }
  drawer.join();
  EXPECT_EQ(torn, 0);
  EXPECT_GT(presented, 0);
}

TEST(ShownPictureTest, PresentsWhatChangedSinceTheLastPresentOnly) {
  saver::ShownPicture shown;
  std::unique_ptr<Bitmap> drawing(Bitmap::create(kWidth, kHeight, 32));
  int shows = 0;
  saver::StageDamage seen;
  const auto record = [&](const Bitmap&, const saver::StageDamage& damage) {
    ++shows;
    seen = damage;
    return true;
  };
  // With nothing published yet, present calls nothing but still returns true.
  EXPECT_TRUE(shown.present(record));  // nothing drawn yet
  EXPECT_EQ(shows, 0);
  shown.publish(*drawing, {CRect(1, 2, 3, 4)});
  shown.present(record);
  EXPECT_TRUE(seen.everything);  // the first picture is shown whole
  shown.publish(*drawing, {CRect(1, 2, 3, 4)});
  // Two publishes before one present reach it as both areas, in order.
  shown.publish(*drawing, {CRect(10, 10, 20, 20)});
  shown.present(record);
  EXPECT_FALSE(seen.everything);
  EXPECT_EQ(seen.areas, (std::vector<CRect>{CRect(1, 2, 3, 4), CRect(10, 10, 20, 20)}));
  shown.present(record);
  EXPECT_EQ(shows, 2);  // nothing new
  // invalidate makes the next present show the whole picture even though nothing was published.
  shown.invalidate();
  shown.present(record);
  EXPECT_EQ(shows, 3);
  EXPECT_TRUE(seen.everything);
}

}  // namespace
