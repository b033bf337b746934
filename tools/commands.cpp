#include "tools/commands.h"

#include <ostream>

namespace tool {

const std::vector<Command>& commands() {
  static const std::vector<Command> list = {};
  return list;
}

static void printUsage(std::ostream& out) {
  out << "usage: tavrin-tool COMMAND [ARGUMENTS]\n\ncommands:\n";
  for (const Command& command : commands()) out << "  tavrin-tool " << command.synopsis << "\n";
  if (commands().empty()) out << "  (none yet)\n";
}

int runTool(const std::vector<std::string>& words, std::ostream& out, std::ostream& err) {
  if (words.empty() || words[0] == "help" || words[0] == "--help" || words[0] == "-h") {
    printUsage(out);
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
