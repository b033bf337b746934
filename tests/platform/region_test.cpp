/*
 * Tests Region and the region functions against a brute-force pixel set on a 24 by 24 grid. Random
 * rectangles reach two units past every edge, so clipping at the grid is covered too. Each result
 * must also be canonical: spans grouped into bands of equal top and bottom, spans within a band
 * apart, bands not overlapping. Combine modes are checked against per-pixel boolean operations,
 * and regions grown piece by piece must equal the region made from all pieces at once, rectangle
 * for rectangle.
 */
#include "platform/region.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

constexpr int kGrid = 24;

// A region as a plain pixel set over a small grid, to check against.
using PixelSet = std::vector<bool>;

// Rectangles are half-open, so right and bottom are excluded; pixels off the grid are dropped,
// letting partly off-grid rectangles still compare.
PixelSet pixelsOf(const std::vector<RECT>& rects) {
  PixelSet set(kGrid * kGrid, false);
  for (const RECT& r : rects)
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x)
        if (x >= 0 && y >= 0 && x < kGrid && y < kGrid) set[y * kGrid + x] = true;
  return set;
}

// Samples contains at every grid point, so regions are compared only inside the grid.
PixelSet pixelsOf(const Region& region) {
  PixelSet set(kGrid * kGrid, false);
  for (int y = 0; y < kGrid; ++y)
    for (int x = 0; x < kGrid; ++x) set[y * kGrid + x] = region.contains(x, y);
  return set;
}

// Rectangles disjoint, sorted in bands, bands merged where they can be.
void expectCanonical(const Region& region) {
  // Spans with the same top form a band and must share the bottom and be strictly apart, since
  // touching spans would have been joined; a new band must start at or below the previous bottom.
  const auto& r = region.rects();
  for (std::size_t i = 0; i < r.size(); ++i) {
    ASSERT_LT(r[i].left, r[i].right);
    ASSERT_LT(r[i].top, r[i].bottom);
    if (i == 0) continue;
    const RECT& p = r[i - 1];
    if (p.top == r[i].top) {
      ASSERT_EQ(p.bottom, r[i].bottom);
      ASSERT_LT(p.right, r[i].left) << "spans of a band touch or overlap";
    } else {
      ASSERT_LE(p.bottom, r[i].top) << "bands overlap";
    }
  }
}

std::vector<RECT> randomRects(std::mt19937& rng, int count) {
  // Coordinates run from -2 to 26 inclusive; min and max order the corners, and equal draws give
  // empty rectangles that stay in the input.
  std::uniform_int_distribution<int> coord(-2, kGrid + 2);
  std::vector<RECT> rects;
  for (int i = 0; i < count; ++i) {
    const int a = coord(rng), b = coord(rng), c = coord(rng), d = coord(rng);
    rects.push_back(RECT{std::min(a, b), std::min(c, d), std::max(a, b), std::max(c, d)});
  }
  return rects;
}

TEST(Region, UnionOfRectanglesCoversExactlyTheirPixels) {
  std::mt19937 rng(7);
  for (int round = 0; round < 200; ++round) {
    // One to nine rectangles, cycling with the round; the fixed seed makes failures repeatable.
    const auto rects = randomRects(rng, 1 + round % 9);
    Region region(rects);
    expectCanonical(region);
    EXPECT_EQ(pixelsOf(region), pixelsOf(rects)) << "round " << round;
  }
}

TEST(Region, SameShapeGivesTheSameRectangles) {
  // An L made two ways has one canonical form.
  Region a(std::vector<RECT>{{0, 0, 2, 4}, {2, 2, 4, 4}});
  Region b(std::vector<RECT>{{0, 2, 4, 4}, {0, 0, 2, 2}, {1, 3, 3, 4}});
  EXPECT_EQ(a.rects().size(), 2u);
  ASSERT_EQ(a.rects().size(), b.rects().size());
  for (std::size_t i = 0; i < a.rects().size(); ++i) {
    EXPECT_EQ(CRect(a.rects()[i]), CRect(b.rects()[i]));
  }
  // Touching side by side becomes one rectangle.
  Region merged(std::vector<RECT>{{0, 0, 2, 2}, {2, 0, 5, 2}, {0, 2, 5, 3}});
  ASSERT_EQ(merged.rects().size(), 1u);
  EXPECT_EQ(CRect(merged.rects()[0]), CRect(0, 0, 5, 3));
}

