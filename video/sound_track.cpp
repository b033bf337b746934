#include "video/sound_track.h"

#include <algorithm>
#include <map>

#include "engine/cast/memberdata.h"
#include "engine/render/tavengine.h"
#include "platform/sound.h"

namespace video {

std::int64_t soundFramesPerTick(const CTavEngine& engine) {
  return std::int64_t(kSoundRate) * tickPeriodMs(engine) / 1000;
}

std::vector<std::int16_t> mixSoundTrack(const CTavEngine& engine,
                                        const std::vector<PlaybackTick>& ticks) {
  const std::int64_t perTick = soundFramesPerTick(engine);
  const std::int64_t total = std::int64_t(ticks.size()) * perTick * kSoundChannels;
  std::map<int, std::vector<std::int16_t>> decoded;  // by slot; empty: cannot be played
  std::vector<std::int16_t> track;
  std::int64_t soundEnd = 0;  // where the sound playing last stops by itself
  for (std::size_t i = 0; i < ticks.size(); ++i) {
    const int slot = ticks[i].soundSlot;
    if (slot < 0 || slot >= memberdata::kSounds) continue;
    auto found = decoded.find(slot);
    if (found == decoded.end()) {
      const CWave& wave = engine.cast->wave[slot];
      std::vector<std::int16_t> samples;
      if (!platform::decodeWave(wave.Data(), std::size_t(std::max(wave.Size(), 0L)), kSoundRate,
                                samples)) {
        samples.clear();
      }
      found = decoded.emplace(slot, std::move(samples)).first;
    }
    if (track.empty()) track.assign(std::size_t(total), 0);
    // The new sound cuts the old one: silence from here on, then the sound.
    const std::int64_t start = std::int64_t(i) * perTick * kSoundChannels;
    if (soundEnd > start)
      std::fill(track.begin() + start, track.begin() + soundEnd, std::int16_t(0));
    soundEnd = start;
    const std::vector<std::int16_t>& sound = found->second;
    if (sound.empty()) continue;
    const bool loop = engine.cast->wave[slot].GetFlag() != 0;
    std::int64_t at = start;
    do {
      const std::int64_t n = std::min<std::int64_t>(std::int64_t(sound.size()), total - at);
      std::copy(sound.begin(), sound.begin() + n, track.begin() + at);
      at += n;
    } while (loop && at < total);
    soundEnd = at;
  }
  return track;
}

}  // namespace video
