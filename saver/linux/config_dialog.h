#pragma once
// Configure mode: the dialog "設定ダイアログ" with the project's config
// picture and the two settings, drawn with SDL and the platform's text.

#include <cstdint>
#include <string>

namespace saver {

// Shows the dialog for the screen saver at exePath (data block at offset);
// OK writes the settings file at settingsPath. Returns the exit code.
int runConfigDialog(const std::string& exePath, std::uint32_t offset,
                    const std::string& settingsPath);

}  // namespace saver
