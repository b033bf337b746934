// The background member: centred, tiled and fitted.

#include <gtest/gtest.h>

#include "engine/render/back_draw.h"
#include "render_fixture.h"

using namespace render_test;

namespace {

// The canvas starts in this colour, and sourceAt treats any pixel still holding it as not drawn.
constexpr DWORD kGround = 0x00123456;

// Every member pixel tells its own column and row.
DWORD coded(int x, int y) { return DWORD(y << 12 | x); }

// An engine with the coded member in cast slot 4, and a canvas filled with kGround that BackDraw
// draws onto.
struct BackScene {
  CTavEngine engine;
  Canvas canvas;

  BackScene(int memberWidth, int memberHeight, int width, int height)
      : canvas(width, height, kGround) {
    putMember(*engine.cast, 4, makePattern(memberWidth, memberHeight, coded));
  }
  // The member column and row shown at (x, y), or -1 where nothing was drawn.
  std::pair<int, int> sourceAt(int x, int y) const {
    const DWORD v = canvas.at(x, y);
    if (v == kGround) return {-1, -1};
    // This reverses coded, turning the drawn value back into the member column and row.
    return {int(v & 0xFFF), int(v >> 12)};
  }
};

}  // namespace

TEST(BackDraw, CentredPictureSmallerThanTheArea) {
  BackScene scene(100, 50, 1100, 900);
  // The BackDraw arguments are target, slot, area, zoom in percent and mode. Here mode 1 centres
  // the picture, and the area is read as x, y, width and height. For the 100 by 50 picture, x =
  // 400 + (640 - 100) / 2 = 670 and y = 400 + (480 - 50) / 2 = 615.
  scene.engine.BackDraw(&scene.canvas.dc, 4, CRect(400, 400, 640, 480), 100, 1);
  EXPECT_EQ(scene.sourceAt(670, 615), std::make_pair(0, 0));
  EXPECT_EQ(scene.sourceAt(769, 664), std::make_pair(99, 49));
  EXPECT_EQ(scene.sourceAt(669, 615).first, -1);
  EXPECT_EQ(scene.sourceAt(770, 615).first, -1);
  EXPECT_EQ(scene.sourceAt(670, 614).first, -1);
  EXPECT_EQ(scene.sourceAt(670, 665).first, -1);
}

TEST(BackDraw, CentredPictureWiderThanTheAreaIsCutOnBothSides) {
  // At 1000 wide in a 640 area, (1000 - 640) / 2 = 180 source columns are cut from each side. The
  // 20 rows start at (480 - 20) / 2 = 230.
  BackScene scene(1000, 20, 700, 480);
  scene.engine.BackDraw(&scene.canvas.dc, 4, CRect(0, 0, 640, 480), 100, 1);
  // Source columns 180 to 819 fill the 640 columns; 20 rows centred at 230.
  for (int x : {0, 1, 320, 639}) EXPECT_EQ(scene.sourceAt(x, 230), std::make_pair(180 + x, 0));
  EXPECT_EQ(scene.sourceAt(639, 249), std::make_pair(819, 19));
  EXPECT_EQ(scene.sourceAt(640, 230).first, -1);
  EXPECT_EQ(scene.sourceAt(0, 229).first, -1);
}

TEST(BackDraw, CentredWithZoom) {
  // 100 by 40 at 50 %: 50 by 20 centred in 200 by 100 at (10, 10).
  BackScene scene(100, 40, 240, 140);
  // At 50 % the picture shows as 50 by 20 and samples every second source pixel. It is placed at x
  // = 10 + (200 - 50) / 2 = 85 and y = 10 + (100 - 20) / 2 = 50.
  scene.engine.BackDraw(&scene.canvas.dc, 4, CRect(10, 10, 200, 100), 50, 1);
  EXPECT_EQ(scene.sourceAt(85, 50), std::make_pair(0, 0));
  EXPECT_EQ(scene.sourceAt(134, 69), std::make_pair(98, 38));
  EXPECT_EQ(scene.sourceAt(84, 50).first, -1);
  EXPECT_EQ(scene.sourceAt(135, 69).first, -1);
  // 200 % of a 100 wide picture in 150: cut = ((200 - 150) * 100 / 200) / 2 = 12.
  BackScene wide(100, 10, 160, 60);
  wide.engine.BackDraw(&wide.canvas.dc, 4, CRect(0, 0, 150, 60), 200, 1);
  EXPECT_EQ(wide.sourceAt(0, 20).first, 12);
  // After the cut, the 150 columns show 100 - 2 * 12 = 76 source columns, stretched across them.
  EXPECT_EQ(wide.sourceAt(149, 20).first, 12 + 149 * 76 / 150);
  EXPECT_EQ(wide.sourceAt(150, 20).first, -1);
}

