#pragma once
// Each subcommand registers itself from its own file, so adding one touches
// no shared list.

#include "tools/commands.h"

namespace tool {

struct CommandRegistration {
  explicit CommandRegistration(const Command& command);
};

}  // namespace tool
