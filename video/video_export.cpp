/*
 * Checks the request and picture size, creates the temporary output, writes a GIF or an MP4/WebM
 * into it and commits it only when the outcome is Written. The GIF path composes every frame
 * twice, once at the stage's size to build the global palette and once at the picture size to
 * write; the other formats compose once and mix the sound as the writer asks. Each composed frame
 * steps the progress, and a callback returning false ends the export as Cancelled, leaving the
 * temporary to OutputFile's destructor.
 */
#include "video/video_export.h"

#include <cstdio>
#include <memory>
#include <new>

#include "engine/render/tavengine.h"
#include "video/av_writer.h"
#include "video/frame_producer.h"
#include "video/gif_palette.h"
#include "video/gif_writer.h"
#include "video/output_file.h"
#include "video/sound_track.h"

namespace video {

namespace {

ExportResult failed(std::string message) { return {ExportOutcome::Failed, std::move(message)}; }
const ExportResult kCancelled{ExportOutcome::Cancelled, {}};

struct CloseFile {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// The hundredth of a second at which a tick starts, rounded, so the delays
// keep the project's pace (3, 4, 3, 3, 4, ... at 33 ms a tick).
std::int64_t hundredthsAt(std::int64_t tick, int periodMs) { return (tick * periodMs + 5) / 10; }

class Progress {
public:
  Progress(const ExportProgress& callback, std::int64_t total)
      : m_callback(callback), m_total(total) {}
  // Without a callback nothing cancels; the count rises first, so the first call reports 1.
  bool step() { return !m_callback || m_callback(++m_done, m_total); }

private:
  // Held by reference: the callback must outlive the Progress.
  const ExportProgress& m_callback;
  std::int64_t m_total;
  std::int64_t m_done = 0;
};

ExportResult writeGif(CTavEngine& engine, const ExportRequest& request, int width, int height,
                      const std::string& path, const ExportProgress& callback) {
  // Twice the ticks, since the GIF path composes each frame twice.
  Progress progress(callback, std::int64_t(request.ticks.size()) * 2);
  const FrameLayout layout{AV_PIX_FMT_RGBA, width, height};
  // The global palette must see every frame before the first is written: the
  // frames are composed twice rather than held in memory. The colours are gathered
  // at the stage's own size; scaling adds only blends of them.
  GifPalette palette;
  {
    const int stageWidth = engine.settings->width;
    const int stageHeight = engine.settings->height;
    GifPaletteBuilder builder(stageWidth, stageHeight, request.gifQuality);
    FrameProducer frames(engine, request.ticks, request.seed,
                         FrameLayout{AV_PIX_FMT_RGBA, stageWidth, stageHeight});
    while (const ProducedFrame* frame = frames.next()) {
      if (!builder.add(frame->pixels.data()))
        return failed("cannot gather the colours of the frames");
      frames.release();
      if (!progress.step()) return kCancelled;
    }
    if (frames.failed()) return failed("out of memory for the frames");
    if (!builder.build(palette)) return failed("cannot make the palette");
  }
  // Closed by the deleter on early returns; on success it is closed by hand so a failed close is
  // reported.
  std::unique_ptr<std::FILE, CloseFile> file(std::fopen(path.c_str(), "wb"));
  if (!file) return failed(path + ": cannot be written");
  const int period = tickPeriodMs(engine);
  GifWriter writer(file.get(), palette, width, height, request.gifQuality);
  if (!writer.begin()) return failed("cannot write the file (is the disk full?)");
  FrameProducer frames(engine, request.ticks, request.seed, layout);
  while (const ProducedFrame* frame = frames.next()) {
    // For example tick 3 at 33 ms starts at (99 + 5) / 10 = 10 hundredths.
    if (!writer.add(frame->pixels.data(), hundredthsAt(std::int64_t(frame->tick), period))) {
      return failed("cannot write the file (is the disk full?)");
    }
    frames.release();
    if (!progress.step()) return kCancelled;
  }
  if (frames.failed()) return failed("out of memory for the frames");
  // The last frame lasts until the tick after the last; fclose flushes buffered bytes, so its
  // failure is a write failure.
  if (!writer.finish(hundredthsAt(std::int64_t(request.ticks.size()), period)) ||
      std::fclose(file.release()) != 0) {
    return failed("cannot write the file (is the disk full?)");
  }
  return {ExportOutcome::Written, {}};
}

ExportResult writeAv(CTavEngine& engine, const ExportRequest& request, VideoFormat format,
                     int width, int height, const std::string& path,
                     const ExportProgress& callback) {
  Progress progress(callback, std::int64_t(request.ticks.size()));
  // Reads request.ticks and must outlive the writer, which takes it by pointer.
  SoundTrack sound(engine, request.ticks);
  AvWriter writer;
  std::string error;
  if (!writer.open(path, format, width, height, tickPeriodMs(engine), &sound, error))
    return failed(error);
  FrameProducer frames(engine, request.ticks, request.seed,
                       FrameLayout{AV_PIX_FMT_YUV420P, width, height});
  while (const ProducedFrame* frame = frames.next()) {
    if (!writer.writePicture(frame->pixels.data(), std::int64_t(frame->tick), error))
      return failed(error);
    frames.release();
    if (!progress.step()) return kCancelled;
  }
  if (frames.failed()) return failed("out of memory for the frames");
  if (!writer.finish(error)) return failed(error);
  return {ExportOutcome::Written, {}};
}

}  // namespace

bool pictureSize(const ExportRequest& request, VideoFormat format, int stageWidth, int stageHeight,
                 int& width, int& height, std::string& error) {
  // Zero or a negative size takes the stage's.
  width = request.width > 0 ? request.width : stageWidth;
  height = request.height > 0 ? request.height : stageHeight;
  if (format != VideoFormat::Gif) {
    // 4:2:0 pictures need even sides.
    width += width & 1;
    height += height & 1;
  }
  // Checked after rounding, so the limits hold for the size actually written.
  if (width < 2 || height < 2 || width > kMaxPictureSide || height > kMaxPictureSide) {
    error = "the picture size must be 2 to " + std::to_string(kMaxPictureSide) + " pixels a side";
    return false;
  }
  return true;
}

ExportResult exportVideo(CTavEngine& engine, const ExportRequest& request,
                         const ExportProgress& progress) {
  // All checks come before the temporary file is made, so a rejected request leaves nothing on
  // disk.
  const auto format = formatOfPath(request.path);
  if (!format) return failed(request.path + ": the name must end in .mp4, .webm or .gif");
  if (request.ticks.empty()) return failed("there are no frames to write");
  if (request.gifQuality < kMinGifQuality || request.gifQuality > kMaxGifQuality)
    return failed("the GIF quality must be 1 to 100");
  int width = 0;
  int height = 0;
  std::string error;
  if (!pictureSize(request, *format, engine.settings->width, engine.settings->height, width, height,
                   error)) {
    return failed(error);
  }
  OutputFile output(request.path);
  if (!output.create(error)) return failed(error);
  ExportResult result;
  // Only std::bad_alloc is caught here.
  try {
    result =
        *format == VideoFormat::Gif
            ? writeGif(engine, request, width, height, output.temporaryPath(), progress)
            : writeAv(engine, request, *format, width, height, output.temporaryPath(), progress);
  } catch (const std::bad_alloc&) {
    // Exports run on a thread of their own: running out of memory there
    // fails the export, not the program.
    result = failed("out of memory for the video");
  }
  // A Cancelled or Failed result skips the commit, and output's destructor removes the temporary.
  if (result.outcome == ExportOutcome::Written && !output.commit(error)) return failed(error);
  return result;
}

}  // namespace video
