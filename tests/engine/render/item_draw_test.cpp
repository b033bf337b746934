// Drawing single cells: plainly, through masks, mirrored, and at the steps
// of simple effects and transitions.

#include <gtest/gtest.h>

#include "render_fixture.h"

using namespace render_test;

namespace {

constexpr DWORD kGround = 0x00204060;
// kMember fills a solid member and kOther the second member of a transition.
constexpr DWORD kMember = 0x00F0C0A0;
constexpr DWORD kOther = 0x00102030;

// Every pixel tells where it came from.
DWORD coded(int x, int y) { return DWORD(y << 12 | x); }
// y * 16 + x is unique on the 16-wide canvas, and bit 23 keeps every background value apart from
// the small coded values.
DWORD background(int x, int y) { return 0x00800000u | DWORD(y * 16 + x); }

// A 16 by 12 canvas with a pattern background and a 4 by 2 member in slot 0
// whose right column is transparent when masked.
struct CellScene {
  CTavEngine engine;
  Canvas canvas{16, 12};

  explicit CellScene(bool masked, DWORD member = 0) {
    // A non-zero member colour gives a solid 4 by 2 member, and zero gives the coded pattern.
    Picture picture = member ? makePicture(4, 2, member) : makePattern(4, 2, coded);
    putMember(*engine.cast, 0, std::move(picture),
              masked ? std::function<bool(int, int)>([](int x, int) { return x == 3; }) : nullptr);
    for (int y = 0; y < 12; ++y) {
      for (int x = 0; x < 16; ++x) setPixel(*canvas.picture, x, y, background(x, y));
    }
  }
};

}  // namespace

TEST(ItemDraw, StretchesTheWholeMemberOntoTheRectangle) {
  CellScene scene(false);
  scene.engine.ItemDraw(&scene.canvas.dc, 0, CRect(2, 3, 10, 7));
  for (int y = 0; y < 12; ++y) {
    for (int x = 0; x < 16; ++x) {
      const bool inside = x >= 2 && x < 10 && y >= 3 && y < 7;
      // The 4 by 2 member is stretched onto 8 by 4 pixels, so each member pixel covers 2 by 2. For
      // example, x 7 gives column (7 - 2) * 4 / 8 = 2.
      const DWORD expected = inside ? coded((x - 2) * 4 / 8, (y - 3) * 2 / 4) : background(x, y);
      EXPECT_EQ(scene.canvas.at(x, y), expected) << x << "," << y;
    }
  }
}

TEST(ItemDraw, MirroredRectanglesReverseTheSamples) {
  struct Case {
    CRect rect;
    bool acrossMirrored, downMirrored;
  };
  // A left edge greater than the right mirrors across, and a top greater than the bottom mirrors
  // down; either way the drawing covers 1 to 8 across and 3 to 6 down.
  for (const Case& c : {Case{CRect(9, 3, 1, 7), true, false}, Case{CRect(1, 7, 9, 3), false, true},
                        Case{CRect(9, 7, 1, 3), true, true}}) {
    CellScene scene(false);
    scene.engine.ItemDraw(&scene.canvas.dc, 0, c.rect);
    for (int y = 3; y < 7; ++y) {
      for (int x = 1; x < 9; ++x) {
        // Mirrored across, x 1 takes member column 7 / 2 = 3 and x 8 takes column 0.
        const int i = c.acrossMirrored ? 8 - x : x - 1;
        const int j = c.downMirrored ? 6 - y : y - 3;
        EXPECT_EQ(scene.canvas.at(x, y), coded(i / 2, j / 2)) << x << "," << y;
      }
    }
    EXPECT_EQ(scene.canvas.at(0, 3), background(0, 3));
    EXPECT_EQ(scene.canvas.at(9, 3), background(9, 3));
  }
}

TEST(ItemDraw, TransparentPixelsKeepTheTarget) {
  CellScene scene(true);
  // A fill elsewhere leaves its colour as the target's background colour;
  // the mask must still keep the target where the member is transparent.
  scene.canvas.dc.FillSolidRect(15, 11, 1, 1, 0x000000FF);
  scene.engine.ItemDraw(&scene.canvas.dc, 0, CRect(0, 0, 8, 4));
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 8; ++x) {
      // Member column 3 lands on x 6 and 7, which must keep the background.
      const DWORD expected = x / 2 == 3 ? background(x, y) : coded(x / 2, y / 2);
      EXPECT_EQ(scene.canvas.at(x, y), expected) << x << "," << y;
    }
  }
}

