#pragma once
// Which stage frame each video frame shows and which sound starts with it,
// taken from the engine's playback step exactly as the runtime plays.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class CTavEngine;

namespace video {

struct PlaybackTick {
  int frame = 0;
  int soundSlot = -1;  // the sound the step from this frame starts, or -1
};

// One tick lasts the runtime's frame period at the project's speed.
int tickPeriodMs(const CTavEngine& engine);

struct PlanRequest {
  // Follow the playback for this many seconds; without it (and without
  // frames) one pass through the project, at most kDefaultMaxSeconds.
  std::optional<int> seconds;
  // Show frames first to last in order, without jumps.
  std::optional<std::pair<int, int>> frames;
  std::uint32_t seed = 0;
};

constexpr int kDefaultMaxSeconds = 60;
constexpr int kMaxSeconds = 3600;

// False with a message for an empty project or a length out of range.
bool planPlayback(CTavEngine& engine, const PlanRequest& request, std::vector<PlaybackTick>& ticks,
                  std::string& error);

// The playback from frame 0 for `count` ticks, jumps drawn from `seed`.
std::vector<PlaybackTick> followPlayback(CTavEngine& engine, std::uint32_t seed, int count);

// A seed from the clock, for exports the user gives none.
std::uint32_t clockSeed();

// True when no track and no background holds a cell.
bool projectIsEmpty(const CTavEngine& engine);

}  // namespace video
