#pragma once
// The project's sound as the runtime's one voice plays it along a playback:
// each start cuts the sound before it; a looping sound repeats until cut.
// Mixed a block at a time as the encoder asks for it, so that an hour of
// sound never sits in memory whole.

#include <cstdint>
#include <map>
#include <vector>

#include "video/playback_plan.h"

class CTavEngine;

namespace video {

constexpr int kSoundRate = 48000;
constexpr int kSoundChannels = 2;

// Sample frames (pairs) per tick at the project's speed.
std::int64_t soundFramesPerTick(const CTavEngine& engine);

class SoundTrack {
public:
  // Both are used until the track is no longer read.
  SoundTrack(const CTavEngine& engine, const std::vector<PlaybackTick>& ticks);

  // False when no tick starts a sound: the video then has no sound at all.
  bool hasSound() const { return m_hasSound; }
  // Sample frames covering every tick.
  std::int64_t frames() const;

  // The next `count` sample frames as interleaved 16-bit stereo; silence past
  // the end. A sound that cannot be decoded plays as silence, as on the
  // runtime's voice.
  void read(std::int16_t* out, std::int64_t count);

private:
  void start(const PlaybackTick& tick, std::int64_t at);
  const std::vector<std::int16_t>& decoded(int slot);

  const CTavEngine& m_engine;
  const std::vector<PlaybackTick>& m_ticks;
  const std::int64_t m_perTick;
  bool m_hasSound = false;
  std::map<int, std::vector<std::int16_t>> m_decoded;  // by slot; empty: cannot be played
  std::size_t m_nextTick = 0;                          // the first tick not yet started
  std::int64_t m_position = 0;                         // sample frames read so far
  const std::vector<std::int16_t>* m_playing = nullptr;
  std::int64_t m_playingFrom = 0;
  bool m_loops = false;
};

}  // namespace video