TEST(BackDraw, TiledWithCutLastColumnAndRow) {
  BackScene scene(300, 200, 700, 520);
  // Mode 2 tiles the picture. The 640 width holds four 150-wide tiles plus a last tile of 40, and
  // the 480 height holds four 100-high tiles plus a last tile of 80.
  scene.engine.BackDraw(&scene.canvas.dc, 4, CRect(0, 0, 640, 480), 50, 2);
  // Tiles of 150 by 100, sampling every second source pixel.
  EXPECT_EQ(scene.sourceAt(0, 0), std::make_pair(0, 0));
  EXPECT_EQ(scene.sourceAt(149, 99), std::make_pair(298, 198));
  EXPECT_EQ(scene.sourceAt(450, 300), std::make_pair(0, 0));
  // Last column: 40 wide from source width 78; last row: 80 high from 160.
  for (int i : {0, 1, 20, 39}) {
    EXPECT_EQ(scene.sourceAt(600 + i, 0), std::make_pair(i * 78 / 40, 0)) << i;
  }
  for (int j : {0, 1, 40, 79}) {
    EXPECT_EQ(scene.sourceAt(0, 400 + j), std::make_pair(0, j * 160 / 80)) << j;
  }
  EXPECT_EQ(scene.sourceAt(639, 479), std::make_pair(39 * 78 / 40, 79 * 160 / 80));
  EXPECT_EQ(scene.sourceAt(640, 0).first, -1);
  EXPECT_EQ(scene.sourceAt(0, 480).first, -1);
}

TEST(BackDraw, TiledAreaStartingLeftOfTheTarget) {
  BackScene scene(10, 10, 30, 10);
  // The tiling is laid from x = -25, so canvas column 0 falls 25 pixels in, which is 5 columns
  // into a 10-wide tile. The area ends at -25 + 50 = 25.
  scene.engine.BackDraw(&scene.canvas.dc, 4, CRect(-25, 0, 50, 10), 100, 2);
  for (int x = 0; x < 25; ++x) EXPECT_EQ(scene.sourceAt(x, 3), std::make_pair((x + 5) % 10, 3));
  EXPECT_EQ(scene.sourceAt(25, 3).first, -1);
}

TEST(BackDraw, FittedStretchesTheWholePicture) {
  BackScene scene(10, 5, 50, 30);
  // Mode 3 stretches the whole picture over the area. Pixel (24, 14) is offset (19, 9) inside the
  // area, which reads source (19 * 10 / 40, 9 * 5 / 20) = (4, 2).
  scene.engine.BackDraw(&scene.canvas.dc, 4, CRect(5, 5, 40, 20), 100, 3);
  EXPECT_EQ(scene.sourceAt(5, 5), std::make_pair(0, 0));
  EXPECT_EQ(scene.sourceAt(44, 24), std::make_pair(9, 4));
  EXPECT_EQ(scene.sourceAt(24, 14), std::make_pair(19 * 10 / 40, 9 * 5 / 20));
  EXPECT_EQ(scene.sourceAt(45, 24).first, -1);
  EXPECT_EQ(scene.sourceAt(4, 5).first, -1);
}

