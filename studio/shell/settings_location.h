#pragma once
// Where the settings file lives: beside the program when that folder can be
// written and is not an installed one, otherwise in the user's configuration
// folder.

#include <string>

namespace studio {

inline constexpr const char* kSettingsFileName = "tavrin.ini";

// programDir is the folder of the running program; configHome is
// $XDG_CONFIG_HOME (empty: unset) and home is $HOME.
std::string settingsFilePath(const std::string& programDir, const std::string& configHome,
                             const std::string& home);

// True when a file can be created (or an existing settings file opened for
// writing) in the folder.
bool folderAcceptsSettings(const std::string& dir);

}  // namespace studio
