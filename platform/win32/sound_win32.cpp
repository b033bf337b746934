/*
 * Plays RIFF WAVE images from memory through the system's single `PlaySound` channel and tracks
 * what is playing. `play` works out the image's length from its chunks before handing it over
 * asynchronously. It records the image pointer, the loop flag and an estimated end time, and
 * `isPlaying` answers from those. Every request first passes to an optional observer, and all
 * entry points hold one mutex.
 */
#include <windows.h>

#include <mmsystem.h>

#include <chrono>
#include <cstring>
#include <mutex>

#include "platform/sound.h"

// The one voice is the system's wave output, as the design had it: a new
// sound cuts the old one, and the system reads the image in place.
namespace platform {

namespace {

using Clock = std::chrono::steady_clock;

// Little-endian 32-bit read; the last byte is widened first so the shift into the top bits stays
// unsigned.
std::uint32_t readU32(const BYTE* p) {
  return p[0] | p[1] << 8 | p[2] << 16 | std::uint32_t(p[3]) << 24;
}

// The playing time of a RIFF WAVE image from its "fmt " and "data" chunks;
// zero when the image is not one.
Clock::duration waveDuration(const void* wave, std::size_t size) {
  const auto* bytes = static_cast<const BYTE*>(wave);
  if (!wave || size < 12 || std::memcmp(bytes, "RIFF", 4) != 0 ||
      std::memcmp(bytes + 8, "WAVE", 4) != 0)
    return {};
  std::uint32_t bytesPerSecond = 0;
  std::uint64_t dataSize = 0;
  // Walks the chunks in order; each has an 8-byte header of id and length, and its body is padded
  // to an even length. The walk stops when fewer than 8 bytes remain or the next chunk would pass
  // the end.
  for (std::size_t at = 12; size - at >= 8;) {
    const std::uint32_t length = readU32(bytes + at + 4);
    const std::size_t body = at + 8;
    if (std::memcmp(bytes + at, "fmt ", 4) == 0 && length >= 16 && size - body >= 12)
      bytesPerSecond = readU32(bytes + body + 8);
    if (std::memcmp(bytes + at, "data", 4) == 0)
      dataSize = std::min<std::uint64_t>(length, size - body);
    const std::uint64_t next = std::uint64_t(body) + length + (length & 1);
    if (next > size) break;
    at = std::size_t(next);
  }
  if (bytesPerSecond == 0) return {};
  // For example, 88200 data bytes at 44100 bytes per second gives 2 seconds.
  return std::chrono::duration_cast<Clock::duration>(
      std::chrono::duration<double>(double(dataSize) / bytesPerSecond));
}

}  // namespace

// `source` is the image last handed to the system, or null. `ends` is when a non-looping sound is
// expected to finish.
struct SoundPlayer::Impl {
  std::mutex requests;
  std::function<void(const SoundRequest&)> observer;
  const void* source = nullptr;
  bool loop = false;
  Clock::time_point ends;

  void notify(const SoundRequest& request) {
    if (observer) observer(request);
  }
  // A null sound stops whatever the process is playing.
  void silence() {
    PlaySoundW(nullptr, nullptr, 0);
    source = nullptr;
  }
};

SoundPlayer& SoundPlayer::instance() {
  // Created on the first call and kept in a static pointer.
  static SoundPlayer* player = new SoundPlayer;
  return *player;
}

SoundPlayer::SoundPlayer() : m_impl(new Impl) {}

// The observer sees every request, and the old sound is cut before the new image is checked. A
// rejected image therefore still leaves silence, and `false` is returned without reaching the
// system.
bool SoundPlayer::play(const void* wave, std::size_t size, bool loop) {
  std::lock_guard lock(m_impl->requests);
  m_impl->notify({wave, size, loop});
  m_impl->silence();
  const Clock::duration length = waveDuration(wave, size);
  if (length == Clock::duration::zero()) return false;
  DWORD flags = SND_MEMORY | SND_ASYNC | SND_NODEFAULT;
  if (loop) flags |= SND_LOOP;
  if (!PlaySoundW(static_cast<LPCWSTR>(wave), nullptr, flags)) return false;
  m_impl->source = wave;
  m_impl->loop = loop;
  m_impl->ends = Clock::now() + length;
  return true;
}

void SoundPlayer::stop() {
  std::lock_guard lock(m_impl->requests);
  m_impl->notify({});
  m_impl->silence();
}

// Only stops when the given image is the one recorded. That record stays after a non-looping sound
// runs out, so this still calls the observer and the silence then.
void SoundPlayer::stopIfPlaying(const void* wave) {
  std::lock_guard lock(m_impl->requests);
  if (wave == nullptr || m_impl->source != wave) return;
  m_impl->notify({});
  m_impl->silence();
}

bool SoundPlayer::isPlaying() const {
  std::lock_guard lock(m_impl->requests);
  // A looping sound counts as playing until stopped; otherwise it counts until the estimated end
  // time.
  return m_impl->source && (m_impl->loop || Clock::now() < m_impl->ends);
}

void SoundPlayer::setObserver(std::function<void(const SoundRequest&)> observer) {
  std::lock_guard lock(m_impl->requests);
  m_impl->observer = std::move(observer);
}

}  // namespace platform
