#pragma once
// install-saver --idle FORM: writes or removes what starts an installed
// screen saver when the session is idle (see idle_starters.h).

#include <filesystem>
#include <ostream>

#include "tools/idle_starters.h"

namespace tool {

// configFolder is $XDG_CONFIG_HOME (~/.config). Both return an exit code.
int installIdleStarter(IdleForm form, const std::filesystem::path& program, int minutes,
                       const std::filesystem::path& configFolder, std::ostream& out,
                       std::ostream& err);
int removeIdleStarter(IdleForm form, const std::filesystem::path& program,
                      const std::filesystem::path& configFolder, std::ostream& out,
                      std::ostream& err);

}  // namespace tool
