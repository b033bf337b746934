#include "studio/shell/window_layout.h"

#include <algorithm>

namespace studio {
namespace {

// Three columns of cast cells and a scroll bar.
constexpr int kCastMinWidth = 280;
constexpr int kCastMaxWidth = 420;
constexpr int kTimelineMinHeight = 150;
constexpr int kTimelineMaxHeight = 320;
// Wide enough for the title "インフォメーション" and for the rows.
constexpr int kInformationWidth = 260;
// What the stage view keeps at the least between the docked panels.
constexpr int kStageMinWidth = 240;
constexpr int kStageMinHeight = 160;
// Window managers may put a maximised window's border just off the screen.
constexpr int kScreenSlack = 8;

// A share of extent held between low and high, but never more than limit.
int share(int extent, int percent, int low, int high, int limit) {
  return std::max(0, std::min(std::clamp(extent * percent / 100, low, high), limit));
}

bool onOneScreen(const CRect& rect, const std::vector<CRect>& screens) {
  for (const CRect& screen : screens) {
    if (rect.left >= screen.left - kScreenSlack && rect.top >= screen.top - kScreenSlack &&
        rect.right <= screen.right + kScreenSlack && rect.bottom <= screen.bottom + kScreenSlack) {
      return true;
    }
  }
  return false;
}

bool horizontal(DockSide side) { return side == DockSide::Left || side == DockSide::Right; }

}  // namespace

PanelPlacement& WindowLayout::panel(ToolWindowKind kind) {
  switch (kind) {
    case ToolWindowKind::Cast:
      return cast;
    case ToolWindowKind::Timeline:
      return timeline;
    case ToolWindowKind::Information:
      break;
  }
  return information;
}

const PanelPlacement& WindowLayout::panel(ToolWindowKind kind) const {
  return const_cast<WindowLayout*>(this)->panel(kind);
}

WindowLayout defaultLayout(const CRect& available, const MainWindowChrome& chrome) {
  WindowLayout layout;
  layout.main = available;
  const int width = std::max(0, int(available.Width()));
  const int client = std::max(0, int(available.Height()) - chrome.top - chrome.bottom);
  layout.cast = {true, false, DockSide::Left,
                 share(width, 22, kCastMinWidth, kCastMaxWidth, width / 3), CRect()};
  layout.information = {true, false, DockSide::Right, std::min(kInformationWidth, width / 4),
                        CRect()};
  layout.timeline = {
      true, false, DockSide::Bottom,
      share(int(available.Height()), 28, kTimelineMinHeight, kTimelineMaxHeight, client / 3),
      CRect()};
  return layout;
}

bool layoutFits(const WindowLayout& layout, const std::vector<CRect>& screens,
                const MainWindowChrome& chrome) {
  if (layout.main.IsRectEmpty() || !onOneScreen(layout.main, screens)) return false;
  int across = 0;
  int down = 0;
  for (ToolWindowKind kind : kToolWindowKinds) {
    const PanelPlacement& place = layout.panel(kind);
    if (!place.visible) continue;
    if (place.floating) {
      if (place.floatingRect.IsRectEmpty() || !onOneScreen(place.floatingRect, screens)) {
        return false;
      }
    } else {
      if (place.extent <= 0) return false;
      (horizontal(place.side) ? across : down) += place.extent;
    }
  }
  const int clientHeight = int(layout.main.Height()) - chrome.top - chrome.bottom;
  return int(layout.main.Width()) - across >= kStageMinWidth &&
         clientHeight - down >= kStageMinHeight;
}

}  // namespace studio
