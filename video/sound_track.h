#pragma once
// The project's sound as the runtime's one voice plays it along a playback:
// each start cuts the sound before it; a looping sound repeats until cut.

#include <cstdint>
#include <vector>

#include "video/playback_plan.h"

class CTavEngine;

namespace video {

constexpr int kSoundRate = 48000;
constexpr int kSoundChannels = 2;

// Interleaved 16-bit stereo at kSoundRate covering every tick; empty when no
// tick starts a sound. A sound that cannot be decoded plays as silence.
std::vector<std::int16_t> mixSoundTrack(const CTavEngine& engine,
                                        const std::vector<PlaybackTick>& ticks);

// Sample frames (pairs) per tick at the project's speed.
std::int64_t soundFramesPerTick(const CTavEngine& engine);

}  // namespace video
