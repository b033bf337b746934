// The effect dispatch: which routine each code reaches, and over which area.

#include <gtest/gtest.h>

#include "engine/render/cell_effect_codes.h"
#include "engine/render/engine_random.h"
#include "render_fixture.h"

using namespace render_test;

namespace {

Picture gradient(int width, int height, DWORD base) {
  // Pixel values vary with both column and row, so any pixel that gets changed or misplaced shows
  // up.
  return makePattern(width, height,
                     [=](int x, int y) { return base + DWORD(x * 3 + y * 5) * 0x010101u; });
}

}  // namespace

// EffectSampleNum reports 44 codes, numbered 0 to 43.
TEST(EffectDispatch, FortyFourCodes) { EXPECT_EQ(CTavEngine::EffectSampleNum(), 44); }

TEST(EffectDispatch, CodesWithoutARoutineLeaveAUnchanged) {
  CTavEngine engine;
  Picture b = gradient(8, 6, 0x00101010);
  // This covers code 42, which has no routine, and codes on both sides of the valid range. Steps 0
  // and 1 are used because step 0 makes the primitives copy B.
  for (int code : {42, -1, 44, 1000}) {
    for (int s : {0, 1}) {
      Picture a = gradient(8, 6, 0x00404040);
      Picture before = copyOf(*a);
      engine.DrawEffect(bitmapOf(a), bitmapOf(b), code, s, 2);
      EXPECT_TRUE(samePixels(*a, *before)) << "code " << code << " s " << s;
    }
  }
}

TEST(EffectDispatch, PrimitivesAreReachedByTheirCodes) {
  CTavEngine engine;
  using Routine = void (CTavEngine::*)(BITMAP, BITMAP, CRect*, int, int, const DWORD*);
  const std::pair<int, Routine> codes[] = {{0, &CTavEngine::BlendBits},
                                           {1, &CTavEngine::BlindBits},
                                           {2, &CTavEngine::DissolveBits},
                                           {43, &CTavEngine::RGBBlendBits}};
  Picture b = gradient(40, 70, 0x00101010);
  for (const auto& [code, routine] : codes) {
    SCOPED_TRACE(code);
    Picture viaCode = gradient(40, 70, 0x00404040);
    Picture direct = gradient(40, 70, 0x00404040);
    CRect area(0, 0, 40, 70);
    seedEngineRandom(5);
    // DrawEffect with codes 0, 1, 2 and 43 must equal a direct call with the whole picture as the
    // area and no colour key. Reseeding before both calls lets the dissolve draw the same pixels
    // each time.
    engine.DrawEffect(bitmapOf(viaCode), bitmapOf(b), code, 3, 7);
    seedEngineRandom(5);
    (engine.*routine)(bitmapOf(direct), bitmapOf(b), &area, 3, 7, nullptr);
    EXPECT_TRUE(samePixels(*viaCode, *direct));
    // This check guards against a trivial pass, since the effect must actually change A.
    EXPECT_FALSE(samePixels(*viaCode, *gradient(40, 70, 0x00404040)));
  }
}

TEST(EffectDispatch, WipeEndsOfTheRun) {
  CTavEngine engine;
  Picture b = gradient(30, 4, 0x00101010);
  Picture a = gradient(30, 4, 0x00404040);
  Picture before = copyOf(*a);
  // Code 3 leaves A alone at s = n and copies all of B at s = 0.
  engine.DrawEffect(bitmapOf(a), bitmapOf(b), 3, 30, 30);
  EXPECT_TRUE(samePixels(*a, *before));
  engine.DrawEffect(bitmapOf(a), bitmapOf(b), 3, 0, 30);
  EXPECT_TRUE(samePixels(*a, *b));
}

TEST(EffectDispatch, DrawDirectWorksFromTheFirstRowAndColumnWhateverTheAreaPosition) {
  CTavEngine engine;
  Picture b = gradient(10, 8, 0x00101010);
  for (const CRect& area : {CRect(0, 0, 4, 3), CRect(5, 4, 9, 7), CRect(9, 7, 5, 4)}) {
    for (int code : {0, 1, 3, 43}) {
      SCOPED_TRACE(testing::Message() << "code " << code << " area " << area.left);
      Picture a = gradient(10, 8, 0x00404040);
      Picture before = copyOf(*a);
      // DrawDirect uses only the area's width and height, starting at the top-left. A 4 by 3 area
      // placed at the origin, away from it, or mirrored always writes B into columns 0 to 3 and
      // rows 0 to 2 at step 0.
      engine.DrawDirect(bitmapOf(a), bitmapOf(b), area, code, 0, 5);
      for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 10; ++x) {
          const DWORD expected = x < 4 && y < 3 ? pixelAt(*b, x, y) : pixelAt(*before, x, y);
          EXPECT_EQ(pixelAt(*a, x, y), expected) << x << "," << y;
        }
      }
    }
  }
}

TEST(CellEffectCodes, TransitionNumbersThroughBothTables) {
  struct Row {
    int number, itemDraw3, itemDraw2;
  };
  // A transition number sits above the low byte of the cell value, as number * 256. The itemDraw3
  // and itemDraw2 tables diverge from 23 on: 23 maps to 42 in one and 0 in the other, while 24 and
  // 25 have entries only in itemDraw3. Numbers 6, 26 and -1 have no entry in either table.
  const Row rows[] = {{7, 3, 3},
                      {8, 4, 4},
                      {9, 5, 5},
                      {10, 6, 6},
                      {11, 8, 8},
                      {12, 9, 9},
                      {13, 10, 10},
                      {14, 11, 11},
                      {15, 16, 16},
                      {16, 22, 22},
                      {17, 25, 25},
                      {18, 26, 26},
                      {19, 29, 29},
                      {20, 34, 34},
                      {21, 40, 40},
                      {22, 41, 41},
                      {23, 42, 0},
                      {24, 0, kNoTableEntry},
                      {25, 43, kNoTableEntry},
                      {6, kNoTableEntry, kNoTableEntry},
                      {26, kNoTableEntry, kNoTableEntry},
                      {-1, kNoTableEntry, kNoTableEntry}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.number);
    // The link bits and any simple-effect bits below do not matter.
    for (int low : {0, 1, 2, 8}) {
      EXPECT_EQ(itemDraw3Code(row.number * 256 + low), row.itemDraw3);
      EXPECT_EQ(itemDraw2Code(row.number * 256 + low), row.itemDraw2);
    }
  }
  // The mosaic on a straight link.
  EXPECT_EQ(itemDraw3Code(20 * 256 + 1), 34);
}

TEST(CellEffectCodes, SimpleEffectBits) {
  // Each single flag picks one primitive code: 4 or 8 picks 0, 16 or 32 picks 2, and 64 or 128
  // picks 1. No flag at all, or two flags together such as 12 or 68, gives kNoEffectCode.
  const std::pair<int, int> bits[] = {{4, 0},
                                      {8, 0},
                                      {16, 2},
                                      {32, 2},
                                      {64, 1},
                                      {128, 1},
                                      {0, kNoEffectCode},
                                      {12, kNoEffectCode},
                                      {4 + 64, kNoEffectCode}};
  for (const auto& [flags, code] : bits) {
    // The low link values 0 to 2 added to the flags must not change the result in either table.
    for (int link : {0, 1, 2}) {
      EXPECT_EQ(itemDraw2Code(flags + link), code) << flags;
      EXPECT_EQ(itemDraw3Code(flags + link), code) << flags;
    }
  }
}
