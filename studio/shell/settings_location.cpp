#include "studio/shell/settings_location.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace studio {

namespace fs = std::filesystem;

bool folderAcceptsSettings(const std::string& dir) {
  std::error_code error;
  if (dir.empty() || !fs::is_directory(dir, error)) return false;
  fs::path settings = fs::path(dir) / kSettingsFileName;
  if (fs::exists(settings, error)) {
    std::ofstream probe(settings, std::ios::binary | std::ios::app);
    return bool(probe);
  }
  // Try a scratch file rather than trusting permission bits (read-only
  // mounts and ACLs do not show in them).
  fs::path probePath = fs::path(dir) / ".tavrin-write-probe";
  bool ok = bool(std::ofstream(probePath, std::ios::binary));
  fs::remove(probePath, error);
  return ok;
}

std::string settingsFilePath(const std::string& programDir, const std::string& configHome,
                             const std::string& home) {
  // An installed program (its data folder beside its own) keeps the system
  // folders clean, even when run by someone who may write there.
  std::error_code error;
  const bool installed = fs::is_directory(fs::path(programDir) / ".." / "share" / "tavrin", error);
  if (!installed && folderAcceptsSettings(programDir)) {
    return (fs::path(programDir) / kSettingsFileName).string();
  }
  // The base directory specification wants an absolute path; relative values are ignored.
  fs::path base;
  if (!configHome.empty() && fs::path(configHome).is_absolute()) {
    base = configHome;
  } else if (!home.empty()) {
    base = fs::path(home) / ".config";
  } else {
    return {};
  }
  return (base / "tavrin" / kSettingsFileName).string();
}

}  // namespace studio
