#pragma once
// Run and preview windows on Windows: one window per monitor (or a child of
// the preview host), the frame timer, input and closing.

#include <cstdint>

#include "saver/win32/show_driver.h"

namespace saver::win32 {

// host: the preview host window, 0 for the whole screen. Returns the exit code.
int runShowWindows(ShowDriver& show, std::uintptr_t host, bool primaryOnly, bool mouseEnds);

}  // namespace saver::win32
