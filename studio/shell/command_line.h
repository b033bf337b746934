#pragma once
// What the program does at start-up, from its arguments: open the project
// named by the first plain argument, or start a new one.

#include <string>
#include <vector>

namespace studio {

struct StartupRequest {
  enum class Action { NewProject, OpenProject };
  Action action = Action::NewProject;
  std::string path;
};

// args excludes the program name. Options start with "-" (there is no print
// verb, so the print options of other desktops are accepted and ignored);
// "--" ends the options.
StartupRequest parseCommandLine(const std::vector<std::string>& args);

}  // namespace studio
