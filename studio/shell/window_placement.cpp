/*
 * Reads and writes the main window's rectangle and each panel's placement in a Profile, and on
 * loading chooses between the stored layout and a default one. loadWindowLayout builds the
 * defaults first. It then reads the main rectangle and each panel through loadPanel. It returns
 * the whole default layout if any panel's stored side is out of range or if the assembled layout
 * fails layoutFits. Every stored number passes through coordinate, so the later additions cannot
 * overflow.
 */
#include "studio/shell/window_placement.h"

#include <algorithm>
#include <optional>

namespace studio {
namespace {

constexpr const char* kMainSection = "MainWndPos";

// A key counts as stored only when its string is non-empty, and one missing key makes the whole
// group count as missing, so a section that is only partly written reads as absent.
bool stored(const Profile& profile, const char* section, std::initializer_list<const char*> keys) {
  for (const char* key : keys) {
    if (profile.getString(section, key).empty()) return false;
  }
  return true;
}

// Keys of our own beside the design's rectangle.
constexpr const char* kDockedKey = "Docked";
constexpr const char* kSideKey = "Side";
constexpr const char* kSizeKey = "Size";
constexpr const char* kShowKey = "Show";

// Far beyond any screen, yet sums of two stay far from overflowing.
constexpr int kFar = 1 << 20;

// A missing key reads as 0, and an out-of-range value is pulled to the nearest bound; for example,
// a stored 5000000 reads as 1048576.
int coordinate(const Profile& profile, const char* section, const char* key) {
  return std::clamp(profile.getInt(section, key, 0), -kFar, kFar);
}

// A panel an older version kept (a floating rectangle only) docks as at first;
// nullopt when what is stored cannot be a placement.
std::optional<PanelPlacement> loadPanel(const Profile& profile, ToolWindowKind kind,
                                        const PanelPlacement& atFirst) {
  const char* section = toolWindowSection(kind);
  // When any of the four keys is missing, the section holds no placement in this form, so the
  // given default is used instead of failing.
  if (!stored(profile, section, {kDockedKey, kSideKey, kSizeKey, kShowKey})) return atFirst;
  const int side = profile.getInt(section, kSideKey, -1);
  // A side outside Left..Bottom makes the whole stored layout unusable, and the caller then falls
  // back to the default layout.
  if (side < int(DockSide::Left) || side > int(DockSide::Bottom)) return std::nullopt;
  PanelPlacement place;
  place.visible = profile.getInt(section, kShowKey, 1) != 0;
  place.floating = profile.getInt(section, kDockedKey, 1) == 0;
  place.side = DockSide(side);
  place.extent = coordinate(profile, section, kSizeKey);
  // Without all four rectangle keys, the placement keeps the floatingRect of a default-constructed
  // PanelPlacement.
  if (stored(profile, section, {"x", "y", "w", "h"})) {
    place.floatingRect =
        CRect(coordinate(profile, section, "x"), coordinate(profile, section, "y"),
              coordinate(profile, section, "w"), coordinate(profile, section, "h"));
  }
  return place;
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

WindowLayout loadWindowLayout(const Profile& profile, const std::vector<CRect>& screens,
                              const MainWindowChrome& chrome) {
  // With no screens listed, the defaults are made for a 1024 by 768 screen at the origin.
  const CRect primary = screens.empty() ? CRect(0, 0, 1024, 768) : screens.front();
  const WindowLayout fallback = defaultLayout(primary, chrome);
  if (!stored(profile, kMainSection, {"x", "y", "w", "h"})) return fallback;
  WindowLayout layout;
  const int x = coordinate(profile, kMainSection, "x");
  const int y = coordinate(profile, kMainSection, "y");
  // Stored width and height become right and bottom here, and clamping keeps each sum within about
  // two million.
  layout.main = CRect(x, y, x + coordinate(profile, kMainSection, "w"),
                      y + coordinate(profile, kMainSection, "h"));
  // Panel defaults are derived from the stored main rectangle, not from the screen, so a panel
  // without its own keys docks around where the main window really is.
  const WindowLayout panelsAtFirst = defaultLayout(layout.main, chrome);
  for (ToolWindowKind kind : kToolWindowKinds) {
    const std::optional<PanelPlacement> place = loadPanel(profile, kind, panelsAtFirst.panel(kind));
    if (!place) return fallback;
    layout.panel(kind) = *place;
  }
  // Fitting is checked on the whole assembled layout; when it fails, nothing stored is kept, not
  // even the main rectangle.
  return layoutFits(layout, screens, chrome) ? layout : fallback;
}

void saveWindowLayout(Profile& profile, const WindowLayout& layout) {
  profile.writeInt(kMainSection, "x", layout.main.left);
  profile.writeInt(kMainSection, "y", layout.main.top);
  profile.writeInt(kMainSection, "w", layout.main.Width());
  profile.writeInt(kMainSection, "h", layout.main.Height());
  for (ToolWindowKind kind : kToolWindowKinds) {
    const char* section = toolWindowSection(kind);
    const PanelPlacement& place = layout.panel(kind);
    profile.writeInt(section, kDockedKey, place.floating ? 0 : 1);
    profile.writeInt(section, kSideKey, int(place.side));
    profile.writeInt(section, kSizeKey, place.extent);
    profile.writeInt(section, kShowKey, place.visible ? 1 : 0);
    // Docked, the last floating rectangle stays as it was.
    if (!place.floating || place.floatingRect.IsRectEmpty()) continue;
    profile.writeInt(section, "x", place.floatingRect.left);
    profile.writeInt(section, "y", place.floatingRect.top);
    // Right and bottom edges go under "w" and "h", which matches how loadPanel builds its CRect
    // from them.
    profile.writeInt(section, "w", place.floatingRect.right);
    profile.writeInt(section, "h", place.floatingRect.bottom);
  }
}

}  // namespace studio
