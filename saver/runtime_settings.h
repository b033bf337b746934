#pragma once
// The runtime's two per-user settings, "fullscreen" and "mouse", kept in
// $XDG_CONFIG_HOME/tavrin/screensaver.ini (~/.config when unset).

#include <string>

namespace saver {

struct RuntimeSettings {
  int fullscreen = 0;  // 1: stretch over the whole screen
  int mouse = 0;       // 1: mouse movement or a button ends the saver
};

std::string runtimeSettingsPath();

// Missing file or entries give the defaults; unreadable values count as 0.
RuntimeSettings readRuntimeSettings(const std::string& path);

// Creates the folder when needed; false when the file could not be written
// (the previous one is then untouched).
bool writeRuntimeSettings(const std::string& path, const RuntimeSettings& settings);

}  // namespace saver
