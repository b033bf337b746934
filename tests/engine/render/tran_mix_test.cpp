// The exact reciprocal and the row mix of the transitions, against plain
// integer division.

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "engine/render/transition_common.h"

namespace {

// Every numerator up to the bound, for every divisor the mixes can use with
// 16-bit numerators.
TEST(TransitionReciprocal, DividesExactlyUpToItsBound) {
  for (int d = 1; d <= 1024; ++d)
    for (int bound : {255 * std::min(d, 257), 0xFFFF}) {
      tran::Reciprocal r;
      if (!tran::findReciprocal(d, bound, r)) continue;
      for (int v = 0; v <= bound; ++v)
        ASSERT_EQ(r.divide(std::uint16_t(v)), v / d) << v << " / " << d << " up to " << bound;
    }
}

// The mixes of the transitions find one: the fades by n with numerators up to
// 255 n for runs up to 185 steps (some longer ones go to floats), and the
// spot fade by 255.
TEST(TransitionReciprocal, FoundForTheTransitionsMixes) {
  tran::Reciprocal r;
  for (int n = 2; n <= 185; ++n) EXPECT_TRUE(tran::findReciprocal(n, 255 * n, r)) << n;
  EXPECT_TRUE(tran::findReciprocal(255, 255 * 255, r));
  EXPECT_FALSE(tran::findReciprocal(1, 255, r));
  EXPECT_FALSE(tran::findReciprocal(300, 0x10000, r));
}

// Rows of every length up to a few wide blocks, so that the wide, the
// four-pixel and the one-by-one parts each mix some pixels, compared with the
// rule pixel by pixel (top bytes set, so clearing them is checked too), into
// one row and into both.
TEST(TransitionMixRow, MatchesTheRuleForEveryPath) {
  const tran::LinearMix mixes[] = {
      {12, 18, 0, 30},         // the ripple's fade: 16-bit lanes
      {255 - 77, 77, 0, 255},  // the spot fade
      {8, 0, 255 * 22, 30},    // through white: the constant term
      {0, 7, 0, 2},            // quotients above 255 are cut
      {300, 700, 0, 1000},     // numerators above 2^16: floats
      {1, 1, 0, 1},            // no 16-bit reciprocal
  };
  std::mt19937 random(7);
  std::vector<DWORD> a(40), b(40), out(40);
  for (const tran::LinearMix& mix : mixes)
    for (int count = 0; count <= 40; ++count)
      for (const bool keyed : {false, true}) {
        for (int i = 0; i < 40; ++i) {
          a[i] = DWORD(random());
          b[i] = DWORD(random());
          out[i] = 0xDEADBEEF;
        }
        const DWORD key = a[3];
        tran::mixRow(a.data(), b.data(), out.data(), count, mix, keyed ? &key : nullptr);
        for (int i = 0; i < 40; ++i) {
          const bool mixed = i < count && !(keyed && a[i] == key);
          ASSERT_EQ(out[i], mixed ? mix.pixel(a[i], b[i]) : 0xDEADBEEF)
              << "mix " << mix.wa << ", " << mix.wb << ", " << mix.c << ", " << mix.d << " count "
              << count << " pixel " << i << (keyed ? " keyed" : "");
        }
        if (keyed) continue;
        // The same mix into both rows at once.
        std::vector<DWORD> bothA = a, bothB = b;
        tran::mixRowIntoBoth(bothA.data(), bothB.data(), count, mix);
        for (int i = 0; i < 40; ++i) {
          ASSERT_EQ(bothA[i], i < count ? mix.pixel(a[i], b[i]) : a[i])
              << "count " << count << " " << i;
          ASSERT_EQ(bothB[i], i < count ? mix.pixel(a[i], b[i]) : b[i])
              << "count " << count << " " << i;
        }
      }
}

}  // namespace
