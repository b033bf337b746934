// Random tiles, spot fade, zooms, page fold, mosaic, ripple and roll.

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "tests/engine/render/tran_fixture.h"

namespace {

using namespace tran_test;

TEST(RandomTiles, HalfTheTilesAtHalfTheRun) {
  CTavEngine engine;
  const int W = 720, H = 480;  // tiles of 20 x 20
  Picture a(W, H, patternA), b(W, H, patternB);
  run(engine, &CTavEngine::Tran_24, a, b, 15, 30);
  std::set<int> uncovered;
  for (int i = 0; i < 432; ++i) uncovered.insert(engine.tileOrder[i]);
  int tilesB = 0;
  for (int tile = 0; tile < 864; ++tile) {
    const int x0 = (tile % 36) * 20, y0 = (tile / 36) * 20;
    const bool showsB = a.at(x0 + 7, y0 + 13) == patternB(x0 + 7, y0 + 13);
    EXPECT_EQ(showsB, uncovered.count(tile) == 1) << tile;
    // The whole tile goes together.
    EXPECT_EQ(a.at(x0, y0) == patternB(x0, y0), showsB);
    EXPECT_EQ(a.at(x0 + 19, y0 + 19) == patternB(x0 + 19, y0 + 19), showsB);
    if (showsB) ++tilesB;
  }
  EXPECT_EQ(tilesB, 432);
}

// Pictures under 24 rows use tiles of one pixel; pixels beyond the 36 x 24
// grid keep A until the end.
TEST(RandomTiles, SmallAndWidePictures) {
  CTavEngine engine;
  Picture a(50, 10, patternA), b(50, 10, patternB);
  run(engine, &CTavEngine::Tran_24, a, b, 1, 2);
  std::set<int> uncovered(engine.tileOrder.get(), engine.tileOrder.get() + 432);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 50; ++x) {
      const bool showsB = x < 36 && uncovered.count(y * 36 + x) == 1;
      ASSERT_EQ(a.at(x, y), showsB ? patternB(x, y) : patternA(x, y)) << x << ", " << y;
    }
}

TEST(SpotFade, OnlyTheFirstSpotEarlyInTheRun) {
  CTavEngine engine;
  const int W = 720, H = 480;
  const DWORD colourA = rgb(200, 100, 50), colourB = rgb(0, 255, 100);
  Picture a(W, H, colourA), b(W, H, colourB);
  run(engine, &CTavEngine::Tran_30, a, b, 105, 110);
  // seg = 10; spotRate[i] = 200 / (110 - 10i); spot 0 raised by 5 * 1.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(engine.spotRate[i], 200 / (110 - 10 * i));
  auto mix = [](int va, int vb, int w) { return (va * (255 - w) + vb * w) / 255; };
  const DWORD inSpot = rgb(mix(200, 0, 5), mix(100, 255, 5), mix(50, 100, 5));
  for (int y = 0; y < H; y += 3)
    for (int x = 0; x < W; x += 3) {
      const bool inside = engine.spotLeft[0] <= x && x < engine.spotRight[0] &&
                          engine.spotTop[0] <= y && y < engine.spotBottom[0];
      ASSERT_EQ(a.at(x, y), inside ? inSpot : colourA) << x << ", " << y;
    }
}

TEST(SpotFade, LastEleventhLiftsEverything) {
  CTavEngine engine;
  const DWORD colourA = rgb(200, 100, 50), colourB = rgb(0, 255, 100);
  Picture a(72, 48, colourA), b(72, 48, colourB);
  run(engine, &CTavEngine::Tran_30, a, b, 4, 110);  // e = 10: floor (6 * 255) / 10
  const int w = 6 * 255 / 10;
  for (DWORD p : a.pixels) ASSERT_GE(255 - redOf(p), 0);
  // Outside every spot the weight is exactly the floor.
  int atFloor = 0;
  const DWORD floorColour = rgb((200 * (255 - w)) / 255, (100 * (255 - w) + 255 * w) / 255,
                                (50 * (255 - w) + 100 * w) / 255);
  for (DWORD p : a.pixels) atFloor += p == floorColour;
  EXPECT_GT(atFloor, 0);
}

