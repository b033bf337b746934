/*
 * Accepts a label link only when it is an http, https or mailto address with no control
 * characters, then starts xdg-open on it through posix_spawnp, passing the link as one argument
 * with no shell.
 */
#include "saver/link_opener.h"

#include <signal.h>
#include <spawn.h>
#include <algorithm>
#include <cctype>

extern char** environ;

namespace saver {

namespace {

bool startsWithNoCase(const std::string& text, const std::string& prefix) {
  return text.size() > prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
           return a == std::tolower(static_cast<unsigned char>(b));
         });
}

}  // namespace

bool isWebLink(const std::string& link) {
  const bool web = startsWithNoCase(link, "http://") || startsWithNoCase(link, "https://") ||
                   startsWithNoCase(link, "mailto:");
  return web && std::none_of(link.begin(), link.end(),
                             [](char c) { return std::iscntrl(static_cast<unsigned char>(c)); });
}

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
