/*
 * Turns a request into the ticks an export shows. A frame range is walked in order, first to last;
 * otherwise the engine's playback step is followed from frame 0 for the asked seconds, or for one
 * pass through the used frames. Each tick holds the frame shown and the sound slot the step from
 * it starts. Lengths become tick counts through the frame period at the project's speed.
 */
#include "video/playback_plan.h"

#include <algorithm>
#include <chrono>

#include "engine/codec/project_settings.h"
#include "engine/render/frame_period.h"
#include "engine/render/playback_step.h"
#include "engine/render/tavengine.h"
#include "engine/score/framedata.h"

namespace video {

int tickPeriodMs(const CTavEngine& engine) { return framePeriodMs(engine.settings->speed); }

std::uint32_t clockSeed() {
  using namespace std::chrono;
  // The millisecond count is cut to 32 bits; it only has to differ between runs.
  return std::uint32_t(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}

bool projectIsEmpty(const CTavEngine& engine) {
  const framedata& score = *engine.score;
  if (score.background().cellCount() > 0) return false;
  // Besides the background, tracks 1 to 50 are checked.
  for (int track = 1; track <= 50; ++track) {
    if (score.track(track).cellCount() > 0) return false;
  }
  return true;
}

std::vector<PlaybackTick> followPlayback(CTavEngine& engine, std::uint32_t seed, int count) {
  std::vector<PlaybackTick> ticks;
  ticks.reserve(std::size_t(std::max(count, 0)));
  const PlaybackRandom random = seededPlaybackRandom(seed);
  int frame = 0;
  for (int i = 0; i < count; ++i) {
    PlaybackTick tick{frame, -1};
    // The callback keeps the last slot the step starts; the frame returned is the next tick's
    // frame.
    frame =
        playbackStep(engine, frame, random, [&tick](int slot, CWave&) { tick.soundSlot = slot; });
    ticks.push_back(tick);
  }
  return ticks;
}

bool planPlayback(CTavEngine& engine, const PlanRequest& request, std::vector<PlaybackTick>& ticks,
                  std::string& error) {
  ticks.clear();
  if (projectIsEmpty(engine)) {
    error = "the project is empty: there is nothing to show";
    return false;
  }
  const int period = tickPeriodMs(engine);
  // For example 3600 s at 33 ms a tick gives 109090 ticks.
  const int maxTicks = kMaxSeconds * 1000 / period;
  if (request.frames) {
    const auto [first, last] = *request.frames;
    if (first < 0 || last < first) {
      error = "the frame range must be A:B with 0 <= A <= B";
      return false;
    }
    // Counted in 64 bits so a range near the int limit cannot overflow.
    if (std::int64_t(last) - first + 1 > maxTicks) {
      error = "the frame range is longer than " + std::to_string(kMaxSeconds) + " seconds";
      return false;
    }
    // The step still decides which sounds start; its jumps are not taken.
    const PlaybackRandom none = [] { return 0; };
    for (int frame = first; frame <= last; ++frame) {
      PlaybackTick tick{frame, -1};
      // The frame it returns is dropped; only the sound it starts is kept.
      nextFrameByLabel(engine, frame, none, [&tick](int slot, CWave&) { tick.soundSlot = slot; });
      ticks.push_back(tick);
    }
    return true;
  }
  int count = 0;
  if (request.seconds) {
    if (*request.seconds < 1 || *request.seconds > kMaxSeconds) {
      error = "the length must be 1 to " + std::to_string(kMaxSeconds) + " seconds";
      return false;
    }
    // For example 10 s at 33 ms gives 303 ticks; the max keeps at least one tick when a tick is
    // longer than the request.
    count = std::max(1, *request.seconds * 1000 / period);
  } else {
    const std::int64_t used = engine.score->GetUsedFrame(0);
    // Frames 0 through the last used one, cut at the project's length (a negative length counts as
    // 0).
    const std::int64_t pass =
        std::min<std::int64_t>(used, std::max(engine.settings->length, 0)) + 1;
    count = int(std::min<std::int64_t>(pass, kDefaultMaxSeconds * 1000 / period));
  }
  ticks = followPlayback(engine, request.seed, count);
  return true;
}

}  // namespace video