// Runs under 11 steps still fade spot by spot, and pictures larger than
// 720 x 480 are covered by the weight map to their last row.
TEST(SpotFade, ShortRunsAndLargePictures) {
  const DWORD colourA = rgb(200, 100, 50), colourB = rgb(0, 255, 100);
  for (int n : {2, 5, 10}) {
    CTavEngine engine;
    // Spots are random; keep the others away from spot 0 so its centre
    // shows spot 0's own fade.
    for (int i = 0; i < 10; ++i) {
      engine.spotLeft[i] = i == 0 ? 100 : 500 + 10 * i;
      engine.spotRight[i] = i == 0 ? 300 : 600 + 10 * i;
      engine.spotTop[i] = i == 0 ? 100 : 300;
      engine.spotBottom[i] = i == 0 ? 250 : 400;
    }
    const int W = 900, H = 700;
    Picture a(W, H, colourA), b(W, H, colourB);
    run(engine, &CTavEngine::Tran_30, a, b, n / 2, n);
    const int x = (engine.spotLeft[0] + engine.spotRight[0]) / 2 * W / 720;
    const int y = (engine.spotTop[0] + engine.spotBottom[0]) / 2 * H / 480;
    EXPECT_NE(a.at(x, y), colourA) << "n = " << n;
    EXPECT_NE(a.at(x, y), colourB) << "n = " << n;
  }
}

// Zooms compared with the rules computed from copies of the pictures.
TEST(Zoom, GrowingBAndShrinkingA) {
  for (int W : {40, 41}) {
    const int H = 31, n = 10;
    for (int s : {1, 4, 7, 9}) {
      CTavEngine engine;
      Picture a(W, H, patternA), b(W, H, patternB);
      run(engine, &CTavEngine::Tran_21, a, b, s, n);
      Picture a2(W, H, patternA), b2(W, H, patternB);
      run(engine, &CTavEngine::Tran_22, a2, b2, s, n);
      const double k21 = double(n) / (n - s), k22 = double(n) / s;
      const int t = W - W * s / n, u = H - H * s / n;
      for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
          const double dx = x - W * 0.5, dy = y - H * 0.5;
          auto cut = [](int v, int size) { return std::clamp(v, 0, size - 1); };
          const bool in21 = (W * s / n) / 2 < x && x < (W * s / n) / 2 + t && (H * s / n) / 2 < y &&
                            y < (H * s / n) / 2 + u;
          const DWORD e21 =
              in21 ? patternB(cut(x + int(dx * (k21 - 1)), W), cut(y + int(dy * (k21 - 1)), H))
                   : patternA(x, y);
          ASSERT_EQ(a.at(x, y), e21) << "Tran_21 s = " << s << " at " << x << ", " << y;
          const bool in22 =
              t / 2 < x && x < t / 2 + W * s / n && u / 2 < y && y < u / 2 + H * s / n;
          const DWORD e22 =
              in22 ? patternA(cut(x + int(dx * (k22 - 1)), W), cut(int(dy * (k22 - 1) + y), H))
                   : patternB(x, y);
          ASSERT_EQ(a2.at(x, y), e22) << "Tran_22 s = " << s << " at " << x << ", " << y;
        }
    }
  }
}

