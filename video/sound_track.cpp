/*
 * Mixes the sound one block at a time: read advances a position in sample frames, starts each
 * tick's sound once the position reaches that tick's first sample frame, and copies the current
 * sound's decoded samples or writes silence. Decoded sounds are cached by slot for the track's
 * life; m_playing points into that map, which stays valid because std::map never moves its
 * elements on insert.
 */
#include "video/sound_track.h"

#include <algorithm>

#include "engine/cast/memberdata.h"
#include "engine/render/tavengine.h"
#include "platform/sound.h"

namespace video {

std::int64_t soundFramesPerTick(const CTavEngine& engine) {
  // For example 48000 × 33 / 1000 = 1584 sample frames a tick, the remainder dropped.
  return std::int64_t(kSoundRate) * tickPeriodMs(engine) / 1000;
}

SoundTrack::SoundTrack(const CTavEngine& engine, const std::vector<PlaybackTick>& ticks)
    : m_engine(engine), m_ticks(ticks), m_perTick(soundFramesPerTick(engine)) {
  m_hasSound = std::any_of(ticks.begin(), ticks.end(), [](const PlaybackTick& tick) {
    return tick.soundSlot >= 0 && tick.soundSlot < memberdata::kSounds;
  });
}

std::int64_t SoundTrack::frames() const {
  return m_hasSound ? std::int64_t(m_ticks.size()) * m_perTick : 0;
}

const std::vector<std::int16_t>& SoundTrack::decoded(int slot) {
  auto found = m_decoded.find(slot);
  if (found != m_decoded.end()) return found->second;
  const CWave& wave = m_engine.cast->wave[slot];
  std::vector<std::int16_t> samples;
  // A negative size counts as empty; a failed decode is cached as empty, so it is not retried.
  if (!platform::decodeWave(wave.Data(), std::size_t(std::max(wave.Size(), 0L)), kSoundRate,
                            samples)) {
    samples.clear();
  }
  return m_decoded.emplace(slot, std::move(samples)).first->second;
}

void SoundTrack::start(const PlaybackTick& tick, std::int64_t at) {
  const int slot = tick.soundSlot;
  if (slot < 0 || slot >= memberdata::kSounds) return;
  // The new sound cuts the old one, even when it cannot be played itself.
  m_playing = &decoded(slot);
  m_playingFrom = at;
  // A non-zero flag makes the sound loop.
  m_loops = m_engine.cast->wave[slot].GetFlag() != 0;
}

void SoundTrack::read(std::int16_t* out, std::int64_t count) {
  const std::int64_t end = frames();
  while (count > 0 && m_position < end) {
    // Starts every tick due by now, in order, so the latest start wins.
    while (m_nextTick < m_ticks.size() && std::int64_t(m_nextTick) * m_perTick <= m_position) {
      start(m_ticks[m_nextTick], std::int64_t(m_nextTick) * m_perTick);
      ++m_nextTick;
    }
    // Up to the next start, where the voice may change.
    const std::int64_t nextStart =
        m_nextTick < m_ticks.size() ? std::int64_t(m_nextTick) * m_perTick : end;
    std::int64_t run = std::min(count, nextStart - m_position);
    const std::int64_t length =
        m_playing ? std::int64_t(m_playing->size()) / kSoundChannels : std::int64_t(0);
    std::int64_t offset = m_position - m_playingFrom;
    // A looping sound wraps: length 1000 at offset 2500 plays from 500.
    if (length > 0 && m_loops) offset %= length;
    if (length > 0 && offset < length) {
      // The run stops at the sound's end; the next pass then wraps a loop to 0 or gives silence.
      run = std::min(run, length - offset);
      std::copy_n(m_playing->data() + offset * kSoundChannels, run * kSoundChannels, out);
    } else {
      std::fill_n(out, run * kSoundChannels, std::int16_t(0));
    }
    out += run * kSoundChannels;
    count -= run;
    m_position += run;
  }
  // What is left past the end is silence, and the position still moves on.
  std::fill_n(out, std::max<std::int64_t>(count, 0) * kSoundChannels, std::int16_t(0));
  m_position += std::max<std::int64_t>(count, 0);
}

}  // namespace video
