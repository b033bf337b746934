#include "studio/shell/window_placement.h"

namespace studio {
namespace {

constexpr const char* kMainSection = "MainWndPos";

bool stored(const Profile& profile, const char* section) {
  for (const char* key : {"x", "y", "w", "h"}) {
    if (profile.getString(section, key).empty()) return false;
  }
  return true;
}

CRect placed(const CRect& rect, const CRect& fallback, const std::vector<CRect>& screens) {
  return rect.IsRectEmpty() ? fallback : keepOnScreen(rect, screens);
}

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

CRect layoutRect(const WindowLayout& layout, ToolWindowKind kind) {
  switch (kind) {
    case ToolWindowKind::Cast:
      return layout.cast;
    case ToolWindowKind::Timeline:
      return layout.timeline;
    case ToolWindowKind::Information:
      return layout.information;
  }
  return CRect();
}

CRect loadMainWindowRect(const Profile& profile, const WindowLayout& layout,
                         const std::vector<CRect>& screens) {
  if (!stored(profile, kMainSection)) return layout.main;
  const int x = profile.getInt(kMainSection, "x", 0);
  const int y = profile.getInt(kMainSection, "y", 0);
  const CRect rect(x, y, x + profile.getInt(kMainSection, "w", 0),
                   y + profile.getInt(kMainSection, "h", 0));
  return placed(rect, layout.main, screens);
}

void saveMainWindowRect(Profile& profile, const CRect& rect) {
  profile.writeInt(kMainSection, "x", rect.left);
  profile.writeInt(kMainSection, "y", rect.top);
  profile.writeInt(kMainSection, "w", rect.Width());
  profile.writeInt(kMainSection, "h", rect.Height());
}

CRect loadToolWindowRect(const Profile& profile, ToolWindowKind kind, const WindowLayout& layout,
                         const std::vector<CRect>& screens) {
  const char* section = toolWindowSection(kind);
  const CRect fallback = layoutRect(layout, kind);
  if (!stored(profile, section)) return fallback;
  const CRect rect(profile.getInt(section, "x", 0), profile.getInt(section, "y", 0),
                   profile.getInt(section, "w", 0), profile.getInt(section, "h", 0));
  return placed(rect, fallback, screens);
}

void saveToolWindowRect(Profile& profile, ToolWindowKind kind, const CRect& rect) {
  const char* section = toolWindowSection(kind);
  profile.writeInt(section, "x", rect.left);
  profile.writeInt(section, "y", rect.top);
  profile.writeInt(section, "w", rect.right);
  profile.writeInt(section, "h", rect.bottom);
}

}  // namespace studio
