#include "video/sound_converter.h"

#include "video/sound_track.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/channel_layout.h>
#include <libswresample/swresample.h>
}

namespace video {

namespace {

class Resampler final : public SoundConverter {
public:
  explicit Resampler(SwrContext* context) : m_context(context) {}
  ~Resampler() override { swr_free(&m_context); }
  Resampler(const Resampler&) = delete;
  Resampler& operator=(const Resampler&) = delete;

  bool convert(const std::int16_t* samples, int count, AVFrame& frame) override {
    const auto* input = reinterpret_cast<const std::uint8_t*>(samples);
    // Same rate in and out: every sample comes out at once or the call failed.
    return swr_convert(m_context, frame.data, count, &input, count) == count;
  }

private:
  SwrContext* m_context;
};

}  // namespace

std::unique_ptr<SoundConverter> makeResampler(const AVCodecContext& encoder) {
  AVChannelLayout stereo;
  av_channel_layout_default(&stereo, kSoundChannels);
  // The library takes the layouts as changeable: the encoder's goes in a copy.
  AVChannelLayout target{};
  if (av_channel_layout_copy(&target, &encoder.ch_layout) < 0) return nullptr;
  SwrContext* context = nullptr;
  const bool ready = swr_alloc_set_opts2(&context, &target, encoder.sample_fmt, kSoundRate, &stereo,
                                         AV_SAMPLE_FMT_S16, kSoundRate, 0, nullptr) >= 0 &&
                     swr_init(context) >= 0;
  av_channel_layout_uninit(&target);
  if (!ready) {
    swr_free(&context);
    return nullptr;
  }
  return std::make_unique<Resampler>(context);
}

}  // namespace video