TEST(CombineRgn, MatchesThePixelSetOperations) {
  std::mt19937 rng(11);
  // RGN_COPY uses only the first operand, as the default branch below mirrors.
  const int modes[] = {RGN_AND, RGN_OR, RGN_XOR, RGN_DIFF, RGN_COPY};
  for (int round = 0; round < 100; ++round) {
    const auto ra = randomRects(rng, 1 + round % 5);
    const auto rb = randomRects(rng, 1 + round % 4);
    const PixelSet pa = pixelsOf(ra), pb = pixelsOf(rb);
    for (int mode : modes) {
      HRGN a = CreateRgnFromRects(ra.data(), int(ra.size()));
      HRGN b = CreateRgnFromRects(rb.data(), int(rb.size()));
      // The destination starts as a 1 by 1 region, so its old contents must be replaced, not
      // combined.
      HRGN dest = CreateRectRgn(0, 0, 1, 1);
      const int type = CombineRgn(dest, a, b, mode);
      expectCanonical(*dest);
      PixelSet expected(pa.size());
      for (std::size_t i = 0; i < pa.size(); ++i) {
        switch (mode) {
          case RGN_AND:
            expected[i] = pa[i] && pb[i];
            break;
          case RGN_OR:
            expected[i] = pa[i] || pb[i];
            break;
          case RGN_XOR:
            expected[i] = pa[i] != pb[i];
            break;
          case RGN_DIFF:
            expected[i] = pa[i] && !pb[i];
            break;
          default:
            expected[i] = pa[i];
        }
      }
      EXPECT_EQ(pixelsOf(*dest), expected) << "round " << round << " mode " << mode;
      // NULLREGION for an empty result, SIMPLEREGION for one rectangle, COMPLEXREGION for more.
      const int wanted = dest->empty()               ? NULLREGION
                         : dest->rects().size() == 1 ? SIMPLEREGION
                                                     : COMPLEXREGION;
      EXPECT_EQ(type, wanted);
      for (HRGN h : {a, b, dest}) DeleteObject(h);
    }
  }
}

// a OR b gives three bands; b = a DIFF b leaves (0,0,4,2) and (0,2,2,4), so (3,3) is out and (1,3)
// in; a XOR a is empty. COPY takes a null second operand but OR does not, and an unknown mode or
// null destination is an error.
TEST(CombineRgn, DestinationMayBeAnOperand) {
  HRGN a = CreateRectRgn(0, 0, 4, 4);
  HRGN b = CreateRectRgn(2, 2, 6, 6);
  EXPECT_EQ(CombineRgn(a, a, b, RGN_OR), COMPLEXREGION);
  EXPECT_TRUE(a->contains(5, 5));
  EXPECT_TRUE(a->contains(0, 0));
  EXPECT_EQ(CombineRgn(b, a, b, RGN_DIFF), COMPLEXREGION);
  EXPECT_FALSE(b->contains(3, 3));
  EXPECT_TRUE(b->contains(1, 3));
  EXPECT_EQ(CombineRgn(a, a, a, RGN_XOR), NULLREGION);
  EXPECT_EQ(CombineRgn(a, b, nullptr, RGN_COPY), COMPLEXREGION);
  EXPECT_EQ(CombineRgn(a, b, nullptr, RGN_OR), RGN_ERROR);
  EXPECT_EQ(CombineRgn(a, b, b, 9), RGN_ERROR);
  EXPECT_EQ(CombineRgn(nullptr, a, b, RGN_OR), RGN_ERROR);
  DeleteObject(a);
  DeleteObject(b);
}

