#pragma once
// The config picture an exported screen saver shows in its settings dialog.

#include <optional>
#include <string>

class CTavEngine;

namespace tool {

// Puts the default config picture, or the chosen picture file, into slot 0
// of the engine's cast; false with the reason when the file cannot be read.
bool loadConfigPicture(CTavEngine& config, const std::optional<std::string>& chosen,
                       std::string& error);

}  // namespace tool
