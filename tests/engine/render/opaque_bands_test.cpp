// The parts of a masked cell that hide what lies under it: found in the mask,
// then placed in the target as the drawing samples them, stretched, shrunk
// and mirrored.

#include <gtest/gtest.h>

#include <functional>

#include "engine/render/opaque_bands.h"
#include "engine/render/track_cells.h"
#include "tests/engine/render/render_fixture.h"

namespace {

using namespace render_test;

TEST(OpaqueBands, LongestOpaqueRunsOfRowsAndColumns) {
  struct Case {
    const char* what;
    int width, height;
    std::function<bool(int, int)> transparent;
    OpaqueBands expected;
  };
  const Case cases[] = {
      {"corner cut off", 200, 150, [](int x, int y) { return x + y < 87; }, {87, 150, 87, 200}},
      {"all opaque", 13, 5, [](int, int) { return false; }, {0, 5, 0, 13}},
      {"all transparent", 9, 4, [](int, int) { return true; }, {0, 0, 0, 0}},
      {"several opaque runs each way",
       20,
       10,
       [](int x, int y) { return (y == 3 && x % 7 == 0) || (x == 12 && y >= 5) || x + y == 0; },
       {1, 3, 1, 7}},
  };
  for (const Case& c : cases) {
    HBITMAP mask = makeMask(c.width, c.height, c.transparent);
    // Bits past the width are no pixels, whatever they hold.
    for (int y = 0; c.width % 8 != 0 && y < c.height; ++y) {
      // For width 13, 0xFF >> 5 = 0x07 sets the three bits after pixel 12 in byte 1; the found
      // bands must ignore them.
      mask->row(y)[c.width / 8] |= BYTE(0xFF >> (c.width % 8));
    }
    const OpaqueBands bands = opaqueBands(*mask);
    EXPECT_EQ(bands.rowFirst, c.expected.rowFirst) << c.what;
    EXPECT_EQ(bands.rowLast, c.expected.rowLast) << c.what;
    EXPECT_EQ(bands.columnFirst, c.expected.columnFirst) << c.what;
    EXPECT_EQ(bands.columnLast, c.expected.columnLast) << c.what;
    DeleteObject(mask);
  }
}

// Opaque rows [4, 9) and columns [5, 17) of a 17 by 12 member.
bool cutMember(int x, int y) { return (x < 5 && y < 4) || (x < 3 && y >= 9); }

TEST(OpaqueBands, CoversAreTheCellPixelsThatHideTheTarget) {
  CTavEngine engine;
  putMember(*engine.cast, 0,
            makePattern(17, 12, [](int x, int y) { return DWORD(0x00800000 | y << 8 | x); }),
            cutMember);
  const itemdata cell = cellOf(1, 0, 0, 0, 0, 0);
  // Sizes cover the member's own size, enlarging both ways, stretching across only, and shrinking.
  const CSize sizes[] = {{17, 12}, {40, 31}, {53, 12}, {9, 6}};
  for (const CSize size : sizes) {
    for (int flip = 0; flip < 4; ++flip) {
      CRect rect(5, 4, 5 + size.cx, 4 + size.cy);
      // Bit 0 of flip mirrors across and bit 1 mirrors down, by swapping the rectangle's edges.
      if (flip & 1) std::swap(rect.left, rect.right);
      if (flip & 2) std::swap(rect.top, rect.bottom);
      // The same drawing over two different targets: where they differ, the
      // cell let the target through.
      Canvas first(70, 45, 0x00123456), second(70, 45, 0x00ABCDEF);
      engine.ItemDraw(&first.dc, 0, rect);
      engine.ItemDraw(&second.dc, 0, rect);
      MaskBands masks;
      const std::vector<CRect> covers = plainCovers(engine, cell, rect, first.picture.get(), masks);
      // One cover comes from the opaque rows and one from the opaque columns.
      ASSERT_EQ(covers.size(), 2u) << size.cx << "x" << size.cy << " flip " << flip;
      auto covered = [&](int x, int y) {
        for (const CRect& c : covers) {
          if (x >= c.left && x < c.right && y >= c.top && y < c.bottom) return true;
        }
        return false;
      };
      // Only when neither axis is shrunk are the rows and columns checked to match exactly.
      const bool enlarged = size.cx >= 17 && size.cy >= 12;
      for (int y = 0; y < 45; ++y) {
        for (int x = 0; x < 70; ++x) {
          // Identical pixels over the two targets mean the cell hid the target there; every
          // covered pixel must be such a pixel.
          const bool hides = first.at(x, y) == second.at(x, y);
          if (covered(x, y)) {
            EXPECT_TRUE(hides) << "pixel " << x << "," << y << " of " << size.cx << "x" << size.cy
                               << " flip " << flip;
          }
        }
      }
      // Drawn without shrinking, every source row and column is sampled, so
      // the rows and columns that hide the target wholly are the covers.
      for (int y = 4; enlarged && y < 4 + size.cy; ++y) {
        bool hidesRow = true, coversRow = true;
        for (int x = 5; x < 5 + size.cx; ++x) {
          hidesRow = hidesRow && first.at(x, y) == second.at(x, y);
          coversRow = coversRow && covered(x, y);
        }
        EXPECT_EQ(coversRow, hidesRow)
            << "row " << y << " of " << size.cx << "x" << size.cy << " flip " << flip;
      }
      for (int x = 5; enlarged && x < 5 + size.cx; ++x) {
        bool hidesColumn = true, coversColumn = true;
        for (int y = 4; y < 4 + size.cy; ++y) {
          hidesColumn = hidesColumn && first.at(x, y) == second.at(x, y);
          coversColumn = coversColumn && covered(x, y);
        }
        EXPECT_EQ(coversColumn, hidesColumn)
            << "column " << x << " of " << size.cx << "x" << size.cy << " flip " << flip;
      }
    }
  }
}

TEST(OpaqueBands, NoCoverWhereTheTargetMayShowThrough) {
  CTavEngine engine;
  putMember(*engine.cast, 0, makePicture(8, 8, 0x00FF0000), [](int, int) { return true; });
  putMember(*engine.cast, 1, makePicture(8, 8, 0x00FF0000), [](int x, int) { return x == 0; });
  MaskBands masks;
  const CRect rect(0, 0, 16, 16);
  Picture wide = makePicture(20, 20), narrow(CTavEngine::CreateScreenBuf(nullptr, 20, 20, 24));
  // Member 1 is transparent everywhere, so it has no opaque band and gives no cover.
  EXPECT_TRUE(plainCovers(engine, cellOf(1, 0, 0, 0, 0, 0), rect, wide.get(), masks).empty())
      << "a mask with no opaque row or column";
  // Member 2 has transparent column 0, so it has opaque columns but no opaque row.
  EXPECT_TRUE(plainCovers(engine, cellOf(2, 0, 0, 0, 0, 0), rect, narrow.get(), masks).empty())
      << "a 24-bit target, where the mask's black need not clear the pixel";
  EXPECT_EQ(plainCovers(engine, cellOf(2, 0, 0, 0, 0, 0), rect, wide.get(), masks).size(), 1u)
      << "opaque columns only";
}

}  // namespace
