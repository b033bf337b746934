#pragma once
// The screen-saver runtime's program image, embedded at build time with its
// own-size record patched, and the exported screen-saver file made from it.
// Both the authoring program and the command-line tool link this, so both
// write the same bytes.

#include <optional>
#include <string>
#include <vector>

#include "engine/codec/container.h"

class CTavEngine;
class memberdata;

// Which runtime an exported screen saver starts with.
enum class RuntimeTarget { Linux, Windows };

// "linux" or "windows"; none for anything else.
std::optional<RuntimeTarget> runtimeTargetNamed(const std::string& name);

// The runtime's bytes, exactly as an exported file starts; empty when this
// build carries no runtime for the target.
const std::vector<unsigned char>& runtimeImage(RuntimeTarget target = RuntimeTarget::Linux);

// Writes the runtime image followed by the project's screen-saver data block
// to path: through a temporary file beside it, renamed over path only when
// everything was written, and executable (0755). On failure the previous file
// is untouched and error (when given) says why.
bool exportScreenSaverFile(const std::string& path, CTavEngine& engine,
                           const ProjectSettings& settings, memberdata& configCast,
                           const codec::ContainerHooks& hooks = {}, std::string* error = nullptr,
                           RuntimeTarget target = RuntimeTarget::Linux);
