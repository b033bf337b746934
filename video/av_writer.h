#pragma once
// MP4 (H.264 with AAC) and WebM (VP9 with Opus) through FFmpeg's libraries:
// pictures in 4:2:0, one a tick of the project's frame period, the mixed
// sound track fed alongside so the streams interleave.

#include <cstdint>
#include <string>
#include <vector>

#include "video/video_format.h"

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct AVStream;
struct SwrContext;

namespace video {

class AvWriter {
public:
  AvWriter() = default;
  ~AvWriter();
  AvWriter(const AvWriter&) = delete;
  AvWriter& operator=(const AvWriter&) = delete;

  // `sound` is interleaved 16-bit stereo at kSoundRate; empty: no sound stream.
  bool open(const std::string& path, VideoFormat format, int width, int height, int periodMs,
            const std::vector<std::int16_t>& sound, std::string& error);
  // One picture in 4:2:0 planes one after the other.
  bool writePicture(const std::uint8_t* planes, std::int64_t tick, std::string& error);
  bool finish(std::string& error);

private:
  bool openVideo(VideoFormat format, int width, int height, int periodMs, std::string& error);
  bool openSound(VideoFormat format, std::string& error);
  bool encode(AVCodecContext* codec, AVStream* stream, AVFrame* frame, std::string& error);
  bool writeSoundUntil(std::int64_t sampleFrames, bool last, std::string& error);

  AVFormatContext* m_format = nullptr;
  AVCodecContext* m_video = nullptr;
  AVStream* m_videoStream = nullptr;
  AVFrame* m_picture = nullptr;
  AVCodecContext* m_audio = nullptr;
  AVStream* m_audioStream = nullptr;
  AVFrame* m_samples = nullptr;
  SwrContext* m_resampler = nullptr;
  AVPacket* m_packet = nullptr;
  const std::vector<std::int16_t>* m_sound = nullptr;
  std::int64_t m_soundSent = 0;  // sample frames
  std::int64_t m_soundPerTick = 0;
  bool m_headerWritten = false;
  int m_width = 0;
  int m_height = 0;
};

}  // namespace video
