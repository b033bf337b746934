#pragma once
// Where the main window and the three tool windows open, and how their
// rectangles are kept in the settings file. The main window stores width and
// height; the tool windows store right and bottom edges under the same keys.

#include <vector>

#include "platform/wintypes.h"
#include "studio/shell/profile.h"
#include "studio/shell/window_layout.h"

namespace studio {

enum class ToolWindowKind { Cast, Timeline, Information };

const char* toolWindowSection(ToolWindowKind kind);
CRect layoutRect(const WindowLayout& layout, ToolWindowKind kind);

// A window with nothing stored opens where the first-start layout puts it; a
// stored rectangle comes back onto one of the screens (the primary one first).
CRect loadMainWindowRect(const Profile& profile, const WindowLayout& layout,
                         const std::vector<CRect>& screens);
void saveMainWindowRect(Profile& profile, const CRect& rect);

CRect loadToolWindowRect(const Profile& profile, ToolWindowKind kind, const WindowLayout& layout,
                         const std::vector<CRect>& screens);
void saveToolWindowRect(Profile& profile, ToolWindowKind kind, const CRect& rect);

}  // namespace studio