TEST(Region, OffsetBoundsAndPoints) {
  // The hole at (2,3,3,4) moves with the region to (-8,103,-7,104), and the box (1,2,5,6) becomes
  // (-9,102,-5,106).
  HRGN region = CreateRectRgn(5, 6, 1, 2);  // swapped corners are put in order
  RECT box;
  EXPECT_EQ(GetRgnBox(region, &box), SIMPLEREGION);
  EXPECT_EQ(CRect(box), CRect(1, 2, 5, 6));
  HRGN hole = CreateRectRgn(2, 3, 3, 4);
  CombineRgn(region, region, hole, RGN_DIFF);
  EXPECT_EQ(OffsetRgn(region, -10, 100), COMPLEXREGION);
  EXPECT_EQ(GetRgnBox(region, &box), COMPLEXREGION);
  EXPECT_EQ(CRect(box), CRect(-9, 102, -5, 106));
  EXPECT_TRUE(PtInRegion(region, -9, 102));
  EXPECT_FALSE(PtInRegion(region, -8, 103));  // the hole
  EXPECT_FALSE(PtInRegion(region, -5, 102));  // right edge is outside
  EXPECT_FALSE(PtInRegion(region, -9, 106));  // bottom edge is outside
  EXPECT_FALSE(PtInRegion(nullptr, 0, 0));

  // Zero rectangles give NULLREGION and an empty box, and a zero-width rectangle gives an empty
  // region.
  HRGN empty = CreateRgnFromRects(nullptr, 0);
  EXPECT_EQ(GetRgnBox(empty, &box), NULLREGION);
  EXPECT_TRUE(CRect(box).IsRectEmpty());
  EXPECT_EQ(OffsetRgn(nullptr, 1, 1), RGN_ERROR);
  HRGN line = CreateRectRgn(3, 3, 3, 9);
  EXPECT_TRUE(line->empty());
  for (HRGN h : {region, hole, empty, line}) DeleteObject(h);
}

// Compares rectangle by rectangle, which is stricter than pixel equality and holds because the
// canonical form is unique.
void expectSameRects(const Region& a, const Region& b) {
  ASSERT_EQ(a.rects().size(), b.rects().size());
  for (std::size_t i = 0; i < a.rects().size(); ++i) {
    ASSERT_EQ(CRect(a.rects()[i]), CRect(b.rects()[i])) << "rectangle " << i;
  }
}

// Adding pieces one at a time gives the same canonical region as making it
// from all of them at once: single runs in picture order, whole rows of runs,
// or rectangles in any order.
TEST(CombineRgn, GrowingPieceByPieceMatchesMakingItAtOnce) {
  // Round % 3 picks the pieces: 0 gives one run per piece, 1 one whole row per piece, 2 twelve
  // random rectangles.
  std::mt19937 rng(23);
  for (int round = 0; round < 90; ++round) {
    std::vector<std::vector<RECT>> pieces;
    if (round % 3 != 2) {
      // Runs of a random picture, row by row, left to right; some rows
      // repeat the row above, so bands merge.
      std::vector<RECT> row;
      for (int y = 0; y < kGrid; ++y) {
        // Row 0 is always drawn; later rows are redrawn about two times in three and otherwise
        // repeat the previous runs at the new y, so equal adjacent rows must join into one band.
        if (y == 0 || rng() % 3 != 0) {
          row.clear();
          int x = 0;
          while (x < kGrid) {
            const int gap = int(rng() % 4), length = 1 + int(rng() % 5);
            // Stops when the next run would start at or past the edge, and clips its end at kGrid;
            // a gap of 0 makes touching runs that must be joined.
            if (x + gap >= kGrid) break;
            row.push_back(RECT{x + gap, 0, std::min(kGrid, x + gap + length), 1});
            x += gap + length;
          }
        }
        std::vector<RECT> wholeRow;
        for (const RECT& r : row) wholeRow.push_back(RECT{r.left, y, r.right, y + 1});
        if (round % 3 == 0) {
          for (const RECT& r : wholeRow) pieces.push_back({r});
        } else {
          pieces.push_back(wholeRow);
        }
      }
    } else {
      for (const RECT& r : randomRects(rng, 12)) pieces.push_back({r});
    }
    HRGN grown = CreateRgnFromRects(nullptr, 0);
    std::vector<RECT> all;
    for (const auto& rects : pieces) {
      HRGN piece = CreateRgnFromRects(rects.data(), int(rects.size()));
      // grown is both destination and operand, and canonical form is checked after every step.
      CombineRgn(grown, grown, piece, RGN_OR);
      DeleteObject(piece);
      expectCanonical(*grown);
      all.insert(all.end(), rects.begin(), rects.end());
    }
    Region whole(all);
    expectSameRects(*grown, whole);
    EXPECT_EQ(pixelsOf(*grown), pixelsOf(all)) << "round " << round;
    DeleteObject(grown);
  }
}

