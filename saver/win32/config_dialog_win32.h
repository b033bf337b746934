#pragma once
// Configure mode on Windows: the dialog with the project's config picture;
// OK writes the settings store, Esc leaves it alone.

#include <cstdint>
#include <string>

namespace saver::win32 {

// owner: the window after "/c:", 0 for none. Returns the exit code.
int runConfigDialog(const std::string& exePath, std::uint32_t offset, std::uintptr_t owner);

}  // namespace saver::win32
