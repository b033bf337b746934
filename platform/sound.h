#pragma once
// One sound voice: an in-memory RIFF WAVE image plays asynchronously,
// optionally looping; a new sound cuts the previous one.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace platform {

struct SoundRequest {
  const void* data = nullptr;  // null: stop
  std::size_t size = 0;
  bool loop = false;
};

class SoundPlayer {
public:
  // Never destroyed: sound slots that outlive main() may still stop their
  // sound while the program ends.
  static SoundPlayer& instance();
  SoundPlayer(const SoundPlayer&) = delete;
  SoundPlayer& operator=(const SoundPlayer&) = delete;

  // false (and silence) when the image cannot be decoded or there is no
  // audio device. The caller keeps the bytes alive until stop() or the next
  // play(); the player may keep a decoded copy.
  bool play(const void* wave, std::size_t size, bool loop);
  void stop();
  // Stops only when the sound playing was started from this image, so its
  // owner can free the bytes knowing nothing refers to them.
  void stopIfPlaying(const void* wave);
  bool isPlaying() const;

  // Sees every play and stop request, for tests and diagnostics.
  void setObserver(std::function<void(const SoundRequest&)> observer);

private:
  SoundPlayer();
  struct Impl;
  Impl* m_impl;
};

// Decodes a RIFF WAVE image to interleaved 16-bit stereo at `rate`, for
// writers that mix sounds themselves; false when the image cannot be read.
bool decodeWave(const void* wave, std::size_t size, int rate, std::vector<std::int16_t>& stereo);

}  // namespace platform
