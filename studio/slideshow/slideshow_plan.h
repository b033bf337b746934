#pragma once
// Where a slideshow's cells go: every picture in turn on one track, each
// held and then changed into the next by a transition, the last one changing
// back into the first so that the show loops without a seam.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace slideshow {

struct SlideTiming {
  int pictureFrames = 0;  // per picture, the change included
  int changeFrames = 0;   // 0: pictures follow each other without a change
};

// One stored cell: the picture (index into the pictures given), its frame and
// its flags (link kind and effect).
struct SlideCell {
  int picture = 0;
  int frame = 0;
  std::int32_t flags = 0;

  bool operator==(const SlideCell&) const = default;
};

struct SlidePlan {
  std::vector<SlideCell> cells;  // in frame order
  int frames = 0;                // frames the show runs before it starts again
};

// A change needs two frames (its first and last cell) and a frame of its own
// picture before it; timings that break that are refused with a reason.
std::optional<std::string> checkTiming(const SlideTiming& timing);

// The cells of `count` pictures; a change carries effectFlags. One picture
// has nothing to change into and is simply held.
SlidePlan planSlideshow(int count, const SlideTiming& timing, std::int32_t effectFlags);

// Frames of `seconds` at the frame period of a speed setting, rounded to
// the nearest frame.
int secondsToFrames(double seconds, int speed);

// The fastest speed setting (1 first) at which `count` pictures of the given
// seconds fit into maxFrames; nullopt when none does.
std::optional<int> speedThatFits(int count, double pictureSeconds, int maxFrames);

}  // namespace slideshow
