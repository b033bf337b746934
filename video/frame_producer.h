#pragma once
// Composes the frames of a playback on a thread of its own, a few frames
// ahead of the encoder, and converts each to the encoder's pixel layout and
// size, so composing and encoding share the cores.

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "video/playback_plan.h"

extern "C" {
#include <libavutil/pixfmt.h>
}

class CTavEngine;

namespace video {

struct FrameLayout {
  AVPixelFormat format = AV_PIX_FMT_RGBA;
  int width = 0;
  int height = 0;
};

struct ProducedFrame {
  std::vector<std::uint8_t> pixels;  // planes one after the other, rows unpadded
  std::size_t tick = 0;
};

class FrameProducer {
public:
  // `seed` also seeds the engine's generator on the composing thread, so
  // effects that sparkle come out the same for the same seed.
  FrameProducer(CTavEngine& engine, const std::vector<PlaybackTick>& ticks, std::uint32_t seed,
                FrameLayout layout);
  ~FrameProducer();  // stops composing and waits for the thread
  FrameProducer(const FrameProducer&) = delete;
  FrameProducer& operator=(const FrameProducer&) = delete;

  // The next frame in order, or null after the last one or when composing
  // failed. Valid until release().
  const ProducedFrame* next();
  void release();
  bool failed() const { return m_failed; }

private:
  void run();
  void compose();
  void fail();

  CTavEngine& m_engine;
  const std::vector<PlaybackTick>& m_ticks;
  std::uint32_t m_seed;
  FrameLayout m_layout;

  static constexpr std::size_t kDepth = 3;
  ProducedFrame m_slots[kDepth];
  std::size_t m_produced = 0;  // frames filled so far
  std::size_t m_consumed = 0;  // frames released so far
  bool m_stop = false;
  bool m_failed = false;
  std::mutex m_mutex;
  std::condition_variable m_changed;
  std::thread m_thread;
};

}  // namespace video
