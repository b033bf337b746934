#pragma once
// What `video` and `playback` share: the project read for playing and the
// seed of the random jumps.

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

#include "tools/arguments.h"

class CTavEngine;

namespace tool {

// Loads a project or screen saver for playing; false with the message in
// error. A damaged file plays what it holds, with a warning on err.
bool loadForPlaying(const std::string& command, const std::string& path, CTavEngine& engine,
                    std::ostream& err, std::string& error);

// --seed S (0 to 4294967295); without it a seed from the clock.
std::optional<std::uint32_t> seedOption(const Arguments& args, std::string& error);

}  // namespace tool
