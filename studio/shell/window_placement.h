#pragma once
// How the main window and its panels are kept in the settings file. The main
// window stores its rectangle as position, width and height; each panel keeps
// the design's section, with its floating rectangle's right and bottom edges
// under the keys "w" and "h", and beside them whether it is docked, where,
// how large, and whether it shows.

#include <vector>

#include "platform/wintypes.h"
#include "studio/shell/profile.h"
#include "studio/shell/window_layout.h"

namespace studio {

const char* toolWindowSection(ToolWindowKind kind);

// The layout as stored when it is whole and still fits the screens (the
// primary one first); otherwise, and when nothing is stored, the default layout.
WindowLayout loadWindowLayout(const Profile& profile, const std::vector<CRect>& screens,
                              const MainWindowChrome& chrome);
void saveWindowLayout(Profile& profile, const WindowLayout& layout);

}  // namespace studio
