#pragma once
// The runtime's two per-user settings, "fullscreen" and "mouse", kept in
// $XDG_CONFIG_HOME/tavrin/screensaver.ini (~/.config when unset).

#include <string>

#include "saver/stage_placement.h"

namespace saver {

// The values of "fullscreen": 0 and 1 as they always were, 2 added for
// fitting; a file without the entry fits.
constexpr int kShowCentred = 0;
constexpr int kShowStretched = 1;
constexpr int kShowFitted = 2;

struct RuntimeSettings {
  int fullscreen = kShowFitted;
  int mouse = 0;  // 1: mouse movement or a button ends the saver
  bool primaryOnly = false;
};

// How the saver shows its stage full screen; a value no version wrote
// centres, as every value but 1 always did.
DisplayMode displayModeOf(const RuntimeSettings& settings);

std::string runtimeSettingsPath();

// Missing file or entries give the defaults; unreadable values count as 0.
RuntimeSettings readRuntimeSettings(const std::string& path);

// Creates the folder when needed; false when the file could not be written
// (the previous one is then untouched).
bool writeRuntimeSettings(const std::string& path, const RuntimeSettings& settings);

}  // namespace saver
