/*
 * Turns a picture count and a timing into the cells of a score, and converts seconds to frames at
 * a speed setting. planSlideshow returns an empty plan when checkTiming refuses the timing or when
 * the count is below one.
 */
#include "studio/slideshow/slideshow_plan.h"

#include <cmath>

#include "engine/render/frame_period.h"
#include "engine/score/itemdata.h"

namespace slideshow {

std::optional<std::string> checkTiming(const SlideTiming& timing) {
  if (timing.pictureFrames < 1) return "a picture must be shown for at least one frame";
  // No change is valid whatever the picture length; only pictureFrames was checked above.
  if (timing.changeFrames == 0) return std::nullopt;
  if (timing.changeFrames < 2) return "a change takes at least two frames";
  if (timing.changeFrames >= timing.pictureFrames)
    return "the change must be shorter than the time each picture is shown";
  return std::nullopt;
}

SlidePlan planSlideshow(int count, const SlideTiming& timing, std::int32_t effectFlags) {
  SlidePlan plan;
  if (count < 1 || checkTiming(timing)) return plan;
  const int period = timing.pictureFrames;
  const int change = count == 1 ? 0 : timing.changeFrames;
  // Example: 3 pictures of 10 frames with a 4-frame change give held 6. Picture 0 gets cells at
  // frames 0 (linked), 5 and 6 (linked, with the effect), and picture 1 gets a cell at 9.
  // plan.frames is 30.
  const int held = period - change;  // frames of the picture alone
  for (int i = 0; i < count; ++i) {
    const int start = i * period;
    const int holdEnd = start + held - 1;
    // A hold of a single frame gives one unlinked cell and no second hold cell.
    plan.cells.push_back({i, start, holdEnd > start ? kLinkStraight : 0});
    if (holdEnd > start) plan.cells.push_back({i, holdEnd, 0});
    if (change == 0) continue;
    // The change runs from this picture's cell to the next one's, which
    // ends the period; after the last picture the next one is the first.
    plan.cells.push_back({i, start + held, kLinkStraight | effectFlags});
    plan.cells.push_back({(i + 1) % count, start + period - 1, 0});
  }
  plan.frames = count * period;
  return plan;
}

int secondsToFrames(double seconds, int speed) {
  return int(std::lround(seconds * 1000.0 / framePeriodMs(speed)));
}

std::optional<int> speedThatFits(int count, double pictureSeconds, int maxFrames) {
  for (int speed = 1; speed <= 10; ++speed) {
    // The product is taken in 64 bits so that a large count cannot overflow before the comparison.
    if (std::int64_t(count) * secondsToFrames(pictureSeconds, speed) <= maxFrames) return speed;
  }
  return std::nullopt;
}

}  // namespace slideshow
