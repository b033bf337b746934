/*
 * Tests the pure slideshow layout. planSlideshow puts every picture on one track as cells of
 * picture, frame and link: each picture is held for its period and, when a change length is given,
 * its last frames link into the next picture with the effect, the final change wrapping back to
 * picture 0. checkTiming, secondsToFrames and speedThatFits decide which timings and speeds can be
 * laid out.
 */
#include "studio/slideshow/slideshow_plan.h"

#include <gtest/gtest.h>

#include "engine/score/itemdata.h"

namespace {

using slideshow::SlideCell;
using slideshow::SlideTiming;

// kChange is the straight link carrying the effect, placed on the first frame of each change.
constexpr std::int32_t kEffect = 24 * 256;
constexpr std::int32_t kChange = kLinkStraight | kEffect;

TEST(SlideshowPlanTest, OnePictureIsHeldWithOrWithoutAChange) {
  for (const int change : {0, 4}) {
    const auto plan = slideshow::planSlideshow(1, SlideTiming{10, change}, kEffect);
    EXPECT_EQ(plan.frames, 10);
    // One picture gets a start cell and an end cell 9 frames later whether or not a change is
    // asked for.
    EXPECT_EQ(plan.cells, (std::vector<SlideCell>{{0, 0, kLinkStraight}, {0, 9, 0}})) << change;
  }
}

TEST(SlideshowPlanTest, TwoPicturesChangeIntoEachOtherAndBackToTheFirst) {
  const auto changing = slideshow::planSlideshow(2, SlideTiming{10, 4}, kEffect);
  EXPECT_EQ(changing.frames, 20);
  // Held 6 frames, then 4 frames changing; the last change ends on picture 0
  // at the last frame, so frame 0 follows seamlessly.
  EXPECT_EQ(changing.cells, (std::vector<SlideCell>{{0, 0, kLinkStraight},
                                                    {0, 5, 0},
                                                    {0, 6, kChange},
                                                    {1, 9, 0},
                                                    {1, 10, kLinkStraight},
                                                    {1, 15, 0},
                                                    {1, 16, kChange},
                                                    {0, 19, 0}}));

  // Without a change each picture is held its full 10 frames and no cell carries the effect.
  const auto cutting = slideshow::planSlideshow(2, SlideTiming{10, 0}, kEffect);
  EXPECT_EQ(cutting.frames, 20);
  EXPECT_EQ(cutting.cells,
            (std::vector<SlideCell>{
                {0, 0, kLinkStraight}, {0, 9, 0}, {1, 10, kLinkStraight}, {1, 19, 0}}));
}

TEST(SlideshowPlanTest, SeventeenPicturesEachGetTheirPeriodInOrder) {
  for (const int change : {0, 30}) {
    SCOPED_TRACE(change);
    const auto plan = slideshow::planSlideshow(17, SlideTiming{150, change}, kEffect);
    EXPECT_EQ(plan.frames, 17 * 150);
    ASSERT_EQ(plan.cells.size(), std::size_t(change ? 17 * 4 : 17 * 2));
    const std::size_t perPicture = change ? 4 : 2;
    for (int i = 0; i < 17; ++i) {
      const SlideCell* cells = &plan.cells[std::size_t(i) * perPicture];
      EXPECT_EQ(cells[0], (SlideCell{i, i * 150, kLinkStraight}));
      EXPECT_EQ(cells[1], (SlideCell{i, i * 150 + 149 - change, 0}));
      if (!change) continue;
      EXPECT_EQ(cells[2], (SlideCell{i, i * 150 + 150 - change, kChange}));
      // Each change ends on the next picture at the period's last frame, and the seventeenth
      // picture wraps to picture 0.
      EXPECT_EQ(cells[3], (SlideCell{(i + 1) % 17, i * 150 + 149, 0}));
    }
    // Frames rise strictly: one track holds them all.
    for (std::size_t k = 1; k < plan.cells.size(); ++k)
      EXPECT_LT(plan.cells[k - 1].frame, plan.cells[k].frame);
  }
}

TEST(SlideshowPlanTest, TimingsThatCannotBeLaidOutAreRefused) {
  // A truthy answer from checkTiming marks a timing as refused: no period, a one-frame change, or
  // a change as long as the period, which also yields no cells.
  EXPECT_FALSE(slideshow::checkTiming({10, 0}));
  EXPECT_FALSE(slideshow::checkTiming({10, 9}));
  EXPECT_TRUE(slideshow::checkTiming({0, 0}));
  EXPECT_TRUE(slideshow::checkTiming({10, 1}));
  EXPECT_TRUE(slideshow::checkTiming({10, 10}));
  EXPECT_TRUE(slideshow::planSlideshow(3, {10, 10}, kEffect).cells.empty());
}

TEST(SlideshowPlanTest, SecondsBecomeFramesAndLongShowsPlayAtASlowerSpeed) {
  EXPECT_EQ(slideshow::secondsToFrames(5, 1), 152);  // 5000 / 33 = 151.5
  EXPECT_EQ(slideshow::secondsToFrames(1, 1), 30);
  // Speed 2 halves the frame count: 5 seconds take 76 frames.
  EXPECT_EQ(slideshow::secondsToFrames(5, 2), 76);
  // 13 pictures of 152 frames make 1976 frames, within 10000 at speed 1.
  EXPECT_EQ(slideshow::speedThatFits(13, 5, 10000), 1);
  // 100 photos of 5 s are 15200 frames at speed 1, 7600 at speed 2.
  EXPECT_EQ(slideshow::speedThatFits(100, 5, 10000), 2);
  // At an hour per picture no speed fits the limit.
  EXPECT_EQ(slideshow::speedThatFits(100, 3600, 10000), std::nullopt);
}

}  // namespace
