/*
 * Turns the speed setting into one tick's length: speed 4 gives 4 × 33 = 132 ms.
 */
#include "engine/render/frame_period.h"

#include <algorithm>

namespace {

constexpr int kFramePeriodBaseMs = 33;

}  // namespace

// Out-of-range settings are pulled in, so 0 becomes 1 (33 ms) and 15 becomes 10 (330 ms).
int clampedSpeed(int speed) { return std::clamp(speed, 1, 10); }

int framePeriodMs(int speed) { return clampedSpeed(speed) * kFramePeriodBaseMs; }
