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

namespace tool {

namespace {

using studio::kFreeHeightRange;
using studio::kFreeWidthRange;
using studio::kLengthRange;
using studio::kSpeedRange;

bool parseSize(const std::string& text, ProjectSettings& settings, std::string& error) {
  const std::size_t cross = text.find_first_of("xX");
  const auto width =
      cross == std::string::npos
          ? std::nullopt
          : parseWholeNumber(text.substr(0, cross), kFreeWidthRange.low, kFreeWidthRange.high);
  const auto height =
      cross == std::string::npos
          ? std::nullopt
          : parseWholeNumber(text.substr(cross + 1), kFreeHeightRange.low, kFreeHeightRange.high);
  if (!width || !height) {
    error = "--size must be WxH with a width from " + std::to_string(kFreeWidthRange.low) + " to " +
            std::to_string(kFreeWidthRange.high) + " and a height from " +
            std::to_string(kFreeHeightRange.low) + " to " + std::to_string(kFreeHeightRange.high) +
            ", not \"" + text + "\"";
    return false;
  }
  settings.width = std::int32_t(*width);
  settings.height = std::int32_t(*height);
  return true;
}

// RRGGBB (or #RRGGBB) as the 0x00BBGGRR the project stores.
bool parseColour(std::string text, ProjectSettings& settings, std::string& error) {
  if (!text.empty() && text[0] == '#') text.erase(0, 1);
  const bool hex =
      text.size() == 6 && text.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos;
  if (!hex) {
    error = "--background-colour must be six hexadecimal digits RRGGBB, not \"" + text + "\"";
    return false;
  }
  const unsigned long rgb = std::stoul(text, nullptr, 16);
  settings.backColor = std::int32_t(((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF));
  return true;
}

int runNew(const std::vector<std::string>& words, std::ostream&, std::ostream& err) {
  std::string error;
  const auto args =
      Arguments::parse(words, {"size", "length", "speed", "background-colour"}, {}, error);
  auto fail = [&](const std::string& message, int code) {
    err << "tavrin-tool new: " << message << "\n";
    return code;
  };
  if (!args) return fail(error, kExitBadArguments);
  if (args->positional().size() != 1) return fail("expected one OUT.nap", kExitBadArguments);
  ProjectSettings settings;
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
  if (std::filesystem::exists(out, exists))
    return fail(out + ": the file already exists", kExitBadFile);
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
