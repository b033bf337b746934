#pragma once
// The runtime's entry: the command line picks the mode.

#include <string>
#include <vector>

namespace saver {

// args without the program name; returns the exit code.
int saverMain(const std::vector<std::string>& args);

}  // namespace saver
