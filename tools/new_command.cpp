// tavrin-tool new OUT.nap [--size WxH] [--length N] [--speed N]
//                         [--background-colour RRGGBB]
// Writes an empty project; values the settings dialog would drop are refused.

#include <filesystem>
#include <ostream>

#include "engine/render/tavengine.h"
#include "studio/shell/project_settings_model.h"
#include "tools/arguments.h"
#include "tools/command_registry.h"
#include "tools/project_file.h"
#include "tools/project_options.h"

namespace tool {

namespace {

using studio::kLengthRange;
using studio::kSpeedRange;

// The out stream is unused, since the command prints nothing on success. Options left out keep
// ProjectSettings' defaults, and --length and --speed are bounded by the studio's kLengthRange and
// kSpeedRange.
int runNew(const std::vector<std::string>& words, std::ostream&, std::ostream& err) {
  std::string error;
  const auto args =
      Arguments::parse(words, {"size", "length", "speed", "background-colour"}, {}, error);
  // Prints the message with the command's prefix and returns the given exit code.
  auto fail = [&](const std::string& message, int code) {
    err << "tavrin-tool new: " << message << "\n";
    return code;
  };
  if (!args) return fail(error, kExitBadArguments);
  if (args->positional().size() != 1) return fail("expected one OUT.nap", kExitBadArguments);
  ProjectSettings settings;
  // Size and colour text are parsed straight into settings by parseSize and parseColour, which
  // supply the error text.
  if (auto size = args->value("size"); size && !parseSize(*size, settings, error)) {
    return fail(error, kExitBadArguments);
  }
  if (args->has("length")) {
    const auto length = args->integer("length", kLengthRange.low, kLengthRange.high, error);
    if (!length) return fail(error, kExitBadArguments);
    settings.length = std::int32_t(*length);
  }
  if (args->has("speed")) {
    const auto speed = args->integer("speed", kSpeedRange.low, kSpeedRange.high, error);
    if (!speed) return fail(error, kExitBadArguments);
    settings.speed = std::int32_t(*speed);
  }
  if (auto colour = args->value("background-colour");
      colour && !parseColour(*colour, settings, error)) {
    return fail(error, kExitBadArguments);
  }
  const std::string& out = args->positional()[0];
  // A project already there may hold work; it is never replaced by an empty one.
  std::error_code exists;
  // Checked only after every option has been accepted; if exists() itself fails, it returns false
  // and the save is still attempted.
  if (std::filesystem::exists(out, exists))
    return fail(out + ": the file already exists", kExitBadFile);
  // A fresh engine takes the chosen settings and is saved through saveProjectFile.
  CTavEngine engine;
  *engine.settings = settings;
  if (!saveProjectFile(out, engine, error)) return fail(out + ": " + error, kExitBadFile);
  return kExitOk;
}

const CommandRegistration kNew{
    {"new", "new OUT.nap [--size WxH] [--length N] [--speed N] [--background-colour RRGGBB]",
     runNew}};

}  // namespace

}  // namespace tool