// A 1000 x 1000 mask of one-pixel-high runs, as pictures turn into regions.
TEST(Region, BuildsAndCombinesLargeRunMasks) {
  // Runs of 3 with gaps of 2 never touch in a row, and each row shifts by one, so neighbouring
  // rows never match and every run stays its own rectangle.
  constexpr int kSide = 1000;
  std::vector<RECT> runs;
  std::vector<RECT> otherRuns;
  for (int y = 0; y < kSide; ++y) {
    // Runs of 3 pixels with 2-pixel gaps, shifted per row.
    for (int x = y % 5; x + 3 <= kSide; x += 5) {
      runs.push_back(RECT{x, y, x + 3, y + 1});
    }
    otherRuns.push_back(RECT{0, y, kSide / 2, y + 1});
  }
  HRGN mask = CreateRgnFromRects(runs.data(), int(runs.size()));
  EXPECT_EQ(mask->rects().size(), runs.size());
  HRGN half = CreateRgnFromRects(otherRuns.data(), int(otherRuns.size()));
  // Every row is (0,y,500,y+1), so the 1000 bands join into one rectangle.
  ASSERT_EQ(half->rects().size(), 1u);  // the rows merge into one rectangle
  HRGN both = CreateRectRgn(0, 0, 0, 0);
  // Removing the left half keeps only x from 500 on and cuts runs across it: the run 498 to 501,
  // present when y % 5 is 3, leaves one pixel, as the expected sum counts.
  CombineRgn(both, mask, half, RGN_DIFF);
  long long remaining = 0;
  for (const RECT& r : both->rects()) {
    EXPECT_GE(r.left, kSide / 2);
    remaining += (long long)(r.right - r.left) * (r.bottom - r.top);
  }
  long long expected = 0;
  for (const RECT& r : runs) expected += std::max(0L, long(r.right) - std::max(long(r.left), 500L));
  EXPECT_EQ(remaining, expected);
  // both is reused as the destination; its DIFF result is replaced, not added to.
  CombineRgn(both, mask, half, RGN_OR);
  EXPECT_TRUE(both->contains(499, 999));
  EXPECT_EQ(both->contains(998, 999), mask->contains(998, 999));

  // The same mask grown run by run, as pictures are turned into regions.
  HRGN grown = CreateRgnFromRects(nullptr, 0);
  for (const RECT& r : runs) {
    HRGN piece = CreateRectRgn(r.left, r.top, r.right, r.bottom);
    CombineRgn(grown, grown, piece, RGN_OR);
    DeleteObject(piece);
  }
  expectSameRects(*grown, *mask);
  DeleteObject(grown);
  for (HRGN h : {mask, half, both}) DeleteObject(h);
}

}  // namespace
