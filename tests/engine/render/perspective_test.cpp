// The matrix product, the inverted projection and the mosaic.

#include <gtest/gtest.h>

#include <vector>

#include "tests/engine/render/tran_fixture.h"

namespace {

using namespace tran_test;

TEST(Matrix, IdentityLeavesTheOtherFactor) {
  float identity[16] = {};
  // Index 5 * i sets 0, 5, 10 and 15, the diagonal of a row-major 4 by 4 matrix.
  for (int i = 0; i < 4; ++i) identity[5 * i] = 1;
  float b[16];
  for (int i = 0; i < 16; ++i) b[i] = float(i * i) - 3.5f;
  float d[16];
  CTavEngine::matrix(identity, b, d);
  // Multiplying by the identity on either side must return b exactly.
  for (int i = 0; i < 16; ++i) EXPECT_EQ(d[i], b[i]);
  CTavEngine::matrix(b, identity, d);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(d[i], b[i]);
}

TEST(Matrix, RowsTimesColumnsAndNotCommuting) {
  float a[16], b[16];
  for (int i = 0; i < 16; ++i) {
    a[i] = float(i + 1);
    // Small integer entries keep every product and sum exact in float, so the double reference can
    // be compared with EXPECT_EQ.
    b[i] = float((i * 7) % 5) - 1;
  }
  float ab[16], ba[16];
  CTavEngine::matrix(a, b, ab);
  CTavEngine::matrix(b, a, ba);
  for (int r = 0; r < 4; ++r)
    for (int k = 0; k < 4; ++k) {
      double sum = 0;
      // Row-major product: entry (r, k) is row r of a times column k of b.
      for (int i = 0; i < 4; ++i) sum += double(a[4 * r + i]) * b[4 * i + k];
      EXPECT_EQ(ab[4 * r + k], float(sum));
    }
  bool differs = false;
  for (int i = 0; i < 16; ++i) differs |= ab[i] != ba[i];
  EXPECT_TRUE(differs);
  // The result may be written over a factor.
  CTavEngine::matrix(a, b, a);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(a[i], ab[i]);
}

struct Point {
  double u, v;
};

Point mapPoint(const float o[9], double X, double Y) {
  // o acts as a 3 by 3 projective map: row 0 gives the divisor w, and rows 1 and 2 give u and v.
  const double w = o[0] * X + o[1] * Y + o[2];
  return {(o[3] * X + o[4] * Y + o[5]) / w, (o[6] * X + o[7] * Y + o[8]) / w};
}

// The screen X (at Y = 0) whose picture point is u: the mapping solved for X.
double screenXOf(const float o[9], double u) { return (o[5] - u * o[2]) / (u * o[0] - o[3]); }

TEST(ParamPers, NoTurnIsTheIdentity) {
  float o[9];
  // With all angles zero, the map must send each point to itself within 1e-4.
  CTavEngine::param_pers(0, 0, 0, 0, 0, 0, 0, 0, 5, 5, 320, 320, 1, o);
  for (const Point& p : {Point{100, 50}, Point{-320, 240}, Point{0, 0}}) {
    const Point q = mapPoint(o, p.u, p.v);
    EXPECT_NEAR(q.u, p.u, 1e-4);
    EXPECT_NEAR(q.v, p.v, 1e-4);
  }
}

TEST(ParamPers, TurnedPictureHasItsRightEdgeNearer) {
  float o[9];
  CTavEngine::param_pers(0, 0, 0, 0, 0, 0, 0, -45, 5, 5, 320, 320, 1, o);
  // Turning -45 degrees on the last angle puts picture edge 320 at screen X 198.2 but edge -320 at
  // -263.6; the sides no longer map at equal distances.
  EXPECT_NEAR(screenXOf(o, 320), 198.2, 0.1);
  EXPECT_NEAR(screenXOf(o, -320), -263.6, 0.1);
}

TEST(ParamPers, AnglesAreCutToWholeDegrees) {
  struct Case {
    float given, whole;
  };
  // Angles are cut toward zero: -45.7 becomes -45 and 0.99 becomes 0. Each is tried on each of the
  // three angle arguments in turn.
  for (const Case& c : {Case{-45.7f, -45}, Case{30.9f, 30}, Case{0.99f, 0}}) {
    for (int axis = 0; axis < 3; ++axis) {
      float angles[3] = {0, 0, 0}, wholeAngles[3] = {0, 0, 0};
      angles[axis] = c.given;
      wholeAngles[axis] = c.whole;
      float o1[9], o2[9];
      CTavEngine::param_pers(0, 0, 0, 0, 0, angles[0], angles[1], angles[2], 5, 5, 100, 100, 1, o1);
      CTavEngine::param_pers(0, 0, 0, 0, 0, wholeAngles[0], wholeAngles[1], wholeAngles[2], 5, 5,
                             100, 100, 1, o2);
      for (int i = 0; i < 9; ++i) EXPECT_EQ(o1[i], o2[i]) << c.given << " axis " << axis;
    }
  }
}

// The mosaic of rows: every block is one colour; the test reads back the
// block structure from where the colour changes.
std::vector<int> bandStarts(const std::vector<DWORD>& r, int W, int H) {
  std::vector<int> starts = {0};
  for (int y = 1; y < H; ++y)
    if (r[std::size_t(y) * W] != r[std::size_t(y - 1) * W]) starts.push_back(y);
  return starts;
}

TEST(Mozaik, MiddleThirdBandsStartWithTheShortOne) {
  const int W = 30, H = 95;
  // Every row a different colour, so that each band has its own average.
  Picture p(W, H, [](int, int y) { return rgb(y * 2, 0, 0); });
  Picture q(W, H, [](int, int y) { return rgb(0, y * 2, 100); });
  std::vector<DWORD> r(W * H);
  CTavEngine::mozaik(p.pixels.data(), q.pixels.data(), r.data(), W, H, 15, 30, 0, 0);
  std::vector<int> expected = {0};
  // 95 rows are 5 + 10 * 9: the blocks are 9 rows tall and the leftover 5 rows form the short
  // first band.
  for (int y = 5; y < H; y += 9) expected.push_back(y);
  EXPECT_EQ(bandStarts(r, W, H), expected);
  // Block averages, weights 15 / 30 each.
  auto average = [](int y0, int rows, int scale) {
    int sum = 0;
    for (int y = y0; y < y0 + rows; ++y) sum += y * scale;
    return sum / rows;
  };
  // Rows 5 to 13 of y * 2 sum to 162, so both averages are 18. Weighted 15 of 30 each, the
  // expected pixel is rgb(9, 9, 50).
  const int avgP = average(5, 9, 2), avgQ = average(5, 9, 2);
  EXPECT_EQ(r[5 * W], rgb(avgP * 15 / 30, avgQ * 15 / 30, 100 * 15 / 30));
}

TEST(Mozaik, BlockSizesByThird) {
  const int W = 37, H = 40, n = 30;
  Picture p(W, H, patternA), q(W, H, patternB);
  struct Case {
    int s;
    int block;  // side of the blocks
    bool ofQ;
  };
  for (const Case& c :
       {Case{10, (H * 30 / 10) / 30 + 1, true}, Case{3, (H * 9 / 10) / 30 + 1, true},
        Case{24, ((6 * H * 3) / 10) / 30 + 1, false}}) {
    std::vector<DWORD> r(W * H);
    CTavEngine::mozaik(p.pixels.data(), q.pixels.data(), r.data(), W, H, c.s, n, 0, 0);
    const Picture& source = c.ofQ ? q : p;
    // The last full block at the bottom right: its pixels are the averages.
    const int x0 = (W / c.block - 1) * c.block, y0 = H - c.block;
    long sums[3] = {};
    for (int y = y0; y < y0 + c.block; ++y)
      for (int x = x0; x < x0 + c.block; ++x) {
        const DWORD v = source.at(x, y);
        sums[0] += redOf(v), sums[1] += greenOf(v), sums[2] += blueOf(v);
      }
    // Each block's channel averages are truncated by integer division.
    auto avg = [&](long sum) { return int(sum / c.block / c.block); };
    const DWORD expected = rgb(avg(sums[0]), avg(sums[1]), avg(sums[2]));
    for (int y = y0; y < y0 + c.block; ++y)
      for (int x = x0; x < x0 + c.block; ++x) ASSERT_EQ(r[std::size_t(y) * W + x], expected) << c.s;
  }
}

TEST(Mozaik, EndsAreThePicturesThemselves) {
  const int W = 20, H = 16;
  Picture p(W, H, patternA), q(W, H, patternB);
  std::vector<DWORD> r(W * H);
  // Step 0 of 30 must reproduce q exactly and step 30 must reproduce p exactly.
  CTavEngine::mozaik(p.pixels.data(), q.pixels.data(), r.data(), W, H, 0, 30, 0, 0);
  EXPECT_EQ(r, q.pixels);
  CTavEngine::mozaik(p.pixels.data(), q.pixels.data(), r.data(), W, H, 30, 30, 0, 0);
  EXPECT_EQ(r, p.pixels);
}

// Row skips: the pictures may be wider than the mosaic.
TEST(Mozaik, RowSkipsStepOverTheRestOfEachRow) {
  const int W = 10, H = 12;
  Picture wideP(W + 3, H, patternA), wideQ(W + 5, H, patternB);
  Picture p(W, H, patternA), q(W, H, patternB);
  for (int s : {2, 15, 27}) {
    std::vector<DWORD> r1(W * H), r2(W * H);
    // Skips 3 and 5 are the extra pixels per row of the wider p and q, so the result must match
    // the narrow pictures.
    CTavEngine::mozaik(wideP.pixels.data(), wideQ.pixels.data(), r1.data(), W, H, s, 30, 3, 5);
    CTavEngine::mozaik(p.pixels.data(), q.pixels.data(), r2.data(), W, H, s, 30, 0, 0);
    EXPECT_EQ(r1, r2) << s;
  }
}

// Under 10 rows the middle third uses blocks of one pixel: the plain mix.
TEST(Mozaik, LowPicturesMixPixelByPixel) {
  const int W = 6, H = 7;
  Picture p(W, H, patternA), q(W, H, patternB);
  std::vector<DWORD> r(W * H);
  CTavEngine::mozaik(p.pixels.data(), q.pixels.data(), r.data(), W, H, 14, 30, 0, 0);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      // At s 14 each channel is p weighted 12 of 30 plus q weighted 18 of 30, each term truncated
      // separately.
      auto mix = [](int cp, int cq) { return (cp * 12) / 30 + (cq * 18) / 30; };
      const DWORD a = p.at(x, y), b = q.at(x, y);
      ASSERT_EQ(r[y * W + x], rgb(mix(redOf(a), redOf(b)), mix(greenOf(a), greenOf(b)),
                                  mix(blueOf(a), blueOf(b))));
    }
}

}  // namespace
