/*
 * Helpers for the video tests: building a small project with moving members, labelled jumps and an
 * optional sound, drawing the engine's picture of any frame, and reading a written file back.
 * composed and decodeFile both produce Pixels packed as B, G, R, X, so meanDifference and psnr can
 * compare a decoded picture with the frame the engine draws, byte for byte. decodeFile also
 * reports the stream's timestamps, time base and codec names for timing and container checks.
 * TemporaryFolder gives each test a directory of its own to write into and count, and removes it
 * afterwards.
 */
#pragma once
// A small project with moving members, random jumps and a sound, the frames
// the engine composes for it, and a decoder that reads a written video back
// with FFmpeg's libraries.

#include <gtest/gtest.h>

#include <stdlib.h>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/codec/project_settings.h"
#include "engine/render/render_fixture.h"
#include "engine/render/stage_composer.h"
#include "engine/score/labeldata.h"
#include "platform/wave_fixture.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

namespace video_test {

using namespace render_test;

// Stage size of the flat project and the last frame that holds cells.
constexpr int kStageWidth = 96;
constexpr int kStageHeight = 64;
constexpr int kLastFrame = 59;

// Stores a label record at `frame`; jumps beyond labeldata::kJumps are dropped, and `sound` stays
// -1 unless a caller passes a value, as addSound passes 1 after opening wave slot 0.
inline void label(CTavEngine& engine, int frame, std::vector<int> jumps, int sound = -1) {
  labeldata record;
  // Copies at most kNameSize - 1 characters, leaving room for the terminator.
  std::strncpy(record.name, "L", labeldata::kNameSize - 1);
  for (std::size_t i = 0; i < jumps.size() && i < labeldata::kJumps; ++i) record.jump[i] = jumps[i];
  record.sound = sound;
  record.frame = frame;
  engine.score->LabelSet(&record);
}

// Three flat members that move each frame over a dark background; random
// jumps at frames 19 and 39; the last used frame is 59.
inline void buildProject(CTavEngine& engine) {
  ProjectSettings& settings = *engine.settings;
  settings.width = kStageWidth;
  settings.height = kStageHeight;
  settings.backColor = 0x402010;
  settings.length = 1000;
  settings.speed = 1;
  putMember(*engine.cast, 0, makePicture(16, 16, 0xE03020));
  putMember(*engine.cast, 1, makePicture(24, 12, 0x20C040));
  putMember(*engine.cast, 2, makePicture(10, 30, 0xF0E060));
  // Member 1 moves right a pixel a frame, member 2 moves left and bobs through 10 rows, and track
  // 3 gets a cell only at frames 0, 20 and 40.
  for (int frame = 0; frame <= kLastFrame; ++frame) {
    storeCell(*engine.score, 1, cellOf(1, frame, 10 + frame, 20, 16, 16));
    storeCell(*engine.score, 2, cellOf(2, frame, 80 - frame, 40 + (frame % 10), 24, 12));
    if (frame % 20 == 0) storeCell(*engine.score, 3, cellOf(3, frame, 20 + frame, 32, 10, 30));
  }
  // Frame 19 jumps at random to 5, 30 or 45, frame 39 to 0 or 25.
  label(engine, 19, {5, 30, 45});
  label(engine, 39, {0, 25});
}

// A sound in slot 0 started by frame `frame`'s label.
inline void addSound(CTavEngine& engine, int frame) {
  const auto bytes = wavefixture::pcmWave(1, 22050, 16, 22050);
  // An ASSERT in a helper returns only from addSound on failure; the calling test keeps running.
  ASSERT_EQ(
      engine.cast->wave[0].Open(reinterpret_cast<const char*>(bytes.data()), long(bytes.size())),
      1);
  label(engine, frame, {}, 1);
}

// 32-bit stage pictures as the engine composes them, B, G, R, X bytes.
struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> bgrx;
};

inline Pixels composed(CTavEngine& engine, int frame) {
  // The canvas takes the project's stage size, so composed pictures never follow an export's
  // scaled size.
  Canvas canvas(engine.settings->width, engine.settings->height);
  StageFrame request;
  request.frame = frame;
  composeStageFrame(engine, &canvas.dc, request);
  Pixels out{canvas.picture->width(), canvas.picture->height(), {}};
  // Rows are copied one by one, width * 4 bytes each, so out.bgrx is tightly packed whatever
  // stride the canvas rows have.
  for (int y = 0; y < out.height; ++y) {
    const auto* row = canvas.picture->row(y);
    out.bgrx.insert(out.bgrx.end(), row, row + out.width * 4);
  }
  return out;
}

// The mean of |a - b| over the colour channels.
inline double meanDifference(const Pixels& a, const Pixels& b) {
  // Pictures of different sizes get 255, the largest possible mean, so any tolerance check fails.
  if (a.width != b.width || a.height != b.height) return 255;
  double sum = 0;
  for (std::size_t i = 0; i < a.bgrx.size(); ++i) {
    // Skips the X byte of each pixel.
    if (i % 4 == 3) continue;
    sum += std::abs(int(a.bgrx[i]) - int(b.bgrx[i]));
  }
  // Divides by pixel count times three colour channels.
  return sum / double(a.bgrx.size() / 4 * 3);
}

