#pragma once
// Run and preview modes: the saver window, its frame timer, input and
// closing, until a key, the mouse (when so set), a link or SIGTERM ends it.

#include "saver/command_line.h"
#include "saver/runtime_settings.h"
#include "saver/saver_project.h"

namespace saver {

// Returns the program's exit code.
int runSaverSession(SaverProject& project, const SaverCommand& command,
                    const RuntimeSettings& settings);

// SIGTERM and SIGINT end the session promptly; installed by runSaverSession.
void installTerminationHandler();

}  // namespace saver