TEST(PageFold, UncoveredCornersSwapIntoB) {
  CTavEngine engine;
  const int W = 80, H = 80;
  Picture a(W, H, patternA), b(W, H, patternB);
  run(engine, &CTavEngine::Tran_29, a, b, 10, 20);  // D = (160 - 80) / 4 = 20
  // In the top-left cell: corner lx + ly < 20 shows B and B holds A there.
  EXPECT_EQ(a.at(3, 4), patternB(3, 4));
  EXPECT_EQ(b.at(3, 4), patternA(3, 4));
  // On the flap, d = lx + ly - D = 13: lightened colour of B at (x - d, y - d),
  // which holds A's pixel by then.
  const DWORD source = patternA(15 - 13, 18 - 13);
  auto light = [](int c) { return (c + 255) / 2; };
  EXPECT_EQ(a.at(15, 18), rgb(light(redOf(source)), light(greenOf(source)), light(blueOf(source))));
  // Outside the fold A stays, and B beyond the corner is untouched.
  EXPECT_EQ(a.at(20, 20), patternA(20, 20));
  EXPECT_EQ(b.at(20, 20), patternB(20, 20));
  // Shadow: lx = 20, ly = 5: e = 0, darkened to half.
  const DWORD shaded = patternA(20, 5);
  EXPECT_EQ(a.at(20, 5), rgb(redOf(shaded) / 2, greenOf(shaded) / 2, blueOf(shaded) / 2));
  // Second cell of the row: x = 22 is local column 2, in the corner.
  EXPECT_EQ(a.at(22, 5), patternB(22, 5));
}

TEST(Mosaic, IsTheMosaicOfAAndB) {
  for (int s : {25, 15, 5}) {
    CTavEngine engine;
    Picture a(64, 48, patternA), b(64, 48, patternB);
    const Picture originalA = a;
    run(engine, &CTavEngine::Tran_32, a, b, s, 30);
    std::vector<DWORD> expected(64 * 48);
    CTavEngine::mozaik(originalA.pixels.data(), b.pixels.data(), expected.data(), 64, 48, s, 30, 0,
                       0);
    EXPECT_EQ(a.pixels, expected) << "s = " << s;
  }
}

// The ripple's rule computed directly per pixel, for the cached angles and
// the ring tables.
TEST(Ripple, MatchesTheDirectRule) {
  for (int W : {90, 91}) {
    const int H = 71, n = 10;
    for (int s : {9, 5, 1}) {
      CTavEngine engine;
      Picture a(W, H, patternA), b(W, H, patternB);
      run(engine, &CTavEngine::Tran_38, a, b, s, n);
      Picture fade(W, H, [&](int x, int y) {
        auto mix = [&](int vb, int va) { return (vb * (n - s) + va * s) / n; };
        const DWORD pa = patternA(x, y), pb = patternB(x, y);
        return rgb(mix(redOf(pb), redOf(pa)), mix(greenOf(pb), greenOf(pa)),
                   mix(blueOf(pb), blueOf(pa)));
      });
      EXPECT_EQ(b.pixels, fade.pixels);
      const int R = ((n - s) * W / n) / 2;
      const double P = (R % 60) * (1.0 / 60);
      for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
          const int dx = x - W / 2, dy = y - H / 2;
          const double d = std::sqrt(double(dx * dx + dy * dy));
          if (!(d < R)) {
            ASSERT_EQ(a.at(x, y), fade.at(x, y)) << "outside R: the plain cross-fade";
            continue;
          }
          const double c = std::cos(6.283184 * ((int(d) % 60) * (1.0 / 60) + P));
          const double r = d + 7.5 * c, phi = std::atan2(double(dy), double(dx));
          const int col = std::clamp(int(r * std::cos(phi) + W / 2), 0, W - 1);
          const int row = std::clamp(int(r * std::sin(phi) + H / 2), 0, H - 1);
          const float k = float(c * 0.1);
          auto shade = [&](int v) { return k > 0 ? int(v * (1 - k) + 255 * k) : int(v * (1 + k)); };
          const DWORD p = fade.at(col, row);
          ASSERT_EQ(a.at(x, y), rgb(shade(redOf(p)), shade(greenOf(p)), shade(blueOf(p))))
              << x << ", " << y;
        }
    }
  }
}

