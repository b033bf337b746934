#pragma once
// The runtime's command line: the screen-saver switches (/s, /p N, /l N, /c,
// /a, with "-" too and in any case) and the XScreenSaver forms (-root,
// -window-id ID), which draw into a window another program owns, and
// --idle-watch MINUTES, which starts the saver when the desktop is idle.

#include <optional>
#include <string>
#include <vector>

namespace saver {

enum class SaverMode { Run, Preview, Configure, ChangePassword, IdleWatch, Usage, Error };

struct SaverCommand {
  SaverMode mode = SaverMode::Configure;
  // The window to draw into (configure: the dialog's owner); none for a
  // window of our own.
  std::optional<unsigned long> window;
  // -root without XSCREENSAVER_WINDOW: the screen's root window.
  bool rootWindow = false;
  std::string error;  // for SaverMode::Error
  int idleMinutes = 0;  // for SaverMode::IdleWatch
};

// args without the program name; xscreensaverWindow is the value of
// XSCREENSAVER_WINDOW or null.
SaverCommand parseCommandLine(const std::vector<std::string>& args, const char* xscreensaverWindow);

// A window id in hex ("0x...") or decimal; none when the text is not one.
std::optional<unsigned long> parseWindowId(const std::string& text);

}  // namespace saver
