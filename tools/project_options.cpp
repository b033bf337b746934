/*
 * Parses the --size and --background-colour texts into ProjectSettings, setting error and leaving
 * the settings untouched when the text does not fit.
 */
#include "tools/project_options.h"

#include "studio/shell/project_settings_model.h"
#include "tools/arguments.h"

namespace tool {

using studio::kFreeHeightRange;
using studio::kFreeWidthRange;

bool parseSize(const std::string& text, ProjectSettings& settings, std::string& error) {
  // The first x or X splits the text; without one both sizes stay empty and the message is given.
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

bool parseColour(std::string text, ProjectSettings& settings, std::string& error) {
  // A leading '#' is dropped before the six digits are checked, so "#ff8000" and "ff8000" read
  // alike.
  if (!text.empty() && text[0] == '#') text.erase(0, 1);
  const bool hex =
      text.size() == 6 && text.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos;
  if (!hex) {
    error = "--background-colour must be six hexadecimal digits RRGGBB, not \"" + text + "\"";
    return false;
  }
  const unsigned long rgb = std::stoul(text, nullptr, 16);
  // Red and blue swap places: "ff8000" gives 0xFF8000 and is stored as 0x000080FF.
  settings.backColor = std::int32_t(((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF));
  return true;
}

}  // namespace tool
