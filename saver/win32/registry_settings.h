#pragma once
// The runtime settings on Windows: "fullscreen", "mouse" and "primaryOnly"
// under the runtime's own key of the current user's settings store.

#include "saver/runtime_settings.h"

namespace saver::win32 {

// Missing values give the defaults.
RuntimeSettings readRegistrySettings();
bool writeRegistrySettings(const RuntimeSettings& settings);

}  // namespace saver::win32
