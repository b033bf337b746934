#pragma once

#include <iosfwd>

namespace saver {

// The switches the runtime understands.
void printUsage(std::ostream& out);

}  // namespace saver
