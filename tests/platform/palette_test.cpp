/*
 * Tests palette creation, nearest-colour lookup and entry copying, plus NearestColorIndex on
 * RGBQUAD tables, with the first of equally near entries winning in both.
 */
#include "platform/palette.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Red sits at 1 and again at 3, and (10,10,10) lies close to black, so exact duplicates and near
// ties can be tested; each call returns a fresh vector used only within one full expression.
std::vector<PALETTEENTRY> sampleEntries() {
  return {{0, 0, 0, 0},   {255, 0, 0, 0},  {0, 255, 0, 0},
          {255, 0, 0, 0}, {10, 10, 10, 0}, {0, 0, 255, 0}};
}

TEST(Palette, NearestIndexTakesTheFirstOfEquallyNearEntries) {
  HPALETTE palette = CreatePalette(sampleEntries().data(), 6);
  ASSERT_NE(palette, nullptr);
  struct Case {
    COLORREF color;
    UINT index;
  };
  // Distances are sums of squares: (5,5,5) is 75 from black and 75 from (10,10,10), a tie index 0
  // wins; (6,6,6) is 108 from black but 48 from index 4.
  const Case cases[] = {
      {RGB(255, 0, 0), 1},  // exact, duplicated at 3: the first wins
      {RGB(250, 3, 0), 1},  // near red
      {RGB(5, 5, 5), 0},    // 75 from black, 75 from (10,10,10): tie, first wins
      {RGB(6, 6, 6), 4},    // now nearer to (10,10,10)
      {RGB(0, 0, 200), 5}, {RGB(0, 200, 0), 2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetNearestPaletteIndex(palette, c.color), c.index) << std::hex << c.color;
  }
  // A null palette gives index 0, not an error value.
  EXPECT_EQ(GetNearestPaletteIndex(nullptr, RGB(1, 2, 3)), 0u);
  DeleteObject(palette);
}

// A null array with count 0 makes an empty palette whose lookups give 0; a null array with a
// non-zero count, or a negative count, gives null.
TEST(Palette, EmptyPaletteGivesIndexZero) {
  HPALETTE palette = CreatePalette(nullptr, 0);
  ASSERT_NE(palette, nullptr);
  EXPECT_EQ(palette->nearestIndex(RGB(9, 9, 9)), 0u);
  EXPECT_EQ(CreatePalette(nullptr, 3), nullptr);
  EXPECT_EQ(CreatePalette(sampleEntries().data(), -1), nullptr);
  DeleteObject(palette);
}

// Count 0 with null output returns the size, 6; start 4 with 8 asked copies only entries 4 and 5,
// leaving out[2] alone; a start at or past the end, even 0xFFFFFFFF, or a null palette returns 0.
TEST(Palette, GetEntriesCopiesOnlyWhatExists) {
  HPALETTE palette = CreatePalette(sampleEntries().data(), 6);
  PALETTEENTRY out[8] = {};
  EXPECT_EQ(GetPaletteEntries(palette, 0, 0, nullptr), 6u);
  EXPECT_EQ(GetPaletteEntries(palette, 4, 8, out), 2u);
  EXPECT_EQ(out[0].peRed, 10);
  EXPECT_EQ(out[1].peBlue, 255);
  EXPECT_EQ(out[2].peRed, 0);  // untouched
  EXPECT_EQ(GetPaletteEntries(palette, 6, 1, out), 0u);
  EXPECT_EQ(GetPaletteEntries(palette, 0xFFFFFFFFu, 5, out), 0u);
  EXPECT_EQ(GetPaletteEntries(nullptr, 0, 1, out), 0u);
  DeleteObject(palette);
}

// RGBQUAD stores blue first, so {0,0,255,0} is red and RGB(255,0,0) matches index 1, the first of
// two; index 3 is blue. RGB(0,0,127) is 127² = 16129 from black but 128² = 16384 from blue.
TEST(NearestColorIndex, UsesTheSameRuleOnColourTables) {
  const std::vector<RGBQUAD> table = {{0, 0, 0, 0}, {0, 0, 255, 0}, {0, 0, 255, 0}, {255, 0, 0, 0}};
  EXPECT_EQ(NearestColorIndex(table, RGB(255, 0, 0)), 1u);
  EXPECT_EQ(NearestColorIndex(table, RGB(0, 0, 250)), 3u);
  EXPECT_EQ(NearestColorIndex(table, RGB(0, 0, 127)), 0u);  // nearer black than blue
  EXPECT_EQ(NearestColorIndex({}, RGB(1, 1, 1)), 0u);
}

}  // namespace
