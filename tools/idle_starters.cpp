/*
 * Builds the text of each idle starter: a swayidle timeout line and three autostart desktop
 * entries, each running the program exactly as given followed by /s or --idle-watch. Adding a
 * swayidle line first drops every existing line for the same program, so repeated installs leave a
 * single line. Removal uses the same line matcher, so it removes exactly the lines an install
 * would replace.
 */
#include "tools/idle_starters.h"

#include <cctype>
#include <sstream>

namespace tool {

namespace {

std::string saverCommand(const std::string& program) { return program + " /s"; }

// Ours: "timeout N 'program /s'" with exactly this program.
bool isTimeoutFor(const std::string& line, const std::string& program) {
  // The first word must be "timeout" and the second may be any word, since the seconds are not
  // checked; the rest must be exactly " 'PROGRAM /s'". For program /usr/bin/x, "timeout 300
  // '/usr/bin/x /s'" matches, while extra spaces or a trailing comment do not.
  std::istringstream words(line);
  std::string keyword, seconds;
  words >> keyword >> seconds;
  std::string rest;
  std::getline(words, rest);
  return keyword == "timeout" && rest == " '" + saverCommand(program) + "'";
}

std::string withoutTimeouts(const std::string& text, const std::string& program, int& removed) {
  std::istringstream lines(text);
  std::string kept;
  removed = 0;
  for (std::string line; std::getline(lines, line);) {
    if (isTimeoutFor(line, program)) {
      ++removed;
      continue;
    }
    // Every kept line ends with "\n", so a last line without one gains it.
    kept += line + "\n";
  }
  return kept;
}

std::string desktopEntry(const std::string& name, const std::string& exec) {
  return "[Desktop Entry]\nType=Application\nName=" + name + "\nExec=" + exec +
         "\nNoDisplay=true\nX-GNOME-Autostart-enabled=true\n";
}

}  // namespace

std::optional<IdleForm> idleFormNamed(const std::string& name) {
  if (name == "swayidle") return IdleForm::Swayidle;
  if (name == "xss-lock") return IdleForm::XssLock;
  if (name == "desktop") return IdleForm::Desktop;
  return std::nullopt;
}

bool plainPath(const std::string& path) {
  if (path.empty()) return false;
  for (char c : path) {
    const auto u = static_cast<unsigned char>(c);
    // Bytes from 0x80 up pass unchecked, so UTF-8 names are accepted; the cast to unsigned char
    // keeps isalnum defined for those bytes.
    if (u >= 0x80 || std::isalnum(u)) continue;
    if (std::string("/._-+,:@%").find(c) == std::string::npos) return false;
  }
  return true;
}

std::string addSwayidleTimeout(const std::string& text, const std::string& program, int minutes) {
  int removed = 0;
  // Minutes become seconds and the new line goes at the end: 5 minutes for /usr/bin/x gives
  // "timeout 300 '/usr/bin/x /s'".
  return withoutTimeouts(text, program, removed) + "timeout " + std::to_string(minutes * 60) +
         " '" + saverCommand(program) + "'\n";
}

std::string removeSwayidleTimeout(const std::string& text, const std::string& program,
                                  int& removed) {
  return withoutTimeouts(text, program, removed);
}

std::string xssLockEntry(const std::string& program) {
  return desktopEntry("Tavrin screen saver", "xss-lock -- " + saverCommand(program));
}

std::string idleTimeEntry(int minutes) {
  // The entry runs "xset s" with seconds, so 10 minutes becomes "xset s 600".
  return desktopEntry("Tavrin screen saver idle time", "xset s " + std::to_string(minutes * 60));
}

std::string idleWatchEntry(const std::string& program, int minutes) {
  return desktopEntry("Tavrin screen saver idle watch",
                      program + " --idle-watch " + std::to_string(minutes));
}

}  // namespace tool
