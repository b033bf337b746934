#include "studio/shell/settings_location.h"

#include <filesystem>

namespace studio {

std::string settingsFilePath(const std::string& configHome, const std::string& home) {
  namespace fs = std::filesystem;
  // The base directory rules want an absolute path; relative values are ignored.
  fs::path base;
  if (!configHome.empty() && fs::path(configHome).is_absolute()) {
    base = configHome;
  } else if (!home.empty() && fs::path(home).is_absolute()) {
    base = fs::path(home) / ".config";
  } else {
    return {};
  }
  return (base / "tavrin" / kSettingsFileName).string();
}

}  // namespace studio