TEST(ItemDraw, EmptySlotsAndBadSlotsDrawNothing) {
  CellScene scene(false);
  Picture before = copyOf(*scene.canvas.picture);
  // Slot 1 is empty, and 99, -1 and 100 are bad slots; none of them may change the canvas.
  for (int slot : {1, 99, -1, 100})
    scene.engine.ItemDraw(&scene.canvas.dc, slot, CRect(0, 0, 8, 8));
  // Cells refer to slot number + 1, so member 7 names the empty slot 6 and both effect drawers
  // must draw nothing.
  itemdata cell = cellOf(7, 0, 4, 4, 8, 8, 4);
  scene.engine.ItemDraw2(&scene.canvas.dc, cell, CRect(0, 0, 8, 8), 1, 3);
  scene.engine.ItemDraw3(&scene.canvas.dc, cell, cell, CRect(0, 0, 8, 8), 1, 3);
  EXPECT_TRUE(samePixels(*scene.canvas.picture, *before));
}

TEST(ItemDraw2, StepZeroDrawsNothingAndStepNIsThePlainDrawing) {
  for (bool masked : {false, true}) {
    for (int flags : {4, 8, 16, 64, 9 * 256, 23 * 256}) {
      SCOPED_TRACE(testing::Message() << "flags " << flags << (masked ? " masked" : ""));
      CellScene drawn(masked), plain(masked);
      Picture before = copyOf(*drawn.canvas.picture);
      const itemdata cell = cellOf(1, 0, 0, 0, 0, 0, flags);
      // With n = 5, step 0 leaves the target untouched and step 5 must equal ItemDraw, for every
      // listed flag value, with and without a mask.
      drawn.engine.ItemDraw2(&drawn.canvas.dc, cell, CRect(3, 2, 11, 8), 0, 5);
      EXPECT_TRUE(samePixels(*drawn.canvas.picture, *before));
      drawn.engine.ItemDraw2(&drawn.canvas.dc, cell, CRect(3, 2, 11, 8), 5, 5);
      plain.engine.ItemDraw(&plain.canvas.dc, 0, CRect(3, 2, 11, 8));
      EXPECT_TRUE(samePixels(*drawn.canvas.picture, *plain.canvas.picture));
    }
  }
}

TEST(ItemDraw2, MaskedMemberInMidBlend) {
  CellScene scene(true, kMember);
  const itemdata cell = cellOf(1, 0, 0, 0, 0, 0, 8);
  scene.engine.ItemDraw2(&scene.canvas.dc, cell, CRect(2, 2, 10, 6), 1, 4);
  for (int y = 0; y < 12; ++y) {
    for (int x = 0; x < 16; ++x) {
      // The 8-wide rectangle puts transparent member column 3 on x 8 and 9, so only x 2 to 7
      // blend, at step 1 of 4.
      const bool visible = x >= 2 && x < 8 && y >= 2 && y < 6;  // member columns 0 to 2
      const DWORD expected = visible ? blendReference(kMember, background(x, y), 1, 4) : background(x, y);
      EXPECT_EQ(scene.canvas.at(x, y), expected) << x << "," << y;
    }
  }
}

TEST(ItemDraw2, MirroredCellWithAnEffectKeepsTheBackground) {
  // Mirrored left to right and reaching past the right edge of the target.
  CellScene scene(true);
  const itemdata cell = cellOf(1, 0, 0, 0, 0, 0, 4);
  // The rectangle from 20 back to 8 is mirrored and 12 wide; x 16 to 19 fall off the 16-wide
  // canvas.
  scene.engine.ItemDraw2(&scene.canvas.dc, cell, CRect(20, 1, 8, 5), 1, 2);
  for (int y = 0; y < 12; ++y) {
    for (int x = 0; x < 16; ++x) {
      DWORD expected = background(x, y);
      if (x >= 8 && y >= 1 && y < 5) {
        // x 19 takes member column 0; x 8 takes (19 - 8) * 4 / 12 = 3, the transparent column,
        // which keeps the background.
        const int memberX = (19 - x) * 4 / 12;  // drawing order runs from the right
        if (memberX != 3) expected = blendReference(coded(memberX, (y - 1) / 2), expected, 1, 2);
      }
      EXPECT_EQ(scene.canvas.at(x, y), expected) << x << "," << y;
    }
  }
}

