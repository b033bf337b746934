#pragma once
// Names the program shows and registers.

namespace studio {

// Window title and document type name.
extern const char* const kAppTitle;
// Open and save dialogs' filter, and the project extension without a dot.
extern const char* const kProjectFilter;
extern const char* const kProjectExtension;

}  // namespace studio
