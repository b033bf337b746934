// tavrin-tool video FILE --out OUT.mp4|OUT.webm|OUT.gif [--seconds N | --frames A:B]
//                        [--seed S] [--size WxH] [--gif-quality N]
// Writes the playback as the runtime plays it to a video or an animated GIF.

#include <ostream>

#include "engine/render/tavengine.h"
#include "tools/command_registry.h"
#include "tools/playback_options.h"
#include "video/video_export.h"

namespace tool {

namespace {

// The text is split at the first 'x' or 'X' and each side must be a whole number from 1 to
// kMaxPictureSide: "640x480" gives 640 and 480, while "640x" and "x480" fail; width and height are
// written only when both sides are valid.
bool parseSize(const std::string& text, int& width, int& height) {
  const std::size_t x = text.find_first_of("xX");
  if (x == std::string::npos) return false;
  const auto w = parseWholeNumber(text.substr(0, x), 1, video::kMaxPictureSide);
  const auto h = parseWholeNumber(text.substr(x + 1), 1, video::kMaxPictureSide);
  if (!w || !h) return false;
  width = int(*w);
  height = int(*h);
  return true;
}

// Every option is checked before the file is loaded; then playback is planned into ticks and the
// video is exported from them.
int runVideo(const std::vector<std::string>& words, std::ostream& out, std::ostream& err) {
  std::string error;
  const auto args = Arguments::parse(
      words, {"out", "seconds", "frames", "seed", "size", "gif-quality"}, {}, error);
  auto fail = [&](const std::string& message, int code) {
    err << "tavrin-tool video: " << message << "\n";
    return code;
  };
  if (!args) return fail(error, kExitBadArguments);
  if (args->positional().size() != 1) return fail("expected one FILE", kExitBadArguments);
  video::ExportRequest request;
  // value_or("") makes a missing --out and an empty one fail with the same message.
  request.path = args->value("out").value_or("");
  if (request.path.empty()) return fail("--out is missing", kExitBadArguments);
  if (!video::formatOfPath(request.path))
    return fail("--out must end in .mp4, .webm or .gif", kExitBadArguments);
  // A quality is accepted only when the output path names a GIF.
  if (args->has("gif-quality")) {
    if (video::formatOfPath(request.path) != video::VideoFormat::Gif)
      return fail("--gif-quality is for .gif only", kExitBadArguments);
    const auto quality =
        args->integer("gif-quality", video::kMinGifQuality, video::kMaxGifQuality, error);
    if (!quality) return fail(error, kExitBadArguments);
    request.gifQuality = int(*quality);
  }
  // The two ways to give a length exclude each other; with neither, the plan keeps its own
  // default.
  if (args->has("seconds") && args->has("frames"))
    return fail("give --seconds or --frames, not both", kExitBadArguments);

  video::PlanRequest plan;
  if (args->has("seconds")) {
    const auto seconds = args->integer("seconds", 1, video::kMaxSeconds, error);
    if (!seconds) return fail(error, kExitBadArguments);
    plan.seconds = int(*seconds);
  }
  if (args->has("frames")) {
    long long first = 0, last = 0;
    // The bound is the largest int, so the conversion to int below keeps both ends of the range.
    if (!parseFrameRange(*args->value("frames"), 0x7FFFFFFF, first, last)) {
      return fail("--frames must be A:B with 0 <= A <= B", kExitBadArguments);
    }
    plan.frames = std::pair{int(first), int(last)};
  }
  // This is the local parseSize, writing straight into the request's width and height.
  if (args->has("size") && !parseSize(*args->value("size"), request.width, request.height)) {
    return fail("--size must be WxH, each 1 to " + std::to_string(video::kMaxPictureSide),
                kExitBadArguments);
  }
  // The same seed drives both planning and export, and a seed that was not given is printed so the
  // run can be repeated.
  const auto seed = seedOption(*args, error);
  if (!seed) return fail(error, kExitBadArguments);
  plan.seed = *seed;
  request.seed = *seed;
  if (!args->has("seed")) out << "seed: " << *seed << "\n";

  CTavEngine engine;
  if (!loadForPlaying("video", args->positional()[0], engine, err, error))
    return fail(error, kExitBadFile);
  // planPlayback fills request.ticks with the ticks to render.
  if (!video::planPlayback(engine, plan, request.ticks, error)) return fail(error, kExitBadFile);
  const video::ExportResult result = video::exportVideo(engine, request);
  if (result.outcome != video::ExportOutcome::Written) return fail(result.error, kExitBadFile);
  return kExitOk;
}

const CommandRegistration kVideo{{"video",
                                  "video FILE --out OUT.mp4|OUT.webm|OUT.gif [--seconds N | "
                                  "--frames A:B] [--seed S] [--size WxH] [--gif-quality N]",
                                  runVideo}};

}  // namespace

}  // namespace tool
