/*
 * Takes the first non-empty argument that is not an option as the project to open, and ignores the
 * rest. With no such argument, the request stays NewProject.
 */
#include "studio/shell/command_line.h"

namespace studio {

StartupRequest parseCommandLine(const std::vector<std::string>& args) {
  StartupRequest request;
  bool options = true;
  for (const std::string& arg : args) {
    if (options && arg == "--") {
      options = false;
      continue;
    }
    // A lone "-" is longer than nothing but not than one, so it counts as a path; after "--" even
    // "-a.nap" is a path.
    if (options && arg.size() > 1 && arg[0] == '-') continue;
    if (arg.empty()) continue;
    request.action = StartupRequest::Action::OpenProject;
    request.path = arg;
    break;
  }
  return request;
}

}  // namespace studio
