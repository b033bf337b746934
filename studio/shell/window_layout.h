#pragma once
// The main window and its three panels: where they go on a first start (or
// when the user asks for that layout again), and whether a remembered layout
// still fits the screens there are now.

#include <vector>

#include "platform/wintypes.h"

namespace studio {

enum class ToolWindowKind { Cast, Timeline, Information };

// What the main window's frame takes above its client area (title bar, menu
// bar and toolbar) and below it (status bar and the frame's lower edge).
struct MainWindowChrome {
  int top = 0;
  int bottom = 0;
};

enum class DockSide { Left, Right, Top, Bottom };

struct PanelPlacement {
  bool visible = true;
  bool floating = false;
  DockSide side = DockSide::Left;
  // Docked: the width at the left or right, the height at the top or bottom.
  int extent = 0;
  // Floating: the window's rectangle, frame included.
  CRect floatingRect;

  bool operator==(const PanelPlacement&) const = default;
};

struct WindowLayout {
  CRect main;  // frame included
  PanelPlacement cast;
  PanelPlacement timeline;
  PanelPlacement information;

  PanelPlacement& panel(ToolWindowKind kind);
  const PanelPlacement& panel(ToolWindowKind kind) const;
  bool operator==(const WindowLayout&) const = default;
};

inline constexpr ToolWindowKind kToolWindowKinds[] = {
    ToolWindowKind::Cast, ToolWindowKind::Timeline, ToolWindowKind::Information};

// available: the primary screen's area without panels. The main window fills
// it; cast docked at the left, information at the right, timeline along the bottom.
WindowLayout defaultLayout(const CRect& available, const MainWindowChrome& chrome);

// The main window and every floating panel lie on a screen, and the docked
// panels leave the stage view room inside the main window.
bool layoutFits(const WindowLayout& layout, const std::vector<CRect>& screens,
                const MainWindowChrome& chrome);

}  // namespace studio
