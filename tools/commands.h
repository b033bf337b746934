#pragma once
// The subcommands of tavrin-tool.

#include <iosfwd>
#include <string>
#include <vector>

namespace tool {

// Exit codes shared by every subcommand.
constexpr int kExitOk = 0;
constexpr int kExitBadFile = 1;
constexpr int kExitBadArguments = 2;

struct Command {
  const char* name;
  const char* synopsis;  // the usage line after "tavrin-tool"
  int (*run)(const std::vector<std::string>& words, std::ostream& out, std::ostream& err);
};

// Every subcommand, by name.
const std::vector<Command>& commands();

// Runs the subcommand named by words[0]; prints the usage for none, "help",
// "--help" or "-h".
int runTool(const std::vector<std::string>& words, std::ostream& out, std::ostream& err);

}  // namespace tool
