#include "studio/shell/window_placement.h"

namespace studio {
namespace {

constexpr const char* kMainSection = "MainWndPos";

}  // namespace

const char* toolWindowSection(ToolWindowKind kind) {
  switch (kind) {
    case ToolWindowKind::Cast:
      return "MemberDlgPos";
    case ToolWindowKind::Timeline:
      return "TimelineDlgPos";
    case ToolWindowKind::Information:
      return "InfoDlgPos";
  }
  return "";
}

CRect loadMainWindowRect(const Profile& profile, CSize fullScreen) {
  int x = profile.getInt(kMainSection, "x", 0);
  int y = profile.getInt(kMainSection, "y", 0);
  int w = profile.getInt(kMainSection, "w", fullScreen.cx);
  int h = profile.getInt(kMainSection, "h", fullScreen.cy);
  return CRect(x, y, x + w, y + h);
}

void saveMainWindowRect(Profile& profile, const CRect& rect) {
  profile.writeInt(kMainSection, "x", rect.left);
  profile.writeInt(kMainSection, "y", rect.top);
  profile.writeInt(kMainSection, "w", rect.Width());
  profile.writeInt(kMainSection, "h", rect.Height());
}

CRect defaultToolWindowRect(ToolWindowKind kind, CSize fullScreen) {
  switch (kind) {
    case ToolWindowKind::Cast:
      return CRect(0, 0, fullScreen.cx / 3, fullScreen.cy / 2);
    case ToolWindowKind::Timeline:
      return CRect(0, 0, fullScreen.cx - 100, fullScreen.cy / 4);
    case ToolWindowKind::Information:
      return CRect(0, 0, 180, 298);
  }
  return CRect();
}

CRect loadToolWindowRect(const Profile& profile, ToolWindowKind kind, CSize fullScreen) {
  const char* section = toolWindowSection(kind);
  CRect fallback = defaultToolWindowRect(kind, fullScreen);
  return CRect(
      profile.getInt(section, "x", fallback.left), profile.getInt(section, "y", fallback.top),
      profile.getInt(section, "w", fallback.right), profile.getInt(section, "h", fallback.bottom));
}

void saveToolWindowRect(Profile& profile, ToolWindowKind kind, const CRect& rect) {
  const char* section = toolWindowSection(kind);
  profile.writeInt(section, "x", rect.left);
  profile.writeInt(section, "y", rect.top);
  profile.writeInt(section, "w", rect.right);
  profile.writeInt(section, "h", rect.bottom);
}

}  // namespace studio