// Peak signal to noise over the colour channels, in dB; 99 for equal pictures.
inline double psnr(const Pixels& a, const Pixels& b) {
  // Different sizes give 0 dB, below any floor the tests set.
  if (a.width != b.width || a.height != b.height) return 0;
  double sum = 0;
  for (std::size_t i = 0; i < a.bgrx.size(); ++i) {
    if (i % 4 == 3) continue;
    const double d = double(a.bgrx[i]) - double(b.bgrx[i]);
    sum += d * d;
  }
  const double mse = sum / double(a.bgrx.size() / 4 * 3);
  // An MSE of 6.5 gives 10 log10(65025 / 6.5) ≈ 40.0 dB; equal pictures return 99 rather than
  // divide by zero.
  return mse == 0 ? 99.0 : 10.0 * std::log10(255.0 * 255.0 / mse);
}

struct Decoded {
  std::vector<Pixels> frames;
  std::vector<std::int64_t> pts;  // in the stream's time base
  AVRational timeBase{0, 1};
  bool hasSound = false;
  std::string videoCodec;
  std::string soundCodec;
};

// Every picture of the file's first picture stream as B, G, R, X.
inline Decoded decodeFile(const std::string& path) {
  Decoded out;
  AVFormatContext* format = nullptr;
  // A file that cannot be opened returns an empty Decoded: no pictures, no codec names, hasSound
  // false.
  if (avformat_open_input(&format, path.c_str(), nullptr, nullptr) < 0) return out;
  avformat_find_stream_info(format, nullptr);
  // Only this best video stream is decoded; audio streams are only noted, and with several the
  // last one's codec name is kept.
  const int index = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
  for (unsigned i = 0; i < format->nb_streams; ++i) {
    if (format->streams[i]->codecpar->codec_type == AVMEDIA_TYPE_AUDIO) {
      out.hasSound = true;
      out.soundCodec = avcodec_get_name(format->streams[i]->codecpar->codec_id);
    }
  }
  if (index < 0) {
    avformat_close_input(&format);
    return out;
  }
  AVStream* stream = format->streams[index];
  out.timeBase = stream->time_base;
  out.videoCodec = avcodec_get_name(stream->codecpar->codec_id);
  const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
  AVCodecContext* decoder = avcodec_alloc_context3(codec);
  avcodec_parameters_to_context(decoder, stream->codecpar);
  avcodec_open2(decoder, codec, nullptr);
  AVPacket* packet = av_packet_alloc();
  AVFrame* frame = av_frame_alloc();
  // Takes every picture the decoder has ready; run after each packet and once more after the
  // flush.
  auto drain = [&] {
    while (avcodec_receive_frame(decoder, frame) >= 0) {
      Pixels pixels{frame->width, frame->height,
                    std::vector<std::uint8_t>(std::size_t(frame->width) * frame->height * 4)};
      // A same-size conversion to BGR0 with point sampling, so only the colour conversion changes
      // values.
      SwsContext* convert = sws_getContext(
          frame->width, frame->height, AVPixelFormat(frame->format), frame->width, frame->height,
          AV_PIX_FMT_BGR0, SWS_POINT | SWS_ACCURATE_RND | SWS_FULL_CHR_H_INP, nullptr, nullptr,
          nullptr);
      // YUV 4:2:0 pictures are read with BT.709 coefficients and limited range (srcRange 0) into
      // full-range RGB (dstRange 1), brightness 0, contrast and saturation at the 16.16 unit 1 <<
      // 16.
      if (AVPixelFormat(frame->format) == AV_PIX_FMT_YUV420P) {
        sws_setColorspaceDetails(convert, sws_getCoefficients(SWS_CS_ITU709), 0,
                                 sws_getCoefficients(SWS_CS_DEFAULT), 1, 0, 1 << 16, 1 << 16);
      }
      std::uint8_t* planes[1] = {pixels.bgrx.data()};
      const int strides[1] = {frame->width * 4};
      sws_scale(convert, frame->data, frame->linesize, 0, frame->height, planes, strides);
      sws_freeContext(convert);
      out.frames.push_back(std::move(pixels));
      out.pts.push_back(frame->best_effort_timestamp);
    }
  };
  while (av_read_frame(format, packet) >= 0) {
    if (packet->stream_index == index) {
      avcodec_send_packet(decoder, packet);
      drain();
    }
    av_packet_unref(packet);
  }
  // An empty packet flushes the decoder so that pictures it still holds come out in the last
  // drain.
  avcodec_send_packet(decoder, nullptr);
  drain();
  av_frame_free(&frame);
  av_packet_free(&packet);
  avcodec_free_context(&decoder);
  avformat_close_input(&format);
  return out;
}

// A folder of its own for each test, removed afterwards.
class TemporaryFolder {
public:
  // mkdtemp fills the six Xs in a writable, terminated copy of the pattern; on failure m_path
  // stays empty.
  TemporaryFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tavrin-video-XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (::mkdtemp(buffer.data()) != nullptr) m_path = buffer.data();
  }
  ~TemporaryFolder() {
    std::error_code ignored;
    // Owner permissions are restored first so a folder whose permissions were narrowed can still
    // be removed; errors are ignored because a throw from a destructor would terminate.
    std::filesystem::permissions(m_path, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(m_path, ignored);
  }
  // Path of `name` inside the folder; the file need not exist.
  std::string file(const std::string& name) const { return (m_path / name).string(); }
  const std::filesystem::path& path() const { return m_path; }
  std::size_t entries() const {
    std::size_t n = 0;
    // Counts only the folder's direct entries, not those of subfolders.
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(m_path)) ++n;
    return n;
  }

private:
  std::filesystem::path m_path;
};

}  // namespace video_test
