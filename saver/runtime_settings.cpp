/*
 * Reads and writes the runtime's per-user ini file of key=value lines. readRuntimeSettings()
 * starts from the struct's defaults and overwrites each known key it finds. writeRuntimeSettings()
 * always writes all three keys through a file that is committed only on success. displayModeOf()
 * maps the stored fullscreen number to a DisplayMode.
 */
#include "saver/runtime_settings.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/file.h"

namespace saver {

namespace {

// Digits with an optional sign; anything else reads as 0.
int entryValue(const std::string& text) {
  std::size_t used = 0;
  try {
    const int value = std::stoi(text, &used);
    // stoi stops at the first character that is not part of a number. Requiring used to reach the
    // end turns "12x" into 0, and the catch makes empty or out-of-range text 0 too.
    return used == text.size() ? value : 0;
  } catch (...) {
    return 0;
  }
}

std::string trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  // Trims spaces, tabs and the \r a CRLF file leaves from both ends. Text of only those characters
  // becomes empty.
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

}  // namespace

DisplayMode displayModeOf(const RuntimeSettings& settings) {
  switch (settings.fullscreen) {
    case kShowStretched:
      return DisplayMode::Stretched;
    case kShowFitted:
      return DisplayMode::Fitted;
    default:
      return DisplayMode::Centred;
  }
}

std::string runtimeSettingsPath() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  std::string folder;
  if (config && *config == '/') {
    folder = config;
  } else {
    const char* home = std::getenv("HOME");
    folder = std::string(home && *home ? home : ".") + "/.config";
  }
  return folder + "/tavrin/screensaver.ini";
}

RuntimeSettings readRuntimeSettings(const std::string& path) {
  RuntimeSettings settings;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    const auto equals = line.find('=');
    // Lines without = are skipped. Unknown keys are ignored, and for a repeated key the last line
    // wins.
    if (equals == std::string::npos) continue;
    const std::string key = trimmed(line.substr(0, equals));
    const int value = entryValue(trimmed(line.substr(equals + 1)));
    if (key == "fullscreen") settings.fullscreen = value;
    if (key == "mouse") settings.mouse = value;
    // primaryonly is true only for exactly 1, so a value of 2 reads as false.
    if (key == "primaryonly") settings.primaryOnly = value == 1;
  }
  return settings;
}

bool writeRuntimeSettings(const std::string& path, const RuntimeSettings& settings) {
  std::error_code ignored;
  // Errors are ignored here. A folder that could not be made shows up as open() failing below.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
  const std::string text = "fullscreen=" + std::to_string(settings.fullscreen) +
                           "\nmouse=" + std::to_string(settings.mouse) +
                           "\nprimaryonly=" + (settings.primaryOnly ? "1" : "0") + "\n";
  SafeSaveFile save(path);
  return save.open() && save.file().Write(text.data(), UINT(text.size())) && save.commit();
}

}  // namespace saver
