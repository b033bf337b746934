#pragma once
// Where the main window and the three tool windows go on a first start (or
// when the user asks for that layout again), and how a remembered rectangle
// is brought back onto a screen that still exists.

#include <vector>

#include "platform/wintypes.h"

namespace studio {

// What the main window's frame takes above its client area (title bar, menu
// bar and toolbar) and below it (status bar and the frame's lower edge).
struct MainWindowChrome {
  int top = 0;
  int bottom = 0;
};

// Every rectangle includes its window's frame.
struct WindowLayout {
  CRect main;
  CRect cast;
  CRect timeline;
  CRect information;
};

// available: the primary screen's area without panels.
WindowLayout firstStartLayout(const CRect& available, const MainWindowChrome& chrome);

// The rectangle unchanged when it lies wholly on one of the screens' areas;
// otherwise shrunk to fit and moved onto the screen it overlaps most (the
// first screen, the primary one, when it overlaps none).
CRect keepOnScreen(const CRect& rect, const std::vector<CRect>& screens);

}  // namespace studio
