#include "studio/shell/window_layout.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

bool inside(const CRect& inner, const CRect& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

bool overlap(const CRect& a, const CRect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

}  // namespace

TEST(StudioWindowLayout, FirstStartKeepsEveryWindowOnScreenAndClearOfTheOthers) {
  const struct {
    CRect available;
    studio::MainWindowChrome chrome;
  } cases[] = {
      {CRect(0, 0, 1920, 1080), {90, 32}},
      {CRect(0, 0, 1920, 1040), {90, 32}},  // a panel at the bottom
      {CRect(0, 0, 1366, 768), {90, 32}},
      {CRect(0, 27, 1280, 800), {90, 32}},   // a panel at the top
      {CRect(0, 0, 1024, 600), {90, 32}},    // a netbook
      {CRect(-1280, 0, 0, 1024), {70, 24}},  // a primary screen left of the origin
      {CRect(0, 0, 3840, 2160), {120, 40}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.available.Width() << "x" << c.available.Height());
    const studio::WindowLayout layout = studio::firstStartLayout(c.available, c.chrome);
    EXPECT_EQ(layout.main, c.available);
    const CRect client(c.available.left, c.available.top + c.chrome.top, c.available.right,
                       c.available.bottom - c.chrome.bottom);
    const CRect tools[] = {layout.cast, layout.timeline, layout.information};
    for (const CRect& tool : tools) {
      EXPECT_FALSE(tool.IsRectEmpty());
      // On screen, and clear of the menu bar, the toolbar and the status bar.
      EXPECT_TRUE(inside(tool, client));
    }
    EXPECT_FALSE(overlap(layout.cast, layout.timeline));
    EXPECT_FALSE(overlap(layout.cast, layout.information));
    EXPECT_FALSE(overlap(layout.timeline, layout.information));
    // Cast at the left, information at the right, timeline along the bottom.
    EXPECT_LT(layout.cast.left - client.left, 10);
    EXPECT_LT(client.right - layout.information.right, 10);
    EXPECT_LT(client.bottom - layout.timeline.bottom, 10);
    EXPECT_GT(layout.timeline.Width(), c.available.Width() * 9 / 10);
    // The stage keeps the middle: the side windows leave at least a third of the width.
    EXPECT_GT(layout.information.left - layout.cast.right, c.available.Width() / 3);
  }
}

TEST(StudioWindowLayout, SizesFollowTheScreenWithinLimits) {
  const studio::MainWindowChrome chrome{90, 32};
  const auto large = studio::firstStartLayout(CRect(0, 0, 1920, 1080), chrome);
  const auto small = studio::firstStartLayout(CRect(0, 0, 1366, 768), chrome);
  EXPECT_GE(large.cast.Width(), small.cast.Width());
  EXPECT_GE(large.timeline.Height(), small.timeline.Height());
  // Three columns of cast cells fit on a large screen.
  EXPECT_GE(large.cast.Width(), 3 * 120);
  // The information window is wide enough for its title and rows wherever there is room.
  EXPECT_GE(small.information.Width(), 240);
  EXPECT_GE(small.information.Height(), 250);
}

TEST(StudioWindowLayout, KeepOnScreen) {
  const CRect primary(0, 0, 1366, 768);
  const CRect right(1366, 0, 3286, 1080);
  const struct {
    const char* what;
    CRect rect;
    std::vector<CRect> screens;
    CRect expected;
  } cases[] = {
      {"inside stays", CRect(100, 100, 500, 400), {primary}, CRect(100, 100, 500, 400)},
      {"vanished monitor", CRect(2000, 100, 2400, 600), {primary}, CRect(966, 100, 1366, 600)},
      {"monitor still there",
       CRect(2000, 100, 2400, 600),
       {primary, right},
       CRect(2000, 100, 2400, 600)},
      {"above and left", CRect(-500, -300, -100, 0), {primary}, CRect(0, 0, 400, 300)},
      {"larger than the screen", CRect(0, 0, 1920, 1080), {primary}, primary},
      {"hanging over the edge",
       CRect(1200, 600, 1500, 900),
       {primary},
       CRect(1066, 468, 1366, 768)},
      {"mostly on the second screen",
       CRect(1300, 100, 1700, 500),
       {primary, right},
       CRect(1366, 100, 1766, 500)},
      {"no screens known", CRect(5000, 5000, 5100, 5100), {}, CRect(5000, 5000, 5100, 5100)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(studio::keepOnScreen(c.rect, c.screens), c.expected) << c.what;
  }
}
