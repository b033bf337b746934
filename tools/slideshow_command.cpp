// tavrin-tool slideshow PICTURE... --out OUT.scr|OUT.nap [--size WxH]
//     [--seconds N] [--change-seconds N] [--effect CODE] [--music FILE]
//     [--shuffle [--seed S]] [--background-colour RRGGBB] [--for windows|linux]
// A whole slideshow in one go: every picture (folders walked in name order)
// shown in turn, looping, with music from the first frame.

#include <cctype>
#include <charconv>
#include <filesystem>
#include <limits>
#include <ostream>
#include <random>

#include "engine/render/cell_effect_codes.h"
#include "engine/render/frame_period.h"
#include "engine/render/tavengine.h"
#include "saver/embed/runtime_image.h"
#include "studio/slideshow/slideshow_builder.h"
#include "tools/arguments.h"
#include "tools/command_registry.h"
#include "tools/config_picture.h"
#include "tools/picture_failure_words.h"
#include "tools/picture_list.h"
#include "tools/project_options.h"
#include "tools/runtime_target_option.h"
#include "tools/tool_document.h"

namespace tool {

namespace {

// Upper bound shared by --seconds and --change-seconds: one hour for a picture.
constexpr double kMaxSeconds = 3600;

// from_chars must use up the whole text, so "2.5" gives 2.5 while "2.5s" or " 2.5" give nullopt;
// the negated range test also rejects NaN, because every comparison with NaN is false.
std::optional<double> parseSeconds(const std::string& text, double min, double max) {
  double value = 0;
  const char* last = text.data() + text.size();
  auto [end, status] = std::from_chars(text.data(), last, value);
  if (status != std::errc() || end != last || !(value >= min && value <= max)) return std::nullopt;
  return value;
}

// Only the text's characters are lower-cased, so tail must be given in lower case: "SHOW.SCR"
// matches ".scr".
bool endsWith(const std::string& text, const std::string& tail) {
  if (text.size() < tail.size()) return false;
  for (std::size_t i = 0; i < tail.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[text.size() - tail.size() + i])) != tail[i])
      return false;
  }
  return true;
}

// A picture that could not be read is named with the reason.
std::string slideshowFailure(const slideshow::SlideshowOutcome& outcome) {
  // No picture failed, so the builder's own message is the reason.
  if (outcome.pictureFailure == codec::PictureFailure::None) return outcome.error;
  return outcome.failedPicture + ": " + pictureFailureWords(outcome.pictureFailure);
}

