/*
 * Keeps the list of subcommands that each command file adds through a static CommandRegistration,
 * and runs the one whose name matches the first word, or prints the usage.
 */
#include "tools/commands.h"

#include <algorithm>
#include <cstring>
#include <ostream>

#include "tools/command_registry.h"

namespace tool {

namespace {

std::vector<Command>& registered() {
  // A function-local static is built on first use, so registrations from other files' static
  // initializers find it ready whatever order they run in.
  static std::vector<Command> list;
  return list;
}

}  // namespace

CommandRegistration::CommandRegistration(const Command& command) {
  std::vector<Command>& list = registered();
  list.push_back(command);
  // Re-sorting after each insert keeps the usage list in name order, whatever order the files
  // register in.
  std::sort(list.begin(), list.end(),
            [](const Command& a, const Command& b) { return std::strcmp(a.name, b.name) < 0; });
}

const std::vector<Command>& commands() { return registered(); }

static void printUsage(std::ostream& out) {
  out << "usage: tavrin-tool COMMAND [ARGUMENTS]\n\ncommands:\n";
  for (const Command& command : commands()) out << "  tavrin-tool " << command.synopsis << "\n";
}

int runTool(const std::vector<std::string>& words, std::ostream& out, std::ostream& err) {
  if (words.empty() || words[0] == "help" || words[0] == "--help" || words[0] == "-h") {
    printUsage(out);
    // No words at all is a usage error (exit 2), while asking for help explicitly exits 0.
    return words.empty() ? kExitBadArguments : kExitOk;
  }
  for (const Command& command : commands()) {
    if (words[0] == command.name) {
      return command.run(std::vector<std::string>(words.begin() + 1, words.end()), out, err);
    }
  }
  err << "tavrin-tool: unknown command \"" << words[0] << "\"\n";
  printUsage(err);
  return kExitBadArguments;
}

}  // namespace tool
