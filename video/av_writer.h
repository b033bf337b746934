#pragma once
// MP4 (H.264 with AAC) and WebM (VP9 with Opus) through FFmpeg's libraries:
// pictures in 4:2:0, one a tick of the project's frame period, the sound
// track mixed and fed alongside a block at a time so the streams interleave.

#include <cstdint>
#include <string>
#include <vector>

#include "video/sound_converter.h"
#include "video/video_format.h"

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct AVStream;

namespace video {

class SoundTrack;

class AvWriter {
public:
  explicit AvWriter(SoundConverterFactory converters = makeResampler);
  ~AvWriter();
  AvWriter(const AvWriter&) = delete;
  AvWriter& operator=(const AvWriter&) = delete;

  // `sound` is read as the pictures go; null or without sound: no sound
  // stream.
  bool open(const std::string& path, VideoFormat format, int width, int height, int periodMs,
            SoundTrack* sound, std::string& error);
  // One picture in 4:2:0 planes one after the other.
  bool writePicture(const std::uint8_t* planes, std::int64_t tick, std::string& error);
  bool finish(std::string& error);

private:
  bool openVideo(VideoFormat format, int width, int height, int periodMs, std::string& error);
  bool openSound(VideoFormat format, std::string& error);
  bool encode(AVCodecContext* codec, AVStream* stream, AVFrame* frame, std::string& error);
  bool writeSoundUntil(std::int64_t sampleFrames, bool last, std::string& error);

  SoundConverterFactory m_converters;
  AVFormatContext* m_format = nullptr;
  AVCodecContext* m_video = nullptr;
  AVStream* m_videoStream = nullptr;
  AVFrame* m_picture = nullptr;
  AVCodecContext* m_audio = nullptr;
  AVStream* m_audioStream = nullptr;
  AVFrame* m_samples = nullptr;
  std::unique_ptr<SoundConverter> m_converter;
  AVPacket* m_packet = nullptr;
  SoundTrack* m_sound = nullptr;
  std::vector<std::int16_t> m_block;  // one encoder frame of the mixed track
  std::int64_t m_soundSent = 0;       // sample frames
  std::int64_t m_soundPerTick = 0;
  bool m_headerWritten = false;
  int m_width = 0;
  int m_height = 0;
};

}  // namespace video
