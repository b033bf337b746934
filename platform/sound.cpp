/*
 * Plays one sound at a time through an SDL audio device and decodes WAVE images for callers that
 * mix their own. play() takes the requests mutex, tells the observer, silences the old sound,
 * opens the device on first use, then decodes the whole image into the device format with
 * decodeInto before taking the state mutex to swap in the new samples. SDL's audio thread runs
 * fill(), which takes only the state mutex and copies from pcm at position. Calls that need both
 * mutexes take requests before state. decodeWave reuses decodeInto with a fixed 16-bit stereo
 * target.
 */
#include "platform/sound.h"

#include <SDL2/SDL_audio.h>
#include <SDL2/SDL_rwops.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <mutex>
#include <vector>

namespace platform {

namespace {

// Every sound is converted to this format once, when it starts, so the
// callback only copies bytes.
constexpr int kRate = 44100;
constexpr SDL_AudioFormat kFormat = AUDIO_S16SYS;
constexpr Uint8 kChannels = 2;
// At 44100 Hz a 1024-frame buffer asks fill() for about 23 ms of sound per call.
constexpr Uint16 kBufferFrames = 1024;

// The decoded samples of a WAVE image in the given format; false when SDL
// cannot read the image.
bool decodeInto(const void* wave, std::size_t size, SDL_AudioFormat format, int channels, int rate,
                std::vector<Uint8>& pcm) {
  // SDL_RWFromConstMem takes an int size, so images over INT_MAX bytes are refused here rather
  // than truncated.
  if (wave == nullptr || size == 0 || size > std::size_t(INT_MAX)) return false;
  SDL_RWops* source = SDL_RWFromConstMem(wave, int(size));
  if (source == nullptr) return false;
  SDL_AudioSpec wavFormat;
  Uint8* samples = nullptr;
  Uint32 length = 0;
  // A freesrc of 1 hands the RWops to SDL_LoadWAV_RW, so nothing here closes source.
  if (SDL_LoadWAV_RW(source, 1, &wavFormat, &samples, &length) == nullptr) return false;

  bool ok = false;
  SDL_AudioStream* stream = SDL_NewAudioStream(wavFormat.format, wavFormat.channels, wavFormat.freq,
                                               format, Uint8(channels), rate);
  // The flush pushes out samples the converter still holds, so the available count covers the
  // whole sound.
  if (stream != nullptr && SDL_AudioStreamPut(stream, samples, int(length)) == 0 &&
      SDL_AudioStreamFlush(stream) == 0) {
    int available = SDL_AudioStreamAvailable(stream);
    pcm.resize(std::size_t(std::max(available, 0)));
    // An image with no samples counts as decoded; play() then returns true without starting
    // playback.
    ok = pcm.empty() || SDL_AudioStreamGet(stream, pcm.data(), available) == available;
  }
  SDL_FreeAudioStream(stream);
  SDL_FreeWAV(samples);
  return ok;
}

}  // namespace

struct SoundPlayer::Impl {
  // Held for a whole public call, so a play, a stop and an observer change never interleave.
  std::mutex requests;  // one request at a time
  std::function<void(const SoundRequest&)> observer;
  // Remembers that opening was tried, so a failed open is not retried and later plays fail at
  // once.
  bool deviceTried = false;
  SDL_AudioDeviceID device = 0;
  SDL_AudioSpec deviceFormat{};

  // Shared with the audio thread.
  mutable std::mutex state;
  std::vector<Uint8> pcm;
  std::size_t position = 0;
  bool loop = false;
  bool playing = false;
  // Compared by address in stopIfPlaying() and never read through.
  const void* source = nullptr;

  static void SDLCALL fill(void* user, Uint8* stream, int length) {
    static_cast<Impl*>(user)->fill(stream, std::size_t(length));
  }