// Each case must leave every canvas pixel at kGround. The cases are modes 0 and 4, the empty slot
// 3, slot -1, the 1 by 1 member 5 at 50 %, and zoom 0 or below.
TEST(BackDraw, NothingForOtherModesEmptySlotsAndPicturesZoomedToNothing) {
  struct Case {
    int slot, zoom, mode;
  };
  // A 1 by 1 member at 50 % has no size, whether centred or tiled.
  for (const Case& c : {Case{4, 100, 0}, Case{4, 100, 4}, Case{3, 100, 1}, Case{-1, 100, 1},
                        Case{5, 50, 1}, Case{5, 50, 2}, Case{4, 0, 1}, Case{4, -50, 2}}) {
    SCOPED_TRACE(testing::Message()
                 << "slot " << c.slot << " zoom " << c.zoom << " mode " << c.mode);
    BackScene scene(8, 8, 40, 40);
    putMember(*scene.engine.cast, 5, makePicture(1, 1, 0x00FFFFFF));
    scene.engine.BackDraw(&scene.canvas.dc, c.slot, CRect(0, 0, 40, 40), c.zoom, c.mode);
    for (int y = 0; y < 40; ++y) {
      for (int x = 0; x < 40; ++x) ASSERT_EQ(scene.canvas.at(x, y), kGround) << x << "," << y;
    }
  }
}

TEST(BackDraw, MaskIsNotUsed) {
  CTavEngine engine;
  Canvas canvas(4, 4, kGround);
  // The mask marks columns 0 and 1. Those columns come out in the member's own black rather than
  // leaving the ground visible, so BackDraw ignores the mask.
  putMember(*engine.cast, 0, makePicture(4, 4, 0x00FFFFFF), [](int x, int) { return x < 2; });
  engine.BackDraw(&canvas.dc, 0, CRect(0, 0, 4, 4), 100, 3);
  EXPECT_EQ(canvas.at(0, 0), 0u);  // the member's own black, not the target
  EXPECT_EQ(canvas.at(3, 0), 0x00FFFFFFu);
}

// backgroundCover returns the drawn region as left, top, right and bottom, while the area is given
// as x, y, width and height. For example, a 40 by 30 picture centred in a 100 by 80 area at (5, 5)
// gives 35, 30, 75, 60. At 50 % it shows as 20 by 15, which gives 40, 32, 60, 47.
TEST(BackDraw, CoverIsWhatTheDrawingOverwrites) {
  struct Case {
    const char* what;
    int memberWidth, memberHeight, mode, zoom;
    CRect area;  // x, y, width, height
    CRect cover;
  };
  const Case cases[] = {
      {"centred inside", 40, 30, 1, 100, CRect(5, 5, 100, 80), CRect(35, 30, 75, 60)},
      {"centred and cut", 140, 90, 1, 100, CRect(0, 0, 100, 80), CRect(0, 0, 100, 80)},
      {"centred, zoomed", 40, 30, 1, 50, CRect(0, 0, 100, 80), CRect(40, 32, 60, 47)},
      {"centred, zoomed to nothing", 1, 1, 1, 50, CRect(0, 0, 100, 80), CRect()},
      {"tiled", 30, 25, 2, 100, CRect(0, 0, 100, 80), CRect(0, 0, 100, 80)},
      // The last column of tiles is one pixel: its source span comes to none.
      {"tiled with a gap", 33, 80, 2, 100, CRect(0, 0, 100, 80), CRect(0, 0, 99, 80)},
      {"tiled from left of the target", 30, 25, 2, 100, CRect(-45, 0, 145, 80),
       CRect(-45, 0, 100, 80)},
      {"fitted", 7, 9, 3, 100, CRect(3, 4, 90, 70), CRect(3, 4, 93, 74)},
      {"no such mode", 30, 25, 4, 100, CRect(0, 0, 100, 80), CRect()},
      {"no zoom", 30, 25, 3, 0, CRect(0, 0, 100, 80), CRect()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const CRect cover =
        backgroundCover(CSize(c.memberWidth, c.memberHeight), c.area, c.zoom, c.mode);
    EXPECT_EQ(cover, c.cover);
    BackScene scene(c.memberWidth, c.memberHeight, 100, 80);
    scene.engine.BackDraw(&scene.canvas.dc, 4, c.area, c.zoom, c.mode);
    for (int y = 0; y < 80; ++y) {
      for (int x = 0; x < 100; ++x) {
        // Only pixels inside the cover are required to be drawn; an empty cover checks nothing.
        if (cover.PtInRect(CPoint(x, y))) {
          ASSERT_NE(scene.sourceAt(x, y).first, -1) << x << ", " << y;
        }
      }
    }
  }
}
