#pragma once
// Turns the mixed track's interleaved 16-bit stereo into the sample layout
// the sound encoder takes (planar float for AAC, 16-bit for Opus).

#include <cstdint>
#include <functional>
#include <memory>

struct AVCodecContext;
struct AVFrame;

namespace video {

class SoundConverter {
public:
  virtual ~SoundConverter() = default;
  // count sample frames into the frame's planes, which hold at least as
  // many; false when the conversion fails.
  virtual bool convert(const std::int16_t* samples, int count, AVFrame& frame) = 0;
};

using SoundConverterFactory =
    std::function<std::unique_ptr<SoundConverter>(const AVCodecContext& encoder)>;

// FFmpeg's resampler set up for the encoder; null when it cannot be.
std::unique_ptr<SoundConverter> makeResampler(const AVCodecContext& encoder);

}  // namespace video