TEST(ItemDraw2, SimpleEffectsAndNumbersWithoutAnEntry) {
  // Blinds: k = ((4 - 1) * 30) / 4 = 22 rows of each band show the target.
  CellScene blinds(false, kMember);
  blinds.engine.ItemDraw2(&blinds.canvas.dc, cellOf(1, 0, 0, 0, 0, 0, 128), CRect(0, 0, 16, 12), 1,
                          4);
  // 22 rows is more than the 12-row canvas, so column 5 stays background on every row.
  for (int y = 0; y < 12; ++y) EXPECT_EQ(blinds.canvas.at(5, y), background(5, y)) << y;

  // Number 24 has no entry for a single cell, and bits 4 and 64 together are
  // no simple effect: both draw the plain member.
  for (int flags : {24 * 256, 4 + 64}) {
    CellScene drawn(true), plain(true);
    drawn.engine.ItemDraw2(&drawn.canvas.dc, cellOf(1, 0, 0, 0, 0, 0, flags), CRect(1, 1, 9, 7), 2,
                           5);
    plain.engine.ItemDraw(&plain.canvas.dc, 0, CRect(1, 1, 9, 7));
    EXPECT_TRUE(samePixels(*drawn.canvas.picture, *plain.canvas.picture)) << flags;
  }
}

namespace {

// Slot 0 holds the masked member, slot 1 an opaque second member.
struct TransitionScene : CellScene {
  // Slot 0 holds the solid masked member and slot 1 an opaque 4 by 2 member of kOther.
  TransitionScene() : CellScene(true, kMember) {
    putMember(*engine.cast, 1, makePicture(4, 2, kOther));
  }
  Picture draw(int flags, int s, int n) {
    // Cell A (member 1, with the flags) and cell B (member 2) share the rectangle (2, 2, 10, 6).
    // The canvas is copied after drawing, so results can be compared later.
    engine.ItemDraw3(&canvas.dc, cellOf(1, 0, 0, 0, 0, 0, flags), cellOf(2, 0, 0, 0, 0, 0),
                     CRect(2, 2, 10, 6), s, n);
    return copyOf(*canvas.picture);
  }
};

// What the target shows with A's member (masked) or B's member drawn plainly.
DWORD plainA(int x, int y) {
  // A stops at x 8 because member column 3, at x 8 and 9, is transparent.
  return x >= 2 && x < 8 && y >= 2 && y < 6 ? kMember : background(x, y);
}
DWORD plainB(int x, int y) {
  return x >= 2 && x < 10 && y >= 2 && y < 6 ? kOther : background(x, y);
}

void expectPicture(const Bitmap& picture, const std::function<DWORD(int, int)>& expected) {
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      // ASSERT stops the helper at the first wrong pixel instead of reporting every one.
      ASSERT_EQ(pixelAt(picture, x, y), expected(x, y)) << x << "," << y;
    }
  }
}

}  // namespace

TEST(ItemDraw3, HalfTransparencyIsTheSameAtEveryStep) {
  for (int s : {0, 1, 3, 4}) {
    SCOPED_TRACE(s);
    TransitionScene scene;
    // Steps 0 to 4 of 4 must all give the same half blend of A over the background, with B not
    // drawn.
    Picture shown = scene.draw(23 * 256 + 1, s, 4);
    expectPicture(*shown, [](int x, int y) {
      return x >= 2 && x < 8 && y >= 2 && y < 6 ? blendReference(kMember, background(x, y), 1, 2)
                                                : background(x, y);
    });
  }
}

TEST(ItemDraw3, EndsOfTheRunShowOneMemberPlainly) {
  for (int flags : {24 * 256, 7 * 256, 20 * 256 + 1}) {
    SCOPED_TRACE(flags);
    TransitionScene first, last;
    // Step 0 must show B plainly and step 6 of 6 must show A plainly, for each of the three
    // numbers.
    expectPicture(*first.draw(flags, 0, 6), plainB);
    expectPicture(*last.draw(flags, 6, 6), plainA);
  }
}

TEST(ItemDraw3, CrossBlendMixesBothMembersOverTheBackground) {
  TransitionScene scene;
  Picture shown = scene.draw(24 * 256, 1, 4);
  expectPicture(*shown, [](int x, int y) {
    if (x < 2 || x >= 10 || y < 2 || y >= 6) return background(x, y);
    // Inside the rectangle, A's plain look (background where A is transparent) is mixed with B at
    // step 1 of 4.
    return blendReference(plainA(x, y), kOther, 1, 4);
  });
}

TEST(ItemDraw3, NumberWithoutAnEntryDrawsCellAPlainly) {
  for (int s : {0, 2, 5}) {
    TransitionScene scene;
    // Number 30 has no entry, so A is drawn plainly at step 0, 2 or 5 of 5.
    expectPicture(*scene.draw(30 * 256, s, 5), plainA);
  }
}