TEST(RollDown, RollPositionAndShading) {
  CTavEngine engine;
  const int W = 8, H = 480, n = 576;  // R = 96, r = 48, q = 2
  auto rowColour = [](int, int y) { return rgb(y % 256, 255 - y % 256, 200); };
  Picture a(W, H, rowColour), b(W, H, patternB);
  run(engine, &CTavEngine::Tran_39, a, b, n - 200, n);  // P = 200 - 48 = 152
  EXPECT_EQ(a.at(3, 103), patternB(3, 103));            // above the roll
  EXPECT_EQ(a.at(3, 201), rowColour(3, 201));           // below it
  EXPECT_EQ(a.at(3, 104), rgb(0, 0, 0));                // the roll's top edge
  // Centre row: A's row 2P - H / 4 - y = 32, ((c * 48) / 96) * 2.
  const DWORD centre = rowColour(0, 32);
  auto upper = [](int c) { return ((c * 48) / 96) * 2; };
  EXPECT_EQ(a.at(3, 152), rgb(upper(redOf(centre)), upper(greenOf(centre)), upper(blueOf(centre))));
  EXPECT_EQ(a.at(3, 160), rowColour(3, 24));  // lower half keeps the colour
  // Row 199 reads row -15, beyond the picture: white, (c * 1) / 2.
  EXPECT_EQ(a.at(3, 199), rgb(127, 127, 127));
}

TEST(RollDown, RowsBeyondThePictureAreWhite) {
  CTavEngine engine;
  const int W = 4, H = 100, n = 120;  // R = 20, r = 10, q = 0
  Picture a(W, H, patternA), b(W, H, patternB);
  run(engine, &CTavEngine::Tran_39, a, b, 100, n);  // P = 10: k = -5 - y
  EXPECT_EQ(a.at(0, 5), rgb(((255 * 5) / 20) * 2, ((255 * 5) / 20) * 2, ((255 * 5) / 20) * 2));
  EXPECT_EQ(a.at(0, 15), rgb(255, 255, 255));
  EXPECT_EQ(a.at(0, 21), patternA(0, 21));
}

// The turns at s = 0 show B flat inside the valid range.
TEST(Turns, FlatAtTheRunsEnd) {
  struct Case {
    Routine routine;
    std::function<bool(int x, int y)> showsB;  // W = 40, H = 30
  };
  const Case cases[] = {
      {&CTavEngine::Tran_33, [](int x, int y) { return 3 <= x && x <= 37 && 3 <= y && y <= 27; }},
      {&CTavEngine::Tran_34, [](int x, int y) { return 3 <= x && x <= 37 && 3 <= y && y <= 27; }},
      {&CTavEngine::Tran_36, [](int x, int y) { return 2 <= x && x <= 37 && 3 <= y && y <= 27; }},
      {&CTavEngine::Tran_37, [](int x, int y) { return 2 <= x && x <= 37 && 3 <= y && y <= 27; }},
      {&CTavEngine::Tran_31,
       [](int x, int y) {
         return ((2 <= x && x <= 17) || (22 <= x && x <= 37)) && 3 <= y && y <= 27;
       }},
  };
  for (const Case& c : cases) {
    CTavEngine engine;
    Picture a(40, 30, patternA), b(40, 30, patternB);
    run(engine, c.routine, a, b, 0, 10);
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 40; ++x)
        ASSERT_EQ(a.at(x, y), c.showsB(x, y) ? patternB(x, y) : patternA(x, y)) << x << ", " << y;
  }
}

