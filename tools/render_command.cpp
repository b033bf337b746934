// tavrin-tool render FILE --frame N --out OUT.bmp|OUT.png
// tavrin-tool render FILE --frames A:B --out DIR/ [--format png|bmp]
// Composes frames exactly as the screen saver shows them.

#include <cstdio>
#include <filesystem>
#include <memory>
#include <ostream>

#include "engine/render/stage_composer.h"
#include "engine/render/tavengine.h"
#include "tools/arguments.h"
#include "tools/command_registry.h"
#include "tools/picture_output.h"
#include "tools/project_file.h"

namespace tool {

namespace {

// The largest int, so the int(frame) cast in the loop cannot overflow.
constexpr long long kMaxFrame = 0x7FFFFFFF;

// Lets unique_ptr free the stage bitmap with DeleteObject rather than delete.
struct DeleteBitmap {
  void operator()(Bitmap* picture) const { DeleteObject(picture); }
};

int runRender(const std::vector<std::string>& words, std::ostream&, std::ostream& err) {
  std::string error;
  const auto args = Arguments::parse(words, {"frame", "frames", "out", "format"}, {}, error);
  auto fail = [&](const std::string& message, int code) {
    err << "tavrin-tool render: " << message << "\n";
    return code;
  };
  if (!args) return fail(error, kExitBadArguments);
  if (args->positional().size() != 1) return fail("expected one FILE", kExitBadArguments);
  const auto out = args->value("out");
  if (!out) return fail("--out is missing", kExitBadArguments);
  // Exactly one of --frame and --frames must be given; both or neither fail.
  if (args->has("frame") == args->has("frames")) {
    return fail("give either --frame N or --frames A:B", kExitBadArguments);
  }
  long long first = 0;
  long long last = 0;
  // The format defaults to png and is checked only for --frames; a single frame takes its format
  // from the extension of --out.
  std::string format = args->value("format").value_or("png");
  if (args->has("frame")) {
    const auto frame = args->integer("frame", 0, kMaxFrame, error);
    if (!frame) return fail(error, kExitBadArguments);
    first = last = *frame;
    if (!isPictureFileName(*out)) return fail("--out must end in .bmp or .png", kExitBadArguments);
  } else {
    if (!parseFrameRange(*args->value("frames"), kMaxFrame, first, last)) {
      return fail("--frames must be A:B with 0 <= A <= B", kExitBadArguments);
    }
    if (format != "png" && format != "bmp")
      return fail("--format must be png or bmp", kExitBadArguments);
  }

  const std::string& path = args->positional()[0];
  ContainerFile file;
  CTavEngine engine;
  codec::ReadStatus status;
  // An unreadable file fails; a damaged one renders what it holds after the warning.
  if (!openContainerFile(path, file, error) || !loadContainer(file, engine, error, &status)) {
    return fail(path + ": " + error, kExitBadFile);
  }
  if (!status.complete()) err << "tavrin-tool render: " << damageWarning(path, status) << "\n";
  if (args->has("frames")) {
    // The folder for the numbered pictures is made when it is missing.
    std::error_code made;
    // Made before the stage, so a path that cannot be a folder fails before any frame is drawn.
    std::filesystem::create_directories(*out, made);
    if (made) return fail(*out + ": " + made.message(), kExitBadFile);
  }
  const ProjectSettings& settings = *engine.settings;
  // One 32-bit buffer at the project's stage size is drawn into for every frame and freed by
  // DeleteBitmap on every return.
  std::unique_ptr<Bitmap, DeleteBitmap> stage(
      CTavEngine::CreateScreenBuf(nullptr, settings.width, settings.height, 32));
  if (!stage) return fail(path + ": the stage size cannot be drawn", kExitBadFile);
  CDC target;
  target.CreateCompatibleDC(nullptr);
  // Selecting the bitmap into the memory DC makes it the surface composeStageFrame draws on.
  target.SelectObject(stage.get());

  for (long long frame = first; frame <= last; ++frame) {
    StageFrame request;
    request.frame = int(frame);
    composeStageFrame(engine, &target, request);
    std::string name = *out;
    if (args->has("frames")) {
      char numbered[32];
      // Numbers are padded to six digits, e.g. frame 42 with png gives "frame-000042.png"; larger
      // numbers take more digits.
      std::snprintf(numbered, sizeof numbered, "frame-%06lld.%s", frame, format.c_str());
      // A slash is added only when --out lacks one, so "shots" and "shots/" give the same names.
      if (!name.empty() && name.back() != '/') name += '/';
      name += numbered;
    }
    // The first picture that cannot be written stops the run, leaving the earlier frames on disk.
    if (!writePictureFile(name, *stage, error)) return fail(error, kExitBadFile);
  }
  // The bitmap is selected out of the DC before the stage is freed.
  target.SelectObject(static_cast<HBITMAP>(nullptr));
  return kExitOk;
}

const CommandRegistration kRender{
    {"render",
     "render FILE (--frame N --out OUT.bmp|OUT.png | --frames A:B --out DIR/ [--format png|bmp])",
     runRender}};

}  // namespace

}  // namespace tool
