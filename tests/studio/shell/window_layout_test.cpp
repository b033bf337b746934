/*
 * Tests the window layout functions. defaultLayout docks the cast panel left, the information
 * panel right and the timeline at the bottom of a main window that fills the available area, with
 * panel sizes growing with the screen. layoutFits decides whether a layout still lies on the given
 * screens and leaves the stage room.
 */
#include "studio/shell/window_layout.h"

#include <gtest/gtest.h>

#include <vector>

using studio::DockSide;
using studio::MainWindowChrome;
using studio::PanelPlacement;
using studio::WindowLayout;

TEST(StudioWindowLayout, DefaultDocksEveryPanelAndLeavesTheStageTheMiddle) {
  const struct {
    CRect available;
    // Each case is an available work area and the main window chrome, whose top and bottom are
    // taken off the height to give the client area.
    MainWindowChrome chrome;
  } cases[] = {
      {CRect(0, 0, 1920, 1080), {90, 32}},
      {CRect(0, 0, 1920, 1040), {90, 32}},  // a panel at the bottom
      {CRect(0, 0, 1366, 768), {90, 32}},
      {CRect(0, 27, 1280, 800), {90, 32}},   // a panel at the top
      {CRect(0, 0, 1024, 600), {90, 32}},    // a netbook
      {CRect(-1280, 0, 0, 1024), {70, 24}},  // a primary screen left of the origin
      {CRect(0, 0, 1920, 1080), {120, 40}},  // 3840 x 2160 at scale 2
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.available.Width() << "x" << c.available.Height());
    const WindowLayout layout = studio::defaultLayout(c.available, c.chrome);
    EXPECT_EQ(layout.main, c.available);
    const struct {
      const PanelPlacement& place;
      DockSide side;
    } panels[] = {{layout.cast, DockSide::Left},
                  {layout.information, DockSide::Right},
                  {layout.timeline, DockSide::Bottom}};
    for (const auto& panel : panels) {
      EXPECT_TRUE(panel.place.visible);
      EXPECT_FALSE(panel.place.floating);
      EXPECT_EQ(panel.place.side, panel.side);
      EXPECT_GT(panel.place.extent, 0);
    }
    // The stage view keeps at least a third of the width and half the client height.
    EXPECT_GT(c.available.Width() - layout.cast.extent - layout.information.extent,
              c.available.Width() / 3);
    const int client = c.available.Height() - c.chrome.top - c.chrome.bottom;
    EXPECT_GE(client - layout.timeline.extent, client / 2);
    // Every default layout must pass the same check that is applied to saved layouts.
    EXPECT_TRUE(studio::layoutFits(layout, {c.available}, c.chrome));
  }
}

TEST(StudioWindowLayout, PanelSizesFollowTheScreenWithinLimits) {
  const MainWindowChrome chrome{90, 32};
  // A 1920 x 1080 screen gets cast and timeline panels at least as large as a 1366 x 768 screen
  // does.
  const auto large = studio::defaultLayout(CRect(0, 0, 1920, 1080), chrome);
  const auto small = studio::defaultLayout(CRect(0, 0, 1366, 768), chrome);
  EXPECT_GE(large.cast.extent, small.cast.extent);
  EXPECT_GE(large.timeline.extent, small.timeline.extent);
  // Three columns of cast cells fit on a large screen.
  EXPECT_GE(large.cast.extent, 3 * 120);
  // The information panel is wide enough for its title and rows wherever there is room.
  EXPECT_GE(small.information.extent, 240);
  EXPECT_GE(small.timeline.extent, 150);
}

TEST(StudioWindowLayout, ASavedLayoutFitsOnlyWhereItsWindowsStillLie) {
  const CRect primary(0, 0, 1366, 740);
  const CRect second(1366, 0, 3286, 1080);
  const MainWindowChrome chrome{90, 32};
  const WindowLayout docked = studio::defaultLayout(primary, chrome);
  // with copies the docked default and applies one change, so each case differs from a fitting
  // layout in a single field.
  auto with = [&](auto change) {
    WindowLayout layout = docked;
    change(layout);
    return layout;
  };
  // The main window must lie on a listed screen, allowing the few pixels a maximised frame
  // overhangs. A visible floating panel needs a rectangle on a screen, and the side panels
  // together must leave room. The timeline must not exceed the client height, docked panels need a
  // positive extent, and an empty screen list fits nothing.
  const struct {
    const char* what;
    WindowLayout layout;
    std::vector<CRect> screens;
    bool fits;
  } cases[] = {
      {"the default", docked, {primary}, true},
      {"main window on a monitor that is gone",
       with([&](WindowLayout& l) { l.main = CRect(1500, 100, 2900, 900); }),
       {primary},
       false},
      {"main window on a monitor that is still there",
       with([&](WindowLayout& l) { l.main = CRect(1500, 100, 2900, 900); }),
       {primary, second},
       true},
      {"main window from a larger screen",
       with([&](WindowLayout& l) { l.main = CRect(0, 0, 1920, 1080); }),
       {primary},
       false},
      {"a maximised frame a few pixels over the edges",
       with([&](WindowLayout& l) { l.main = CRect(-4, -4, 1370, 744); }),
       {primary},
       true},
      {"floating panel on a monitor that is gone",
       with([&](WindowLayout& l) {
         l.cast.floating = true;
         l.cast.floatingRect = CRect(2000, 100, 2400, 600);
       }),
       {primary},
       false},
      {"floating panel on the second monitor",
       with([&](WindowLayout& l) {
         l.cast.floating = true;
         l.cast.floatingRect = CRect(2000, 100, 2400, 600);
       }),
       {primary, second},
       true},
      {"hidden floating panel where no monitor is",
       with([&](WindowLayout& l) {
         // Hidden, so its rectangle off every screen does not count against the layout.
         l.timeline.floating = true;
         l.timeline.visible = false;
         l.timeline.floatingRect = CRect(5000, 100, 5400, 600);
       }),
       {primary},
       true},
      {"floating panel without a rectangle",
       with([&](WindowLayout& l) { l.information.floating = true; }),
       {primary},
       false},
      {"side panels wider than the window",
       with([&](WindowLayout& l) {
         // 700 + 500 = 1200 leaves only 166 of the 1366 pixels for the stage, and the layout is
         // refused.
         l.cast.extent = 700;
         l.information.extent = 500;
       }),
       {primary},
       false},
      {"both side panels on one side, still room",
       with([&](WindowLayout& l) { l.information.side = DockSide::Left; }),
       {primary},
       true},
      {"timeline taller than the client area",
       with([&](WindowLayout& l) { l.timeline.extent = 600; }),
       {primary},
       false},
      {"a docked panel of no size",
       with([&](WindowLayout& l) { l.cast.extent = 0; }),
       {primary},
       false},
      {"no screens known", docked, {}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(studio::layoutFits(c.layout, c.screens, chrome), c.fits) << c.what;
  }
}
