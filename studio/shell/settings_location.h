#pragma once
// Where the settings file lives: always in the user's configuration folder,
// so two users or two checkouts of the program never share recent files and
// window positions.

#include <string>

namespace studio {

inline constexpr const char* kSettingsFileName = "tavrin.ini";

// configHome is $XDG_CONFIG_HOME (empty: unset) and home is $HOME; empty
// result when neither names a folder (the settings then stay in memory).
std::string settingsFilePath(const std::string& configHome, const std::string& home);

}  // namespace studio
