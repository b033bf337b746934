/*
 * framePeriodMs clamps the speed into 1 to 10 and multiplies it by 33 ms, so speed 7 gives 231,
 * while 0 gives 33 and 1000 gives 330.
 */
#include "engine/render/frame_period.h"

#include <gtest/gtest.h>

namespace {

TEST(FramePeriod, SpeedTimesThirtyThreeMillisecondsWithinTheSpeedRange) {
  const struct {
    int speed, periodMs;
  } cases[] = {
      {1, 33},
      {2, 66},
      {3, 99},
      {7, 231},
      {10, 330},
      // Out of range: the nearest setting.
      {0, 33},
      {-4, 33},
      {11, 330},
      {1000, 330},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(framePeriodMs(c.speed), c.periodMs) << "speed " << c.speed;
    // Every speed, in range or not, has the same period as its clampedSpeed value.
    EXPECT_EQ(framePeriodMs(c.speed), framePeriodMs(clampedSpeed(c.speed)));
  }
}

}  // namespace
