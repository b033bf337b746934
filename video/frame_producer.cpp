/*
 * Runs compose() on a thread of its own. It renders each tick's frame into a 32-bit stage bitmap,
 * converts the frame with libswscale to the layout's format and size, and stores it in a ring of
 * kDepth slots. The consumer calls next() to wait for the oldest unreleased slot and release()
 * when it is done with it. The counters m_produced and m_consumed, guarded by m_mutex and
 * signalled through m_changed, keep the composer at most kDepth frames ahead. A stop from the
 * destructor or a failure wakes both sides, and next() then returns null.
 */
#include "video/frame_producer.h"

#include <memory>
#include <new>

#include "engine/render/engine_random.h"
#include "engine/render/stage_composer.h"
#include "engine/render/tavengine.h"

extern "C" {
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

namespace video {

namespace {

struct DeleteBitmap {
  void operator()(Bitmap* picture) const { DeleteObject(picture); }
};

struct DeleteScaler {
  void operator()(SwsContext* context) const { sws_freeContext(context); }
};

}  // namespace

FrameProducer::FrameProducer(CTavEngine& engine, const std::vector<PlaybackTick>& ticks,
                             std::uint32_t seed, FrameLayout layout)
    : m_engine(engine), m_ticks(ticks), m_seed(seed), m_layout(layout) {
  // The thread starts in the body, after every member that run() reads has been initialized.
  m_thread = std::thread([this] { run(); });
}

FrameProducer::~FrameProducer() {
  {
    std::lock_guard lock(m_mutex);
    m_stop = true;
  }
  m_changed.notify_all();
  m_thread.join();
}

const ProducedFrame* FrameProducer::next() {
  std::unique_lock lock(m_mutex);
  m_changed.wait(lock, [this] {
    // Also wakes once every tick has been produced, so a consumer past the last frame gets null
    // instead of waiting forever.
    return m_produced > m_consumed || m_failed || m_stop || m_produced == m_ticks.size();
  });
  // The composer leaves this slot alone until release(), because it only writes slot i while i -
  // m_consumed < kDepth.
  if (m_produced > m_consumed) return &m_slots[m_consumed % kDepth];
  return nullptr;
}

void FrameProducer::release() {
  {
    std::lock_guard lock(m_mutex);
    ++m_consumed;
  }
  m_changed.notify_all();
}

void FrameProducer::run() {
  try {
    compose();
  } catch (const std::bad_alloc&) {
    // On this thread an escaping exception would end the program: the
    // export fails instead.
    fail();
  }
}

void FrameProducer::fail() {
  {
    std::lock_guard lock(m_mutex);
    m_failed = true;
  }
  m_changed.notify_all();
}

void FrameProducer::compose() {
  seedEngineRandom(m_seed);
  const int stageWidth = m_engine.settings->width;
  const int stageHeight = m_engine.settings->height;
  std::unique_ptr<Bitmap, DeleteBitmap> stage(
      CTavEngine::CreateScreenBuf(nullptr, stageWidth, stageHeight, 32));
  // Scaling uses a windowed sinc. At the stage's own size only the layout
  // changes; a point filter lets the converter take its fast paths, and
  // accurate rounding keeps flat colours flat in 4:2:0.
  const bool scaled = stageWidth != m_layout.width || stageHeight != m_layout.height;
  const int filter = scaled ? SWS_LANCZOS : SWS_POINT;
  const int rounding = m_layout.format == AV_PIX_FMT_YUV420P ? SWS_ACCURATE_RND : 0;
  std::unique_ptr<SwsContext, DeleteScaler> scaler(
      sws_getContext(stageWidth, stageHeight, AV_PIX_FMT_BGR0, m_layout.width, m_layout.height,
                     m_layout.format, filter | rounding, nullptr, nullptr, nullptr));
  // Alignment 1 gives the unpadded planes ProducedFrame holds, and the same alignment is used when
  // the planes are laid over slot.pixels below.
  const int size = av_image_get_buffer_size(m_layout.format, m_layout.width, m_layout.height, 1);
  if (!stage || !scaler || size <= 0) {
    fail();
    return;
  }
  // The source is marked full range and the target studio range. Brightness 0 and contrast and
  // saturation of 1 << 16 (1.0 in 16.16 fixed point) leave the picture otherwise unchanged.
  if (m_layout.format == AV_PIX_FMT_YUV420P) {
    // Studio range with the HD matrix, as the stream is tagged.
    sws_setColorspaceDetails(scaler.get(), sws_getCoefficients(SWS_CS_DEFAULT), 1,
                             sws_getCoefficients(SWS_CS_ITU709), 0, 0, 1 << 16, 1 << 16);
  }
  CDC target;
  target.CreateCompatibleDC(nullptr);
  target.SelectObject(stage.get());

  for (std::size_t i = 0; i < m_ticks.size(); ++i) {
    {
      std::unique_lock lock(m_mutex);
      // With kDepth 3, frame 5 waits until three frames have been released. Frame 2, which shared
      // slot 5 % 3 = 2, is then no longer being read.
      m_changed.wait(lock, [&] { return m_stop || i - m_consumed < kDepth; });
      // A stop ends the loop without producing more frames, and next() then returns null.
      if (m_stop) break;
    }
    StageFrame request;
    request.frame = m_ticks[i].frame;
    // Draws through the device context that has the stage bitmap selected, so the stage's bits
    // hold this frame when they are read below.
    composeStageFrame(m_engine, &target, request);

    ProducedFrame& slot = m_slots[i % kDepth];
    slot.pixels.resize(std::size_t(size));
    slot.tick = i;
    std::uint8_t* planes[4];
    int strides[4];
    av_image_fill_arrays(planes, strides, slot.pixels.data(), m_layout.format, m_layout.width,
                         m_layout.height, 1);
    const std::uint8_t* source[1] = {reinterpret_cast<const std::uint8_t*>(stage->bits())};
    const int sourceStride[1] = {stage->stride()};
    sws_scale(scaler.get(), source, sourceStride, 0, stageHeight, planes, strides);
    {
      std::lock_guard lock(m_mutex);
      // Published only after the slot is fully written, so the consumer never sees a
      // half-converted frame.
      ++m_produced;
    }
    m_changed.notify_all();
  }
  // Deselects the stage before target and then stage are destroyed, in reverse order of
  // declaration.
  target.SelectObject(static_cast<HBITMAP>(nullptr));
}

}  // namespace video
