/*
 * Turns the program's arguments into one saver command. `-help` and `-idle-watch` end the scan at
 * once, and `-window-id` or `-root` choose a window. XScreenSaver's own flags are skipped, and
 * everything else is joined with spaces and read as a screen-saver switch. `parseWindowId` checks
 * both `-window-id` and `XSCREENSAVER_WINDOW`.
 */
#include "saver/command_line.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>

namespace saver {

namespace {

bool isOneOf(const std::string& arg, std::initializer_list<const char*> names) {
  return std::any_of(names.begin(), names.end(), [&](const char* name) { return arg == name; });
}

// XScreenSaver's standard flags that mean nothing to us, with and without a value.
bool isIgnoredFlag(const std::string& arg) {
  return isOneOf(arg, {"-fps", "--fps", "-no-fps", "--no-fps", "-install", "--install",
                       "-noinstall", "--noinstall", "-mono", "--mono", "-pair", "--pair", "-window",
                       "--window", "-sync", "--sync", "-verbose", "--verbose"});
}
bool isIgnoredFlagWithValue(const std::string& arg) {
  return isOneOf(arg, {"-visual", "--visual", "-geometry", "--geometry", "-display", "--display",
                       "-delay", "--delay"});
}

// The design's switch: the letter after the first "/" or "-", and the decimal
// window number after it (0 when absent or not a number).
SaverCommand parseSwitch(const std::string& text) {
  // Starts as Configure with no window, so text without "/" or "-" opens the dialog.
  SaverCommand command;
  const std::size_t at = text.find_first_of("/-");
  if (at == std::string::npos || at + 1 >= text.size()) return command;
  const char letter = char(std::tolower(static_cast<unsigned char>(text[at + 1])));
  std::size_t pos = at + 2;
  // "/c:N" names the window that owns the dialog.
  if (pos < text.size() && text[pos] == ':') ++pos;
  while (pos < text.size() && std::isspace(static_cast<unsigned char>(text[pos]))) ++pos;
  unsigned long number = 0;
  bool overflow = false;
  for (; pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos])); ++pos) {
    const unsigned long digit = unsigned(text[pos] - '0');
    // The check is made before the multiply, so the first digit that would wrap sets the flag. An
    // overflowing number then counts as absent.
    if (number > (~0UL - digit) / 10) overflow = true;
    number = number * 10 + digit;
  }
  if (overflow) number = 0;
  // Any letter other than s, p, l and a falls to Configure; only 'c' keeps the number as the
  // dialog's owner.
  switch (letter) {
    case 's':
      command.mode = SaverMode::Run;
      break;
    case 'p':
    case 'l':
      if (number == 0) return {SaverMode::Error, {}, false, "no window to preview in"};
      command.mode = SaverMode::Preview;
      command.window = number;
      break;
    case 'a':
      command.mode = SaverMode::ChangePassword;
      break;
    default:
      command.mode = SaverMode::Configure;
      if (letter == 'c' && number != 0) command.window = number;
  }
  return command;
}

// --idle-watch MINUTES, from 1 to a day.
SaverCommand parseIdleWatch(const std::string& flag, const std::string* value) {
  const std::string error = flag + " needs minutes from 1 to 1440";
  // At most four digits, so the sum cannot overflow. Leading zeros pass, so "0060" is 60 minutes.
  if (!value || value->empty() || value->size() > 4) return {SaverMode::Error, {}, false, error};
  int minutes = 0;
  for (char c : *value) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return {SaverMode::Error, {}, false, error};
    minutes = minutes * 10 + (c - '0');
  }
  if (minutes < 1 || minutes > 1440) return {SaverMode::Error, {}, false, error};
  return {SaverMode::IdleWatch, {}, false, {}, minutes};
}

}  // namespace

std::optional<unsigned long> parseWindowId(const std::string& text) {
  // Requiring a leading digit rules out signs and spaces that `strtoul` would otherwise accept.
  if (text.empty() || !std::isdigit(static_cast<unsigned char>(text[0]))) return std::nullopt;
  // "0x" alone is not taken as hex; read in decimal it stops at 'x' and is rejected by the end
  // check.
  const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
  errno = 0;
  char* end = nullptr;
  const unsigned long value = std::strtoul(text.c_str(), &end, hex ? 16 : 10);
  // Trailing text, out-of-range values and 0 are all rejected.
  if (errno != 0 || *end != '\0' || value == 0) return std::nullopt;
  return value;
}

SaverCommand parseCommandLine(const std::vector<std::string>& args,
                              const char* xscreensaverWindow) {
  bool root = false;
  std::optional<std::string> windowId;
  std::string rest;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (isOneOf(arg, {"--help", "-help"})) return {SaverMode::Usage, {}, false, {}};
    if (isOneOf(arg, {"-idle-watch", "--idle-watch"}))
      return parseIdleWatch(arg, i + 1 < args.size() ? &args[i + 1] : nullptr);
    if (isOneOf(arg, {"-root", "--root"})) {
      root = true;
    } else if (isOneOf(arg, {"-window-id", "--window-id"})) {
      if (i + 1 >= args.size()) return {SaverMode::Error, {}, false, arg + " needs a window id"};
      windowId = args[++i];
    } else if (arg.rfind("--window-id=", 0) == 0) {
      windowId = arg.substr(12);
    } else if (isIgnoredFlagWithValue(arg)) {
      // Skips the flag's value; at the end of the list this just ends the loop.
      ++i;
    } else if (!isIgnoredFlag(arg)) {
      // Separate arguments are joined with a space, so "/p" followed by "1234" reaches
      // `parseSwitch` as "/p 1234".
      rest += (rest.empty() ? "" : " ") + arg;
    }
  }
  // An explicit window id outranks `-root`.
  if (windowId) {
    const auto id = parseWindowId(*windowId);
    if (!id) return {SaverMode::Error, {}, false, "not a window id: " + *windowId};
    return {SaverMode::Preview, id, false, {}};
  }
  if (root) {
    // With no window in the environment, the saver runs on the screen's root window.
    if (!xscreensaverWindow || !*xscreensaverWindow) return {SaverMode::Run, {}, true, {}};
    const auto id = parseWindowId(xscreensaverWindow);
    if (!id)
      return {SaverMode::Error,
              {},
              false,
              std::string("XSCREENSAVER_WINDOW is not a window id: ") + xscreensaverWindow};
    return {SaverMode::Run, id, false, {}};
  }
  return parseSwitch(rest);
}

}  // namespace saver
