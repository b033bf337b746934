#pragma once
// The configuration dialog's window on Windows, in plain types: the Japanese
// dialog of the program's resources with the config picture on top.

#include <cstdint>
#include <optional>

#include "saver/win32/show_driver.h"

namespace saver::win32 {

struct ConfigChoices {
  int placement = 0;  // the id of the chosen placement control
  bool mouse = false;
  bool primaryOnly = false;
};

// None when the dialog was cancelled (Esc or its close box).
std::optional<ConfigChoices> runConfigWindow(const ConfigChoices& initial,
                                             const FrameBuffer& picture, std::uintptr_t owner);

}  // namespace saver::win32
