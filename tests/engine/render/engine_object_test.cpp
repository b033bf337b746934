// The engine object's own parts and its picture factory.

#include <gtest/gtest.h>

#include <set>

#include "engine/render/engine_random.h"
#include "render_fixture.h"

using namespace render_test;

// Every entry lies in [0, 864) and the set ends with 864 distinct values, so tileOrder is a
// permutation: no tile is missing or repeated.
TEST(EngineObject, TileOrderHoldsEveryTileOnce) {
  CTavEngine engine;
  ASSERT_NE(engine.tileOrder, nullptr);
  std::set<int> seen;
  for (int i = 0; i < 864; ++i) {
    EXPECT_GE(engine.tileOrder[i], 0);
    EXPECT_LT(engine.tileOrder[i], 864);
    seen.insert(engine.tileOrder[i]);
  }
  EXPECT_EQ(seen.size(), 864u);
}

TEST(EngineObject, TakenTileProbesToTheNextFreeOneWrappingAtTheEnd) {
  // Replays the draws: each tile is the draw mod 864, or the first free
  // number after it, wrapping from 863 to 0.
  seedEngineRandom(1234);
  std::vector<int> draws;
  for (int i = 0; i < 864; ++i) draws.push_back(engineRandom() % 864);
  seedEngineRandom(1234);
  CTavEngine engine;
  std::vector<bool> taken(864, false);
  int probed = 0;
  for (int i = 0; i < 864; ++i) {
    int v = draws[i];
    while (taken[v]) v = (v + 1) % 864;
    probed += v != draws[i];
    taken[v] = true;
    ASSERT_EQ(engine.tileOrder[i], v) << "tile " << i;
  }
  // With seed 1234 at least one draw collides, so the probing path is exercised and not just the
  // direct one.
  EXPECT_GT(probed, 0);
}

// The checks repeat over 20 freshly constructed engines; the spots must stay inside the 720 by 480
// reference area, from 0 to 719 across and 0 to 479 down.
TEST(EngineObject, SpotsLieInsideTheReferenceArea) {
  for (int round = 0; round < 20; ++round) {
    CTavEngine engine;
    for (int i = 0; i < 10; ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(engine.spotRate[i], 0);
      EXPECT_GE(engine.spotLeft[i], 0);
      EXPECT_LE(engine.spotRight[i], 719);
      EXPECT_GE(engine.spotTop[i], 0);
      EXPECT_LE(engine.spotBottom[i], 479);
      // Half sizes are at least 72 by 48; only the reference edges cut them.
      if (engine.spotLeft[i] > 0 && engine.spotRight[i] < 719) {
        EXPECT_GE(engine.spotRight[i] - engine.spotLeft[i], 144);
      }
      if (engine.spotTop[i] > 0 && engine.spotBottom[i] < 479) {
        EXPECT_GE(engine.spotBottom[i] - engine.spotTop[i], 96);
      }
      // Even when cut by an edge, one half size remains: at least 72 across and 48 down.
      EXPECT_GE(engine.spotRight[i] - engine.spotLeft[i], 72);
      EXPECT_GE(engine.spotBottom[i] - engine.spotTop[i], 48);
    }
  }
}

TEST(EngineObject, InitializeGivesDefaultSettingsAndAFreshScoreAndCast) {
  CTavEngine engine;
  *engine.settings = ProjectSettings{320, 200, 0x123456, 3, 7, 50};
  itemdata cell = cellOf(1, 4, 10, 10, 5, 5);
  engine.score->Set(3, &cell);
  putMember(*engine.cast, 0, makePicture(2, 2, 1));
  engine.initialize();
  const ProjectSettings& s = *engine.settings;
  EXPECT_EQ(s.width, 640);
  EXPECT_EQ(s.height, 480);
  EXPECT_EQ(s.backColor, 0);
  EXPECT_EQ(s.backMode, 1);
  EXPECT_EQ(s.speed, 1);
  EXPECT_EQ(s.length, 1000);
  EXPECT_EQ(engine.score->GetUsedFrame(0), 0u);
  EXPECT_EQ(engine.cast->GetMember(0), nullptr);
}

TEST(CreateScreenBuf, TopDownPicturesOfTheAskedDepth) {
  struct Case {
    int width, height, bpp;
  };
  for (const Case& c : {Case{7, 3, 32}, Case{7, -3, 32}, Case{5, 2, 24}, Case{9, 1, 8}}) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << "x" << c.bpp);
    // A negative height is expected to give the same positive-height picture.
    Picture picture(CTavEngine::CreateScreenBuf(nullptr, c.width, c.height, c.bpp));
    ASSERT_NE(picture, nullptr);
    BITMAP bm = bitmapOf(picture);
    EXPECT_EQ(bm.bmWidth, c.width);
    EXPECT_EQ(bm.bmHeight, std::abs(c.height));
    EXPECT_EQ(bm.bmBitsPixel, c.bpp);
    // bmBits pointing at row 0 means the picture is stored top-down, its first row at the start of
    // the bits.
    EXPECT_EQ(bm.bmBits, picture->row(0));
    // Only at 32 bits is the row stride checked, as exactly 4 bytes a pixel.
    if (c.bpp == 32) {
      EXPECT_EQ(bm.bmWidthBytes, c.width * 4);
    }
  }
}

TEST(CreateScreenBuf, NullWhenThePictureCannotBeMade) {
  // Zero or negative sizes, and a 2^20 by 2^20 picture too large to allocate, all give null.
  for (auto [w, h] : {std::pair{0, 5}, {5, 0}, {-4, 4}, {1 << 20, 1 << 20}}) {
    EXPECT_EQ(CTavEngine::CreateScreenBuf(nullptr, w, h, 32), nullptr) << w << "x" << h;
  }
  // A depth of 7 bits is refused as well.
  EXPECT_EQ(CTavEngine::CreateScreenBuf(nullptr, 4, 4, 7), nullptr);
}
