#pragma once
// The --for option of the commands that write a screen saver: which
// runtime the file starts with.

#include <optional>
#include <string>

#include "saver/embed/runtime_image.h"
#include "tools/arguments.h"

namespace tool {

// "--for windows|linux", linux when absent; none (and error set) for another value.
std::optional<RuntimeTarget> runtimeTargetOption(const Arguments& args, std::string& error);

}  // namespace tool
