#pragma once
// The display and sound client libraries of the machine the screen saver
// runs on, loaded when present. The runtime names none of them, so it starts
// wherever glibc and libstdc++ do; SDL is offered only the drivers whose
// libraries were found.

namespace saver {

// Call first, before SDL starts.
void loadClientLibraries();

}  // namespace saver
