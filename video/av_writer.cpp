/*
 * Writes MP4 or WebM through libavformat and libavcodec. open sets up the container, the video
 * encoder and, when there is sound, an audio encoder, then opens the file and writes its header.
 * After each picture, writePicture feeds sound up to the end of that picture's tick, so packets of
 * both streams reach the file in time order. finish sends the rest of the sound, flushes both
 * encoders and writes the trailer. A single packet is reused for every write, and the destructor
 * frees whatever open managed to allocate.
 */
#include "video/av_writer.h"

#include <algorithm>

#include "video/sound_track.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/imgutils.h>
#include <libavutil/log.h>
#include <libavutil/opt.h>
}

namespace video {

namespace {

// The buffer is zeroed so the text ends even if av_strerror writes nothing.
std::string describe(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return text;
}

// Opens the encoder and adds its stream to the file; null (and the error
// said) when either fails.
AVStream* startStream(AVFormatContext* file, AVCodecContext* encoder, const AVCodec* codec,
                      const char* name, const char* what, std::string& error) {
  // Containers such as MP4 want codec headers once in the file header rather than in the stream,
  // and the flag must be set before the encoder opens.
  if (file->oformat->flags & AVFMT_GLOBALHEADER) encoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  const int result = avcodec_open2(encoder, codec, nullptr);
  if (result < 0) {
    error = std::string("cannot start the ") + name + " encoder: " + describe(result);
    return nullptr;
  }
  AVStream* stream = avformat_new_stream(file, nullptr);
  if (!stream || avcodec_parameters_from_context(stream->codecpar, encoder) < 0) {
    error = std::string("cannot add the ") + what + " stream";
    return nullptr;
  }
  // The muxer may still change the stream's time base when the header is written, which is why
  // encode rescales every packet.
  stream->time_base = encoder->time_base;
  return stream;
}

// The encoders' own chatter is not for users, errors are: this context's
// messages count as less important by the difference, whatever level the
// process logs at.
constexpr int kQuieter = AV_LOG_INFO - AV_LOG_ERROR;

const char* const kNoMemory = "out of memory for the video";

}  // namespace

// The factory is called in openSound to make a converter for the opened audio encoder.
AvWriter::AvWriter(SoundConverterFactory converters) : m_converters(std::move(converters)) {}

// open may have stopped at any step, so each pointer may still be null; the I/O context is closed
// first because freeing the format context does not close it.
AvWriter::~AvWriter() {
  if (m_format) {
    if (m_format->pb) avio_closep(&m_format->pb);
    avformat_free_context(m_format);
  }
  avcodec_free_context(&m_video);
  avcodec_free_context(&m_audio);
  av_frame_free(&m_picture);
  av_frame_free(&m_samples);
  av_packet_free(&m_packet);
}

bool AvWriter::open(const std::string& path, VideoFormat format, int width, int height,
                    int periodMs, SoundTrack* sound, std::string& error) {
  m_width = width;
  m_height = height;
  // Anything other than Mp4 is written as WebM; GIF does not come through this writer.
  const char* container = format == VideoFormat::Mp4 ? "mp4" : "webm";
  if (avformat_alloc_output_context2(&m_format, nullptr, container, path.c_str()) < 0 ||
      !m_format) {
    error = std::string("the ") + container + " writer is missing from this system's FFmpeg";
    return false;
  }
  m_packet = av_packet_alloc();
  if (!m_packet) {
    error = kNoMemory;
    return false;
  }
  if (!openVideo(format, width, height, periodMs, error)) return false;
  // Whole sample frames per tick, rounded down: kSoundRate * periodMs / 1000.
  m_soundPerTick = std::int64_t(kSoundRate) * periodMs / 1000;
  // m_sound stays null without sound, which finish relies on.
  if (sound && sound->hasSound()) {
    m_sound = sound;
    if (!openSound(format, error)) return false;
  }
  // The file is opened only after every stream has been added, because the header describes them
  // all.
  int result = avio_open(&m_format->pb, path.c_str(), AVIO_FLAG_WRITE);
  if (result < 0) {
    error = path + ": " + describe(result);
    return false;
  }
  AVDictionary* options = nullptr;
  // The index goes first so a browser can start playing before the end arrives.
  if (format == VideoFormat::Mp4) av_dict_set(&options, "movflags", "+faststart", 0);
  result = avformat_write_header(m_format, &options);
  av_dict_free(&options);
  if (result < 0) {
    error = "cannot start the file: " + describe(result);
    return false;
  }
  m_headerWritten = true;
  return true;
}

bool AvWriter::openVideo(VideoFormat format, int width, int height, int periodMs,
                         std::string& error) {
  const char* name = format == VideoFormat::Mp4 ? "libx264" : "libvpx-vp9";
  const AVCodec* codec = avcodec_find_encoder_by_name(name);
  if (!codec) {
    error = std::string("the ") + name + " encoder is missing from this system's FFmpeg";
    return false;
  }
  m_video = avcodec_alloc_context3(codec);
  if (!m_video) {
    error = kNoMemory;
    return false;
  }
  m_video->log_level_offset = kQuieter;
  m_video->width = width;
  m_video->height = height;
  m_video->pix_fmt = AV_PIX_FMT_YUV420P;
  // One time-base unit is one tick, so a picture's pts is its tick number: a 40 ms period gives a
  // time base of 40/1000 s and 25 pictures a second.
  m_video->time_base = AVRational{periodMs, 1000};
  m_video->framerate = AVRational{1000, periodMs};
  // A key picture about every ten seconds.
  m_video->gop_size = std::max(1, 10000 / periodMs);
  // Tagged as limited-range BT.709 with the sRGB transfer curve.
  m_video->color_range = AVCOL_RANGE_MPEG;
  m_video->colorspace = AVCOL_SPC_BT709;
  m_video->color_primaries = AVCOL_PRI_BT709;
  m_video->color_trc = AVCOL_TRC_IEC61966_2_1;
  // 0 lets libavcodec choose the number of threads.
  m_video->thread_count = 0;
  if (format == VideoFormat::Mp4) {
    // Visually lossless for flat animation; "veryfast" keeps export quick.
    av_opt_set(m_video->priv_data, "preset", "veryfast", 0);
    av_opt_set(m_video->priv_data, "crf", "18", 0);
    av_opt_set(m_video->priv_data, "profile", "high", 0);
  } else {
    // Constant quality: no bit-rate target, a quality near CRF 18 of H.264.
    m_video->bit_rate = 0;
    av_opt_set(m_video->priv_data, "crf", "24", 0);
    av_opt_set(m_video->priv_data, "deadline", "good", 0);
    av_opt_set(m_video->priv_data, "cpu-used", "5", 0);
    av_opt_set(m_video->priv_data, "row-mt", "1", 0);
  }
  m_videoStream = startStream(m_format, m_video, codec, name, "picture", error);
  if (!m_videoStream) return false;
  m_videoStream->avg_frame_rate = m_video->framerate;
  m_picture = av_frame_alloc();
  if (!m_picture) {
    error = kNoMemory;
    return false;
  }
  // The frame gets no buffer of its own; writePicture points its planes at the caller's memory for
  // each picture.
  m_picture->format = AV_PIX_FMT_YUV420P;
  m_picture->width = width;
  m_picture->height = height;
  return true;
}

bool AvWriter::openSound(VideoFormat format, std::string& error) {
  const char* name = format == VideoFormat::Mp4 ? "aac" : "libopus";
  const AVCodec* codec = avcodec_find_encoder_by_name(name);
  if (!codec) {
    error = std::string("the ") + name + " encoder is missing from this system's FFmpeg";
    return false;
  }
  m_audio = avcodec_alloc_context3(codec);
  if (!m_audio) {
    error = kNoMemory;
    return false;
  }
  m_audio->log_level_offset = kQuieter;
  m_audio->sample_rate = kSoundRate;
  av_channel_layout_default(&m_audio->ch_layout, kSoundChannels);
  // The first format the encoder offers: planar float for AAC, 16-bit for Opus.
  m_audio->sample_fmt = codec->sample_fmts ? codec->sample_fmts[0] : AV_SAMPLE_FMT_FLTP;
  m_audio->bit_rate = format == VideoFormat::Mp4 ? 192000 : 128000;
  m_audio->time_base = AVRational{1, kSoundRate};
  m_audioStream = startStream(m_format, m_audio, codec, name, "sound", error);
  if (!m_audioStream) return false;
  // The converter is made from the opened context, so it knows the encoder's sample format and
  // layout.
  m_converter = m_converters(*m_audio);
  if (!m_converter) {
    error = "cannot convert the sound for the encoder";
    return false;
  }
  m_samples = av_frame_alloc();
  if (!m_samples) {
    error = kNoMemory;
    return false;
  }
  m_samples->format = m_audio->sample_fmt;
  m_samples->sample_rate = kSoundRate;
  av_channel_layout_copy(&m_samples->ch_layout, &m_audio->ch_layout);
  // A frame size of 0 means the encoder accepts any count; 1024 is used then.
  m_samples->nb_samples = m_audio->frame_size > 0 ? m_audio->frame_size : 1024;
  if (av_frame_get_buffer(m_samples, 0) < 0) {
    error = "out of memory for the sound";
    return false;
  }
  // m_block holds one encoder frame of interleaved 16-bit samples for all channels.
  m_block.resize(std::size_t(m_samples->nb_samples) * kSoundChannels);
  return true;
}

// Sends one frame, or null to flush, then drains every packet it produced; EAGAIN means the
// encoder wants more input and EOF follows a flush, while any other negative result is a failure.
bool AvWriter::encode(AVCodecContext* codec, AVStream* stream, AVFrame* frame, std::string& error) {
  int result = avcodec_send_frame(codec, frame);
  if (result < 0) {
    error = "the encoder refused a frame: " + describe(result);
    return false;
  }
  while ((result = avcodec_receive_packet(codec, m_packet)) >= 0) {
    av_packet_rescale_ts(m_packet, codec->time_base, stream->time_base);
    m_packet->stream_index = stream->index;
    result = av_interleaved_write_frame(m_format, m_packet);
    if (result < 0) {
      error = "cannot write: " + describe(result);
      return false;
    }
  }
  if (result != AVERROR(EAGAIN) && result != AVERROR_EOF) {
    error = "the encoder failed: " + describe(result);
    return false;
  }
  return true;
}

bool AvWriter::writeSoundUntil(std::int64_t sampleFrames, bool last, std::string& error) {
  // Without an audio encoder there is nothing to feed.
  if (!m_audio) return true;
  const std::int64_t available = m_sound->frames();
  const int frameSize = m_samples->nb_samples;
  // Only whole frames are sent until last is set: with a frame size of 1024, 3000 frames available
  // and 2048 already sent, 2048 + 1024 exceeds 3000, so the call waits; finish then sends the
  // remaining 952 padded with 72 frames of silence.
  while (m_soundSent < sampleFrames && m_soundSent < available &&
         (m_soundSent + frameSize <= available || last)) {
    // The encoder may still hold a reference to the buffer from the previous frame.
    if (av_frame_make_writable(m_samples) < 0) {
      error = "out of memory for the sound";
      return false;
    }
    const int count = int(std::min<std::int64_t>(frameSize, available - m_soundSent));
    m_sound->read(m_block.data(), count);
    if (!m_converter->convert(m_block.data(), count, *m_samples)) {
      error = "the sound could not be converted for the encoder";
      return false;
    }
    // The tail of a short last frame is silence.
    if (count < frameSize) {
      av_samples_set_silence(m_samples->data, count, frameSize - count, kSoundChannels,
                             AVSampleFormat(m_samples->format));
    }
    // The audio time base is one sample, so pts counts the sample frames sent so far.
    m_samples->pts = m_soundSent;
    if (!encode(m_audio, m_audioStream, m_samples, error)) return false;
    // The count advances by a whole frame even after a short last one, which takes it past
    // available and ends the loop.
    m_soundSent += frameSize;
  }
  return true;
}

bool AvWriter::writePicture(const std::uint8_t* planes, std::int64_t tick, std::string& error) {
  // Alignment 1 means no padding: the Y plane is width*height bytes, followed by the U and V
  // planes.
  if (av_image_fill_arrays(m_picture->data, m_picture->linesize, planes, AV_PIX_FMT_YUV420P,
                           m_width, m_height, 1) < 0) {
    error = "cannot lay out a picture";
    return false;
  }
  m_picture->pts = tick;
  if (!encode(m_video, m_videoStream, m_picture, error)) return false;
  // Sound up to the end of this tick: after tick 0 that is m_soundPerTick sample frames.
  return writeSoundUntil((tick + 1) * m_soundPerTick, false, error);
}

bool AvWriter::finish(std::string& error) {
  // last lets the final short frame through.
  if (!writeSoundUntil(m_sound ? m_sound->frames() : 0, true, error)) return false;
  // A null frame flushes the pictures the encoder still holds.
  if (!encode(m_video, m_videoStream, nullptr, error)) return false;
  if (m_audio && !encode(m_audio, m_audioStream, nullptr, error)) return false;
  const int result = av_write_trailer(m_format);
  if (result < 0) {
    error = "cannot finish the file: " + describe(result);
    return false;
  }
  // Closing here reports write errors, and avio_closep leaves pb null, so the destructor does not
  // close it again.
  if (avio_closep(&m_format->pb) < 0) {
    error = "cannot finish the file";
    return false;
  }
  return true;
}

}  // namespace video
