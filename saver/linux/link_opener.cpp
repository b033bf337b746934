#include "saver/link_opener.h"

#include <signal.h>
#include <spawn.h>

extern char** environ;

namespace saver {

bool openLink(const std::string& link) {
  if (!isWebLink(link)) return false;
  // The handler outlives us; nobody waits for it.
  signal(SIGCHLD, SIG_IGN);
  std::string program = "xdg-open";
  char* argv[] = {program.data(), const_cast<char*>(link.c_str()), nullptr};
  pid_t child = 0;
  return posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv, environ) == 0;
}

}  // namespace saver
