#pragma once
// Where the main window and the three tool windows open, and how their
// rectangles are kept in the settings file. The main window stores width and
// height; the tool windows store right and bottom edges under the same keys.

#include "platform/wintypes.h"
#include "studio/shell/profile.h"

namespace studio {

enum class ToolWindowKind { Cast, Timeline, Information };

const char* toolWindowSection(ToolWindowKind kind);

// fullScreen is the desktop's usable size (the primary screen's available geometry).
CRect loadMainWindowRect(const Profile& profile, CSize fullScreen);
void saveMainWindowRect(Profile& profile, const CRect& rect);

CRect defaultToolWindowRect(ToolWindowKind kind, CSize fullScreen);
CRect loadToolWindowRect(const Profile& profile, ToolWindowKind kind, CSize fullScreen);
void saveToolWindowRect(Profile& profile, ToolWindowKind kind, const CRect& rect);

}  // namespace studio