  // For example, with 1000 bytes left and 4096 asked: without looping, 1000 are copied, playing
  // drops to false and 3096 bytes of silence follow; with looping, position wraps to 0 and 3096
  // more are copied. play() sets playing only for a non-empty pcm, so each pass copies at least
  // one byte.
  void fill(Uint8* stream, std::size_t length) {
    std::lock_guard lock(state);
    std::size_t done = 0;
    while (done < length && playing) {
      std::size_t n = std::min(length - done, pcm.size() - position);
      std::memcpy(stream + done, pcm.data() + position, n);
      done += n;
      position += n;
      if (position == pcm.size()) {
        if (loop) {
          position = 0;
        } else {
          playing = false;
        }
      }
    }
    // The silence byte comes from the obtained format, so the unused tail is quiet in whatever
    // format SDL reports.
    std::memset(stream + done, deviceFormat.silence, length - done);
  }

  void notify(const SoundRequest& request) {
    if (observer) observer(request);
  }

  // pcm is kept; once this lock is released fill() stops reading it.
  void silence() {
    std::lock_guard lock(state);
    playing = false;
    source = nullptr;
  }

  // Opens the output once, on the first sound; false when there is none.
  bool openDevice() {
    if (deviceTried) return device != 0;
    deviceTried = true;
    // The host program may have started SDL audio already; starting it again
    // would close its devices.
    if (SDL_GetCurrentAudioDriver() == nullptr) {
      if (SDL_AudioInit(nullptr) != 0) return false;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = kRate;
    wanted.format = kFormat;
    wanted.channels = kChannels;
    wanted.samples = kBufferFrames;
    wanted.callback = &Impl::fill;
    wanted.userdata = this;
    // With no allowed changes SDL converts internally, so the obtained format matches the wanted
    // one.
    device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &deviceFormat, 0);
    if (device == 0) return false;
    // Unpausing starts the callbacks, which write silence until play() sets playing.
    SDL_PauseAudioDevice(device, 0);
    return true;
  }
};

SoundPlayer& SoundPlayer::instance() {
  static SoundPlayer* player = new SoundPlayer;
  return *player;
}

SoundPlayer::SoundPlayer() : m_impl(new Impl) {}

bool SoundPlayer::play(const void* wave, std::size_t size, bool loop) {
  std::lock_guard lock(m_impl->requests);
  m_impl->notify({wave, size, loop});
  // A new sound cuts the old one even when it cannot be played itself.
  m_impl->silence();
  if (!m_impl->openDevice()) return false;
  std::vector<Uint8> pcm;
  const SDL_AudioSpec& device = m_impl->deviceFormat;
  // Decoding happens before the state lock is taken, so the audio thread is not held up during
  // conversion.
  if (!decodeInto(wave, size, device.format, device.channels, device.freq, pcm)) return false;

  std::lock_guard playing(m_impl->state);
  m_impl->pcm = std::move(pcm);
  m_impl->position = 0;
  m_impl->loop = loop;
  m_impl->playing = !m_impl->pcm.empty();
  m_impl->source = wave;
  return true;
}

void SoundPlayer::stop() {
  std::lock_guard lock(m_impl->requests);
  m_impl->notify({});
  m_impl->silence();
}

void SoundPlayer::stopIfPlaying(const void* wave) {
  std::lock_guard lock(m_impl->requests);
  {
    std::lock_guard playing(m_impl->state);
    // The check and the early return happen under state, which is released before the observer
    // runs.
    if (!m_impl->playing || wave == nullptr || m_impl->source != wave) return;
  }
  m_impl->notify({});
  m_impl->silence();
}

bool SoundPlayer::isPlaying() const {
  std::lock_guard lock(m_impl->state);
  return m_impl->playing;
}

void SoundPlayer::setObserver(std::function<void(const SoundRequest&)> observer) {
  std::lock_guard lock(m_impl->requests);
  m_impl->observer = std::move(observer);
}

bool decodeWave(const void* wave, std::size_t size, int rate, std::vector<std::int16_t>& stereo) {
  std::vector<Uint8> pcm;
  if (rate <= 0 || !decodeInto(wave, size, AUDIO_S16SYS, 2, rate, pcm)) return false;
  // An odd trailing byte is dropped by the division.
  stereo.resize(pcm.size() / sizeof(std::int16_t));
  if (!stereo.empty()) std::memcpy(stereo.data(), pcm.data(), stereo.size() * sizeof(std::int16_t));
  return true;
}

}  // namespace platform