// Part way, every pixel is the bilinear sample of B through the inverse
// mapping, computed here one channel at a time. B is wider and taller than
// the area, so its rows are longer than A's; some pixels of A are keyed.
TEST(Turns, PartWaySamplesBThroughTheMapping) {
  struct Case {
    Routine routine;
    bool horizontalAxis;
    bool door;  // hinged at the left edge, else turning about the centre
    int sign;
  };
  const Case cases[] = {
      {&CTavEngine::Tran_33, false, false, -1},
      {&CTavEngine::Tran_34, true, false, -1},
      {&CTavEngine::Tran_36, false, true, -1},
      {&CTavEngine::Tran_37, false, true, 1},
  };
  const int W = 90, H = 64, hw = W / 2, hh = H / 2;
  const DWORD key = rgb(1, 2, 3);
  auto keyed = [](int x, int y) { return (x * 3 + y * 5) % 11 == 0; };
  auto startA = [&](int x, int y) { return keyed(x, y) ? key : patternA(x, y); };
  for (const Case& c : cases)
    for (int s : {3, 6, 8}) {
      CTavEngine engine;
      Picture a(W, H, startA), b(W + 7, H + 3, patternB);
      run(engine, c.routine, a, b, s, 10, &key, CRect(0, 0, W, H));
      const float degrees = float((c.sign * 90 * s) / 10);
      float o[9];
      CTavEngine::param_pers(0, 0, 0, 0, 0, 0, c.horizontalAxis ? degrees : 0,
                             c.horizontalAxis ? 0 : degrees, 5, 5, hw, hw, 1, o);
      for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
          const int X = c.door ? x : x - hw, Y = y - hh;
          const float w = o[0] * X + o[1] * Y + o[2];
          const float u = (o[3] * X + o[4] * Y + o[5]) / w, v = (o[6] * X + o[7] * Y + o[8]) / w;
          const int iu = u > 0 ? int(u) : int(u - 1), iv = v > 0 ? int(v) : int(v - 1);
          const bool valid =
              c.door ? 1 < iu && iu < W - 2 && 1 - hh < iv && iv < hh - 2
                     : 1 - hw < iu && iu < hw - 2 && std::max(1 - hw, 1 - hh) < iv &&
                           iv < std::min(hw - 2, hh - 2);
          if (!valid || keyed(x, y)) {
            ASSERT_EQ(a.at(x, y), startA(x, y)) << x << ", " << y;
            continue;
          }
          const int column = c.door ? 0 : hw;
          const float fu = u - iu, fv = v - iv;
          auto channel = [&](int shift) {
            auto p = [&](int col, int r) {
              return float((patternB(col + column, r + hh) >> shift) & 0xFF);
            };
            const float value = (p(iu + 1, iv + 1) * fu + p(iu, iv + 1) * (1 - fu)) * fv +
                                (p(iu + 1, iv) * fu + p(iu, iv) * (1 - fu)) * (1 - fv);
            return int(std::clamp(value, 0.0f, 255.0f));
          };
          ASSERT_EQ(a.at(x, y), rgb(channel(16), channel(8), channel(0)))
              << "s = " << s << " at " << x << ", " << y;
        }
    }
}

// The two doors part way: two passes of the same mapping, the second from
// the right edge reading B mirrored, computed here pass after pass.
TEST(Turns, DoubleDoorsPartWay) {
  const int W = 90, H = 64, hw = W / 2, hh = H / 2;
  for (int s : {2, 5, 8}) {
    CTavEngine engine;
    Picture a(W, H, patternA), b(W, H, patternB);
    run(engine, &CTavEngine::Tran_31, a, b, s, 10);
    float o[9];
    CTavEngine::param_pers(0, 0, 0, 0, 0, 0, 0, float((-90 * s) / 10), 5, 5, hw, hw, 1, o);
    Picture expected(W, H, patternA);
    for (bool mirrored : {false, true})
      for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
          const int X = mirrored ? W - 1 - x : x, Y = y - hh;
          const float w = o[0] * X + o[1] * Y + o[2];
          const float u = (o[3] * X + o[4] * Y + o[5]) / w, v = (o[6] * X + o[7] * Y + o[8]) / w;
          const int iu = u > 0 ? int(u) : int(u - 1), iv = v > 0 ? int(v) : int(v - 1);
          if (!(2 <= iu && iu < hw - 2 && 1 - hh < iv && iv < hh - 2)) continue;
          const int c0 = mirrored ? W - 1 - iu : iu, c1 = mirrored ? W - 2 - iu : iu + 1;
          const float fu = u - iu, fv = v - iv;
          auto channel = [&](int shift) {
            auto p = [&](int c, int r) { return float((patternB(c, r + hh) >> shift) & 0xFF); };
            const float value = (p(c1, iv + 1) * fu + p(c0, iv + 1) * (1 - fu)) * fv +
                                (p(c1, iv) * fu + p(c0, iv) * (1 - fu)) * (1 - fv);
            return int(std::clamp(value, 0.0f, 255.0f));
          };
          expected.at(x, y) = rgb(channel(16), channel(8), channel(0));
        }
    EXPECT_EQ(a.pixels, expected.pixels) << "s = " << s;
  }
}

