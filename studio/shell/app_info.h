#pragma once
// Names the program shows and registers.

#include <string>

namespace studio {

// Window title and document type name.
extern const char* const kAppTitle;
// Open and save dialogs' filter, and the project extension without a dot.
extern const char* const kProjectFilter;
extern const char* const kProjectExtension;

// The about box: name, version and what the program is for.
std::string aboutText(const std::string& version);

}  // namespace studio
