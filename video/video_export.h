#pragma once
// Writes a playback to an MP4, WebM or GIF file: the one entry point of the
// command-line tool and the authoring program. The file appears only when
// complete; a failure or a cancel leaves nothing behind.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "video/gif_palette.h"
#include "video/playback_plan.h"
#include "video/video_format.h"

class CTavEngine;

namespace video {

struct ExportRequest {
  std::string path;  // the extension chooses the format
  std::vector<PlaybackTick> ticks;
  // The picture size; 0 takes the stage's. MP4 and WebM round it to even.
  int width = 0;
  int height = 0;
  // Seeds the effects that sparkle, so a seed gives the same pictures.
  std::uint32_t seed = 0;
  // GIF only: the palette library's quality, 1 to 100.
  int gifQuality = kDefaultGifQuality;
};

constexpr int kMaxPictureSide = 8192;

enum class ExportOutcome { Written, Cancelled, Failed };

struct ExportResult {
  ExportOutcome outcome = ExportOutcome::Failed;
  std::string error;  // for Failed
};

// Called from the exporting thread with the work done so far; false cancels.
using ExportProgress = std::function<bool(std::int64_t done, std::int64_t total)>;

// The picture size a request ends up with for a stage, or false with a
// message when it cannot be written.
bool pictureSize(const ExportRequest& request, VideoFormat format, int stageWidth, int stageHeight,
                 int& width, int& height, std::string& error);

// Needs the engine to itself for the whole export; composes on a second
// thread.
ExportResult exportVideo(CTavEngine& engine, const ExportRequest& request,
                         const ExportProgress& progress = nullptr);

}  // namespace video