// Every option is checked before any file is touched; then the pictures are collected and maybe
// shuffled, the show is built into a fresh document, and the document is either saved as a project
// or exported as a screen saver.
int runSlideshow(const std::vector<std::string>& words, std::ostream& out, std::ostream& err) {
  std::string error;
  const auto args = Arguments::parse(words,
                                     {"out", "size", "seconds", "change-seconds", "effect", "music",
                                      "seed", "background-colour", "for"},
                                     {"shuffle"}, error);
  auto fail = [&](const std::string& message, int code) {
    err << "tavrin-tool slideshow: " << message << "\n";
    return code;
  };
  if (!args) return fail(error, kExitBadArguments);
  const auto target = args->value("out");
  if (!target) return fail("--out is missing", kExitBadArguments);
  // The extension alone picks the output kind; case does not matter.
  const bool saver = endsWith(*target, ".scr");
  if (!saver && !endsWith(*target, ".nap"))
    return fail("--out must name a .scr screen saver or a .nap project", kExitBadArguments);
  if (args->positional().empty()) return fail("expected at least one PICTURE", kExitBadArguments);
  const auto runtime = runtimeTargetOption(*args, error);
  if (!runtime) return fail(error, kExitBadArguments);
  // A project already there may hold work; it is never replaced by a new show.
  std::error_code exists;
  // Only a project target is checked, so an existing .scr is written over; if exists fails, it
  // gives false and the run goes on.
  if (!saver && std::filesystem::exists(*target, exists))
    return fail(*target + ": the file already exists", kExitBadFile);

  slideshow::SlideshowRequest request;
  // parseSize and parseColour write into ProjectSettings, so one serves as scratch, seeded with
  // the request's defaults so that an option not given keeps them.
  ProjectSettings stage;
  stage.width = request.width;
  stage.height = request.height;
  stage.backColor = request.backColor;
  if (auto size = args->value("size"); size && !parseSize(*size, stage, error))
    return fail(error, kExitBadArguments);
  if (auto colour = args->value("background-colour"); colour && !parseColour(*colour, stage, error))
    return fail(error, kExitBadArguments);
  request.width = stage.width;
  request.height = stage.height;
  request.backColor = stage.backColor;
  if (auto text = args->value("seconds")) {
    const auto seconds = parseSeconds(*text, 0.1, kMaxSeconds);
    if (!seconds)
      return fail("--seconds must be a number of seconds from 0.1 to 3600", kExitBadArguments);
    request.seconds = *seconds;
  }
  if (auto text = args->value("change-seconds")) {
    const auto seconds = parseSeconds(*text, 0, kMaxSeconds);
    if (!seconds)
      return fail("--change-seconds must be a number of seconds from 0", kExitBadArguments);
    request.changeSeconds = *seconds;
  }
  // Tested after both options, so a default also counts: --seconds 3 with --change-seconds 3 is
  // rejected, with 2.9 it is accepted.
  if (request.changeSeconds >= request.seconds) {
    return fail(
        "--change-seconds must be shorter than --seconds (each picture's time includes its change)",
        kExitBadArguments);
  }
  if (args->has("effect")) {
    const auto effect = args->integer("effect", 1, kLastTransitionNumber, error);
    if (!effect) return fail(error, kExitBadArguments);
    request.effect = int(*effect);
  }
  request.music = args->value("music");
  // A lone --seed is rejected before any picture is read.
  if (args->has("seed") && !args->has("shuffle"))
    return fail("--seed goes with --shuffle", kExitBadArguments);

  PictureList pictures = collectPictures(args->positional(), error);
  // collectPictures reports trouble only through error, so a non-empty error is the test.
  if (!error.empty()) return fail(error, kExitBadFile);
  if (int(pictures.size()) > slideshow::kMaxPictures) {
    return fail(std::to_string(pictures.size()) + " pictures were given, but only " +
                    std::to_string(slideshow::kMaxPictures) + " fit into the cast; give at most " +
                    std::to_string(slideshow::kMaxPictures),
                kExitBadArguments);
  }
  if (args->has("shuffle")) {
    // Without --seed the order comes from random_device; the seed is printed below, so the same
    // order can be made again by passing it.
    std::uint64_t seed = std::random_device{}();
    if (args->has("seed")) {
      // Seeds are 0 to the largest long long, so every accepted value fits in the unsigned 64-bit
      // seed.
      const auto given = args->integer("seed", 0, std::numeric_limits<long long>::max(), error);
      if (!given) return fail(error, kExitBadArguments);
      seed = std::uint64_t(*given);
    }
    shufflePictures(pictures, seed);
    out << "shuffled with --seed " << seed << "\n";
  }
  request.pictures = std::move(pictures);

  ToolDocument document(err);
  const slideshow::SlideshowOutcome outcome = slideshow::buildSlideshow(document.doc, request);
  if (!outcome.built) return fail(slideshowFailure(outcome), kExitBadFile);
  // framePeriodMs turns the chosen speed into the length of a frame in milliseconds for the
  // report.
  out << request.pictures.size() << " pictures, " << outcome.frames << " frames at speed "
      << outcome.speed << " (" << framePeriodMs(outcome.speed) << " ms a frame)\n";

  // A project needs nothing beyond the built document.
  if (!saver) {
    if (!document.save(*target, error)) return fail(*target + ": " + error, kExitBadFile);
    return kExitOk;
  }
  // The screen saver is written from the show's engine and settings together with the cast of a
  // configuration picture loaded into a second engine.
  CTavEngine config;
  if (!loadConfigPicture(config, std::nullopt, error)) return fail(error, kExitBadFile);
  CTavEngine& engine = *document.doc.engine();
  if (!exportScreenSaverFile(*target, engine, *engine.settings, *config.cast, {}, &error, *runtime))
    return fail(*target + ": " + error, kExitBadFile);
  return kExitOk;
}

// Registered as a static object, with the usage text shown for the command.
const CommandRegistration kSlideshow{
    {"slideshow",
     "slideshow PICTURE|FOLDER... --out OUT.scr|OUT.nap [--size WxH] [--seconds N]\n"
     "      [--change-seconds N] [--effect CODE] [--music FILE] [--shuffle [--seed S]]\n"
     "      [--background-colour RRGGBB] [--for windows|linux]",
     runSlideshow}};

}  // namespace

}  // namespace tool
