#pragma once
// What starts an installed screen saver when the session is idle, for the
// sessions XScreenSaver does not serve: a "timeout" line in swayidle's
// settings (sway and compositors like it), autostart entries that set X's
// idle time and start xss-lock with the saver (X11 sessions without
// XScreenSaver), or an autostart entry that starts the saver's own idle
// watcher, which asks GNOME or KDE over D-Bus. Programs go in as they are: callers pass only paths
// made of characters no shell or entry treats specially (plainPath).

#include <optional>
#include <string>

namespace tool {

enum class IdleForm { Swayidle, XssLock, Desktop };

std::optional<IdleForm> idleFormNamed(const std::string& name);

// True when the path holds only letters, digits and / . _ - + , : @ % and
// non-ASCII bytes, so it needs no quoting anywhere.
bool plainPath(const std::string& path);

// swayidle's settings with a line that runs "program /s" after the minutes;
// a line for the same program is replaced, every other line kept.
std::string addSwayidleTimeout(const std::string& text, const std::string& program, int minutes);
// The settings without the lines for program; removed counts them.
std::string removeSwayidleTimeout(const std::string& text, const std::string& program,
                                  int& removed);

// The autostart entry that starts xss-lock with "program /s".
std::string xssLockEntry(const std::string& program);
// The autostart entry that sets X's idle time to the minutes.
std::string idleTimeEntry(int minutes);
// The autostart entry that runs "program --idle-watch minutes".
std::string idleWatchEntry(const std::string& program, int minutes);

}  // namespace tool