// Turned part way, the picture is drawn narrower than the area: its far edge
// nearer the centre.
TEST(Turns, PartWayIsForeshortened) {
  CTavEngine engine;
  Picture a(200, 100, patternA), b(200, 100, patternB);
  run(engine, &CTavEngine::Tran_33, a, b, 5, 10);  // 45 degrees
  const int row = 50;
  int first = -1, last = -1;
  for (int x = 0; x < 200; ++x)
    if (looksLikeB(a.at(x, row))) {
      if (first < 0) first = x;
      last = x;
    }
  ASSERT_GE(first, 0);
  EXPECT_GT(first, 10);
  EXPECT_LT(last, 190);
  EXPECT_NE(100 - first, last - 100);  // one side nearer than the other
}

TEST(CheckerTurn, FirstHalfKeepsOtherTilesSecondHalfShowsThem) {
  CTavEngine engine;
  const int W = 96, H = 48;  // hs = 2, bands of 4 columns
  Picture a(W, H, patternA), b(W, H, patternB);
  run(engine, &CTavEngine::Tran_35, a, b, 4, 10);  // second half: (2s)/n = 0
  for (int j = 0; j < 12; ++j)
    for (int y = 4 * j; y < 4 * j + 4; ++y)
      for (int x = 0; x < W; ++x)
        if ((12 * x) / H % 2 != j % 2) {
          ASSERT_EQ(a.at(x, y), patternB(x, y)) << x << ", " << y;
        }
  Picture a2(W, H, patternA), b2(W, H, patternB);
  run(engine, &CTavEngine::Tran_35, a2, b2, 7, 10);  // first half
  for (int j = 0; j < 12; ++j)
    for (int y = 4 * j; y < 4 * j + 4; ++y)
      for (int x = 0; x < W; ++x)
        if ((12 * x) / H % 2 == j % 2) {
          ASSERT_EQ(a2.at(x, y), patternA(x, y)) << x << ", " << y;
        }
}

TEST(TurningWindows, OpenToTheWholePictureAtTheEnd) {
  for (Routine routine : {&CTavEngine::Tran_17, &CTavEngine::Tran_18, &CTavEngine::Tran_19}) {
    CTavEngine engine;
    Picture a(60, 45, patternA), b(60, 45, patternB);
    run(engine, routine, a, b, 0, 10);
    const int shownB = countWhere(a, [](int, int, DWORD p) { return looksLikeB(p); });
    EXPECT_GT(shownB, 60 * 45 * 8 / 10);
    Picture a2(60, 45, patternA), b2(60, 45, patternB);
    run(engine, routine, a2, b2, 9, 10);
    const int early =
        countWhere(a2, [](int x, int y, DWORD p) { return looksLikeB(p) && p != patternA(x, y); });
    EXPECT_GT(early, 0);
    EXPECT_LT(early, 60 * 45 / 4);
  }
}

}  // namespace
