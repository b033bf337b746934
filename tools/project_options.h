#pragma once
// Options that set a project's stage, shared by the commands that make one.

#include <string>

#include "engine/codec/project_settings.h"

namespace tool {

// WxH within the settings dialog's free-size ranges, into width and height.
bool parseSize(const std::string& text, ProjectSettings& settings, std::string& error);

// RRGGBB (or #RRGGBB) as the 0x00BBGGRR the project stores, into backColor.
bool parseColour(std::string text, ProjectSettings& settings, std::string& error);

}  // namespace tool
