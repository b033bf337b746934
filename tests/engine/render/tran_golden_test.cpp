// The routines made faster keep their pixels exactly as they are: their whole
// output at several sizes (odd ones too), steps and run lengths, with and
// without a colour key, is compared with checksums taken from these routines
// as they were before they were made faster.

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

#include "platform/cpu_features.h"
#include "tests/engine/render/tran_fixture.h"

namespace {

using namespace tran_test;

// Feeds each pixel's four bytes, lowest first, into a 64-bit hash by xor followed by multiply.
// Passing a previous result as h chains several buffers into one value.
std::uint64_t checksum(const std::vector<DWORD>& pixels, std::uint64_t h = 1469598103934665603ULL) {
  // Pixels are taken in the vector's row-major order, so the same colours in another arrangement
  // hash differently.
  for (DWORD p : pixels)
    for (int i = 0; i < 4; ++i) {
      // Byte 0 is blue, 1 green, 2 red and 3 the top byte. Because the top byte is hashed too, a
      // routine that sets bits above red changes the result even when the colours match.
      h ^= (p >> (8 * i)) & 0xFF;
      // Unsigned 64-bit multiplication wraps modulo 2^64, which is defined behaviour, so the value
      // is the same on every platform.
      h *= 1099511628211ULL;
    }
  // An empty vector returns the seed unchanged.
  return h;
}

// One row of the golden table: which routine runs, on what size, at which step, with or without a
// key, and the checksum its output must give.
struct GoldenCase {
  // Used only in the failure message. The routine member is what actually runs, so a wrong number
  // would only mislabel a failure.
  int number;
  Routine routine;
  // Both pictures get this width and height. s is the step passed to the routine.
  int width, height, s;
  // When set, A starts with key-coloured pixels and the routine receives the key.
  bool keyed;
  // The chained checksum of A and then B, as outputOf computes it.
  std::uint64_t expected;
  // Rows with seven values keep a run of 30. An eighth value replaces it, as in the Tran_14 rows
  // ending in 7, 95, 300 or 8000.
  int n = 30;  // the run's length
};

// A and B after the routine, together (the ripple writes into B as well).
std::uint64_t outputOf(const GoldenCase& c) {
  // patternA never yields rgb(1, 2, 3), so the keyed pixels of A are exactly those the mask below
  // picks.
  const DWORD key = rgb(1, 2, 3);
  // Captures c and key by reference. It is called only while A is being constructed below, while
  // both are alive.
  auto startA = [&](int x, int y) {
    // The mask (x * 3 + y * 5) % 11 == 0 picks about one pixel in eleven, for example (0, 0) and
    // (2, 1), where 6 + 5 = 11.
    return c.keyed && (x * 3 + y * 5) % 11 == 0 ? key : patternA(x, y);
  };
  // A new engine for every case, so no state carries over from an earlier case.
  CTavEngine engine;
  // The spot fade's rectangles are drawn at random when the engine starts:
  // fixed ones here, overlapping each other and reaching the edges.
  for (int i = 0; i < 10; ++i) {
    // These are written after the engine is constructed and before the routine runs, so they
    // replace whatever the constructor chose. For i = 3 the left edge is 201 and the right edge is
    // 201 + 150 + 93 = 444.
    engine.spotLeft[i] = i == 0 ? 0 : (i * 67) % 500;
    // Rectangle 9 always ends at 719, and its left edge is 603 % 500 = 103.
    engine.spotRight[i] = i == 9 ? 719 : engine.spotLeft[i] + 150 + (i * 31) % 200;
    // Rectangle 1 starts at the top. For i = 3 the top is 129.
    engine.spotTop[i] = i == 1 ? 0 : (i * 43) % 300;
    // Rectangle 8 always ends at 479. For i = 3 the bottom is 129 + 100 + 87 = 316.
    engine.spotBottom[i] = i == 8 ? 479 : engine.spotTop[i] + 100 + (i * 29) % 150;
  }
  // B is never keyed. Only A's start depends on c.keyed.
  Picture a(c.width, c.height, startA), b(c.width, c.height, patternB);
  // The key is passed as a pointer to the local above, which lives through the call. Unkeyed cases
  // pass nullptr.
  run(engine, c.routine, a, b, c.s, c.n, c.keyed ? &key : nullptr);
  // A's checksum seeds B's, so the order matters: hashing B first would change every expected
  // value in the table.
  return checksum(b.pixels, checksum(a.pixels));
}

// Runs every row of the table and compares the whole of A and B after the routine with the stored
// checksum, so any change to any pixel or to the top byte of any pixel fails.
TEST(TransitionGolden, OutputIsUnchanged) {
  // Each routine listed has the same fourteen base rows: 90 x 64 unkeyed at steps 0, 1, 12 and 29;
  // 161 x 121 at those steps with and without a key; and 1600 x 1200 at steps 1 and 12. Tran_14,
  // Tran_21 and Tran_22 add rows with other sizes, including 1 x 1, 2 x 2, 3 x 1 and 3 x 2, and
  // other run lengths. Equal expected values, such as many step-0 rows sharing one checksum, mean
  // those runs leave the same A and B.
  const GoldenCase cases[] = {
      {31, &CTavEngine::Tran_31, 90, 64, 0, false, 0x792cd9727e9e0f6dULL},
      {31, &CTavEngine::Tran_31, 90, 64, 1, false, 0xd43b22e8afe3b84fULL},
      {31, &CTavEngine::Tran_31, 90, 64, 12, false, 0xf61abcf9c636e799ULL},
      {31, &CTavEngine::Tran_31, 90, 64, 29, false, 0x3fd1a5152c0c8145ULL},
      {31, &CTavEngine::Tran_31, 161, 121, 0, false, 0xdf702bae931ef82ULL},
      {31, &CTavEngine::Tran_31, 161, 121, 0, true, 0xc1f5d038d98f8551ULL},
      {31, &CTavEngine::Tran_31, 161, 121, 1, false, 0x7244adb6c63e4a8ULL},
      {31, &CTavEngine::Tran_31, 161, 121, 1, true, 0x8102fd151a6a419eULL},
      {31, &CTavEngine::Tran_31, 161, 121, 12, false, 0x4440a4072dfb6bd5ULL},
      {31, &CTavEngine::Tran_31, 161, 121, 12, true, 0x924f06fb2c1abf93ULL},
      {31, &CTavEngine::Tran_31, 161, 121, 29, false, 0xe81f12c31f57399aULL},
      {31, &CTavEngine::Tran_31, 161, 121, 29, true, 0x8bf76b9b24bab72fULL},
      {31, &CTavEngine::Tran_31, 1600, 1200, 1, false, 0xada5d507707cfa65ULL},
      {31, &CTavEngine::Tran_31, 1600, 1200, 12, false, 0x425208890434913ULL},
      {33, &CTavEngine::Tran_33, 90, 64, 0, false, 0xffc79bd2473eca5eULL},
      {33, &CTavEngine::Tran_33, 90, 64, 1, false, 0x33293f14cf1171a4ULL},
      {33, &CTavEngine::Tran_33, 90, 64, 12, false, 0xf3cdd5bac3a118a9ULL},
      {33, &CTavEngine::Tran_33, 90, 64, 29, false, 0xd454146b31396028ULL},
      {33, &CTavEngine::Tran_33, 161, 121, 0, false, 0xd83b749de049b543ULL},
      {33, &CTavEngine::Tran_33, 161, 121, 0, true, 0x863c59f0388d1170ULL},
      {33, &CTavEngine::Tran_33, 161, 121, 1, false, 0x9ef40aee4cea57edULL},
      {33, &CTavEngine::Tran_33, 161, 121, 1, true, 0xb4c82fcee5df54ceULL},
      {33, &CTavEngine::Tran_33, 161, 121, 12, false, 0xd2cf73a70dd7d29ULL},
      {33, &CTavEngine::Tran_33, 161, 121, 12, true, 0x7fd165ab71c39002ULL},
      {33, &CTavEngine::Tran_33, 161, 121, 29, false, 0xfc53b12da67fa242ULL},
      {33, &CTavEngine::Tran_33, 161, 121, 29, true, 0xf0f4149e2ad73df8ULL},
      {33, &CTavEngine::Tran_33, 1600, 1200, 1, false, 0x69906be94cabbee3ULL},
      {33, &CTavEngine::Tran_33, 1600, 1200, 12, false, 0x7d9c03f5650e3a11ULL},
      {34, &CTavEngine::Tran_34, 90, 64, 0, false, 0xffc79bd2473eca5eULL},
      {34, &CTavEngine::Tran_34, 90, 64, 1, false, 0xc94e2a63ba956317ULL},
      {34, &CTavEngine::Tran_34, 90, 64, 12, false, 0x959082b12255e46eULL},
      {34, &CTavEngine::Tran_34, 90, 64, 29, false, 0x80517f2d67f1f646ULL},
      {34, &CTavEngine::Tran_34, 161, 121, 0, false, 0xd83b749de049b543ULL},
      {34, &CTavEngine::Tran_34, 161, 121, 0, true, 0x863c59f0388d1170ULL},
      {34, &CTavEngine::Tran_34, 161, 121, 1, false, 0x1d8cb381c01d94cULL},
      {34, &CTavEngine::Tran_34, 161, 121, 1, true, 0x4be85107919bd254ULL},
      {34, &CTavEngine::Tran_34, 161, 121, 12, false, 0xca196f360b729cefULL},
      {34, &CTavEngine::Tran_34, 161, 121, 12, true, 0x114d0fe98b3f4fdbULL},
      {34, &CTavEngine::Tran_34, 161, 121, 29, false, 0x5a22ab44655f642ULL},
      {34, &CTavEngine::Tran_34, 161, 121, 29, true, 0xb5b7bd1c3fef12aULL},
      {34, &CTavEngine::Tran_34, 1600, 1200, 1, false, 0x95a063b788df8426ULL},
      {34, &CTavEngine::Tran_34, 1600, 1200, 12, false, 0xd43b656323c5205ULL},
      {35, &CTavEngine::Tran_35, 90, 64, 0, false, 0xb710a6dd70d014d3ULL},
      {35, &CTavEngine::Tran_35, 90, 64, 1, false, 0xb710a6dd70d014d3ULL},
      {35, &CTavEngine::Tran_35, 90, 64, 12, false, 0xb710a6dd70d014d3ULL},
      {35, &CTavEngine::Tran_35, 90, 64, 29, false, 0x18f28bd261b9ec97ULL},
      {35, &CTavEngine::Tran_35, 161, 121, 0, false, 0xa1cdc52506e79eb6ULL},
      {35, &CTavEngine::Tran_35, 161, 121, 0, true, 0xe99ce4bede05915bULL},
      {35, &CTavEngine::Tran_35, 161, 121, 1, false, 0xfcfe32eff9af4200ULL},
      {35, &CTavEngine::Tran_35, 161, 121, 1, true, 0xbf60ecf7b390505cULL},
      {35, &CTavEngine::Tran_35, 161, 121, 12, false, 0x6f07be533c45f634ULL},
      {35, &CTavEngine::Tran_35, 161, 121, 12, true, 0x8c1f418cf6d94bc4ULL},
      {35, &CTavEngine::Tran_35, 161, 121, 29, false, 0x2af367b0b8a998f2ULL},
      {35, &CTavEngine::Tran_35, 161, 121, 29, true, 0x223a6379a447943bULL},
      {35, &CTavEngine::Tran_35, 1600, 1200, 1, false, 0x2a3a1668cb0eea2eULL},
      {35, &CTavEngine::Tran_35, 1600, 1200, 12, false, 0x4201a5672641651cULL},
      {36, &CTavEngine::Tran_36, 90, 64, 0, false, 0xf67c228a63da8badULL},
      {36, &CTavEngine::Tran_36, 90, 64, 1, false, 0x6e9bdf8576e14c07ULL},
      {36, &CTavEngine::Tran_36, 90, 64, 12, false, 0x4127d55a3cb890fbULL},
      {36, &CTavEngine::Tran_36, 90, 64, 29, false, 0x4fbcb1569062b060ULL},
      {36, &CTavEngine::Tran_36, 161, 121, 0, false, 0x965b58629bc0288fULL},
      {36, &CTavEngine::Tran_36, 161, 121, 0, true, 0x282b11f20c147140ULL},
      {36, &CTavEngine::Tran_36, 161, 121, 1, false, 0x116a28b5dace5d7ULL},
      {36, &CTavEngine::Tran_36, 161, 121, 1, true, 0xd822a83eeac579c5ULL},
      {36, &CTavEngine::Tran_36, 161, 121, 12, false, 0xe44c1f47c1d626b8ULL},
      {36, &CTavEngine::Tran_36, 161, 121, 12, true, 0x555a9db92cae8a7dULL},
      {36, &CTavEngine::Tran_36, 161, 121, 29, false, 0xc89a2a93abf68d4eULL},
      {36, &CTavEngine::Tran_36, 161, 121, 29, true, 0x3f6927450195884ULL},
      {36, &CTavEngine::Tran_36, 1600, 1200, 1, false, 0xe2c8807d2588f693ULL},
      {36, &CTavEngine::Tran_36, 1600, 1200, 12, false, 0x295ef1bbc4652b63ULL},
      {37, &CTavEngine::Tran_37, 90, 64, 0, false, 0xf67c228a63da8badULL},
      {37, &CTavEngine::Tran_37, 90, 64, 1, false, 0xfd3c39c0b869225dULL},
      {37, &CTavEngine::Tran_37, 90, 64, 12, false, 0x2459954db6c9143dULL},
      {37, &CTavEngine::Tran_37, 90, 64, 29, false, 0x9c7156b42afc8e77ULL},
      {37, &CTavEngine::Tran_37, 161, 121, 0, false, 0x965b58629bc0288fULL},
      {37, &CTavEngine::Tran_37, 161, 121, 0, true, 0x282b11f20c147140ULL},
      {37, &CTavEngine::Tran_37, 161, 121, 1, false, 0x127b2f27fc4d1f23ULL},
      {37, &CTavEngine::Tran_37, 161, 121, 1, true, 0x9fb3905d276c2b78ULL},
      {37, &CTavEngine::Tran_37, 161, 121, 12, false, 0xd0e4bc8e4d3068a4ULL},
      {37, &CTavEngine::Tran_37, 161, 121, 12, true, 0xda2edeec52499c9bULL},
      {37, &CTavEngine::Tran_37, 161, 121, 29, false, 0x46efb01d5bec2c6dULL},
      {37, &CTavEngine::Tran_37, 161, 121, 29, true, 0x793679077613d019ULL},
      {37, &CTavEngine::Tran_37, 1600, 1200, 1, false, 0x4f6afb5dfa8a471ULL},
      {37, &CTavEngine::Tran_37, 1600, 1200, 12, false, 0xd36f844f62de6897ULL},
      {38, &CTavEngine::Tran_38, 90, 64, 0, false, 0x2526e0a6ac5cfe43ULL},
      {38, &CTavEngine::Tran_38, 90, 64, 1, false, 0x62b5f3e162c69908ULL},
      {38, &CTavEngine::Tran_38, 90, 64, 12, false, 0x38b3f246983b65cdULL},
      {38, &CTavEngine::Tran_38, 90, 64, 29, false, 0x31f588d47caf02c5ULL},
      {38, &CTavEngine::Tran_38, 161, 121, 0, false, 0x6b9eee2ba2c0e14bULL},
      {38, &CTavEngine::Tran_38, 161, 121, 0, true, 0x2727d708df39c81aULL},
      {38, &CTavEngine::Tran_38, 161, 121, 1, false, 0x576480aed037042aULL},
      {38, &CTavEngine::Tran_38, 161, 121, 1, true, 0x61e984da50f9439dULL},
      {38, &CTavEngine::Tran_38, 161, 121, 12, false, 0xe1c34d026d07e8f1ULL},
      {38, &CTavEngine::Tran_38, 161, 121, 12, true, 0x7311190411ed39cbULL},
      {38, &CTavEngine::Tran_38, 161, 121, 29, false, 0x96a90b552d93068bULL},
      {38, &CTavEngine::Tran_38, 161, 121, 29, true, 0xee73c97a766810d7ULL},
      {38, &CTavEngine::Tran_38, 1600, 1200, 1, false, 0x776e0374446ab448ULL},
      {38, &CTavEngine::Tran_38, 1600, 1200, 12, false, 0x5234b67ac0a2a9beULL},
      {7, &CTavEngine::Tran_7, 90, 64, 0, false, 0x2526e0a6ac5cfe43ULL},
      {7, &CTavEngine::Tran_7, 90, 64, 1, false, 0x86e99001e2c06b5bULL},
      {7, &CTavEngine::Tran_7, 90, 64, 12, false, 0x204fca28bbe09ed8ULL},
      {7, &CTavEngine::Tran_7, 90, 64, 29, false, 0x500e83efc68d4607ULL},
      {7, &CTavEngine::Tran_7, 161, 121, 0, false, 0x6b9eee2ba2c0e14bULL},
      {7, &CTavEngine::Tran_7, 161, 121, 0, true, 0x2727d708df39c81aULL},
      {7, &CTavEngine::Tran_7, 161, 121, 1, false, 0x3483194c3d49b4d9ULL},
      {7, &CTavEngine::Tran_7, 161, 121, 1, true, 0x581c8a5e5bb863afULL},
      {7, &CTavEngine::Tran_7, 161, 121, 12, false, 0xbd451a656703ce03ULL},
      {7, &CTavEngine::Tran_7, 161, 121, 12, true, 0x78049cb6af255a1ULL},
      {7, &CTavEngine::Tran_7, 161, 121, 29, false, 0xc26f35975564e771ULL},
      {7, &CTavEngine::Tran_7, 161, 121, 29, true, 0x300a81e00cca8f34ULL},
      {7, &CTavEngine::Tran_7, 1600, 1200, 1, false, 0xe3727706aaf0a56ULL},
      {7, &CTavEngine::Tran_7, 1600, 1200, 12, false, 0x528ec90729b2b033ULL},
      {9, &CTavEngine::Tran_9, 90, 64, 0, false, 0x5890e5bd10541ef6ULL},
      {9, &CTavEngine::Tran_9, 90, 64, 1, false, 0x6e7516cacea2e8edULL},
      {9, &CTavEngine::Tran_9, 90, 64, 12, false, 0x5192b17f16f1f537ULL},
      {9, &CTavEngine::Tran_9, 90, 64, 29, false, 0xd51e6c3d3f488638ULL},
      {9, &CTavEngine::Tran_9, 161, 121, 0, false, 0x6b9eee2ba2c0e14bULL},
      {9, &CTavEngine::Tran_9, 161, 121, 0, true, 0x2727d708df39c81aULL},
      {9, &CTavEngine::Tran_9, 161, 121, 1, false, 0xf38b030e371d60b1ULL},
      {9, &CTavEngine::Tran_9, 161, 121, 1, true, 0x39c4acb7223c90dbULL},
      {9, &CTavEngine::Tran_9, 161, 121, 12, false, 0xfa786bcd23016a28ULL},
      {9, &CTavEngine::Tran_9, 161, 121, 12, true, 0x9e9f6fb68e06e784ULL},
      {9, &CTavEngine::Tran_9, 161, 121, 29, false, 0xddd9f0284533d81aULL},
      {9, &CTavEngine::Tran_9, 161, 121, 29, true, 0x6ddb0da71e59a4d5ULL},
      {9, &CTavEngine::Tran_9, 1600, 1200, 1, false, 0x3420585e2b69578bULL},
      {9, &CTavEngine::Tran_9, 1600, 1200, 12, false, 0xe1a1829248e7586fULL},
      {12, &CTavEngine::Tran_12, 90, 64, 0, false, 0x2526e0a6ac5cfe43ULL},
      {12, &CTavEngine::Tran_12, 90, 64, 1, false, 0x92b3ff188a483efaULL},
      {12, &CTavEngine::Tran_12, 90, 64, 12, false, 0xac29dee3862fd1fdULL},
      {12, &CTavEngine::Tran_12, 90, 64, 29, false, 0x5e50a92ba6935abeULL},
      {12, &CTavEngine::Tran_12, 161, 121, 0, false, 0x6b9eee2ba2c0e14bULL},
      {12, &CTavEngine::Tran_12, 161, 121, 0, true, 0x2727d708df39c81aULL},
      {12, &CTavEngine::Tran_12, 161, 121, 1, false, 0xafe8bb8f210627bULL},
      {12, &CTavEngine::Tran_12, 161, 121, 1, true, 0xb53a8903cc33264fULL},
      {12, &CTavEngine::Tran_12, 161, 121, 12, false, 0x5976143cab857209ULL},
      {12, &CTavEngine::Tran_12, 161, 121, 12, true, 0xc74022bb1bc89e11ULL},
      {12, &CTavEngine::Tran_12, 161, 121, 29, false, 0x1808adf7aebd85f1ULL},
      {12, &CTavEngine::Tran_12, 161, 121, 29, true, 0x8e7df28f80056f9ULL},
      {12, &CTavEngine::Tran_12, 1600, 1200, 1, false, 0xd6143ff27db37c14ULL},
      {12, &CTavEngine::Tran_12, 1600, 1200, 12, false, 0x785c33c2a0b25c41ULL},
      {13, &CTavEngine::Tran_13, 90, 64, 0, false, 0x2526e0a6ac5cfe43ULL},
      {13, &CTavEngine::Tran_13, 90, 64, 1, false, 0x658d5a3ece9c43bcULL},
      {13, &CTavEngine::Tran_13, 90, 64, 12, false, 0x44def56cd36c534dULL},
      {13, &CTavEngine::Tran_13, 90, 64, 29, false, 0x53165dba29e8809cULL},
      {13, &CTavEngine::Tran_13, 161, 121, 0, false, 0x6b9eee2ba2c0e14bULL},
      {13, &CTavEngine::Tran_13, 161, 121, 0, true, 0x2727d708df39c81aULL},
      {13, &CTavEngine::Tran_13, 161, 121, 1, false, 0x387f91dedf54363eULL},
      {13, &CTavEngine::Tran_13, 161, 121, 1, true, 0x514d194ef507e5e1ULL},
      {13, &CTavEngine::Tran_13, 161, 121, 12, false, 0x66d777d1ad0b0d8dULL},
      {13, &CTavEngine::Tran_13, 161, 121, 12, true, 0xc974bfd4c3fb24e1ULL},
      {13, &CTavEngine::Tran_13, 161, 121, 29, false, 0x5aed1a5cf750a760ULL},
      {13, &CTavEngine::Tran_13, 161, 121, 29, true, 0x6837e75ffdd8986bULL},
      {13, &CTavEngine::Tran_13, 1600, 1200, 1, false, 0x8fd792bebe6a63a2ULL},
      {13, &CTavEngine::Tran_13, 1600, 1200, 12, false, 0xad0e5b91ef73ff71ULL},
      {14, &CTavEngine::Tran_14, 90, 64, 0, false, 0x2526e0a6ac5cfe43ULL},
      {14, &CTavEngine::Tran_14, 90, 64, 1, false, 0x2526e0a6ac5cfe43ULL},
      {14, &CTavEngine::Tran_14, 90, 64, 12, false, 0xe52f0419683f4e8dULL},
      {14, &CTavEngine::Tran_14, 90, 64, 29, false, 0xb4a30a2000161d02ULL},
      {14, &CTavEngine::Tran_14, 161, 121, 0, false, 0x6b9eee2ba2c0e14bULL},
      {14, &CTavEngine::Tran_14, 161, 121, 0, true, 0x2727d708df39c81aULL},
      {14, &CTavEngine::Tran_14, 161, 121, 1, false, 0x6b9eee2ba2c0e14bULL},
      {14, &CTavEngine::Tran_14, 161, 121, 1, true, 0x2727d708df39c81aULL},
      {14, &CTavEngine::Tran_14, 161, 121, 12, false, 0xd1bfb1132d4d6f4bULL},
      {14, &CTavEngine::Tran_14, 161, 121, 12, true, 0x2dddf12dc23d64abULL},
      {14, &CTavEngine::Tran_14, 161, 121, 29, false, 0x47e62a0bec8914d1ULL},
      {14, &CTavEngine::Tran_14, 161, 121, 29, true, 0x2d7b02afc3a6af7fULL},
      {14, &CTavEngine::Tran_14, 1600, 1200, 1, false, 0xcf26c2651d640073ULL},
      {14, &CTavEngine::Tran_14, 1600, 1200, 12, false, 0x9fbbebdcb4c4a880ULL},
      {14, &CTavEngine::Tran_14, 203, 131, 0, false, 0x581adf464f30f2d3ULL, 7},
      {14, &CTavEngine::Tran_14, 203, 131, 0, true, 0xbacf719c52da9372ULL, 7},
      {14, &CTavEngine::Tran_14, 203, 131, 1, false, 0x6d41112cfb6c43ffULL, 7},
      {14, &CTavEngine::Tran_14, 203, 131, 1, true, 0x732f250ed8965a3fULL, 7},
      {14, &CTavEngine::Tran_14, 203, 131, 3, false, 0x796c171210fb8a4fULL, 7},
      {14, &CTavEngine::Tran_14, 203, 131, 3, true, 0xe563c6eb6d62c918ULL, 7},
      {14, &CTavEngine::Tran_14, 203, 131, 6, false, 0xf97c55682128418aULL, 7},
      {14, &CTavEngine::Tran_14, 203, 131, 6, true, 0xabfba3fa5773edd7ULL, 7},
      {14, &CTavEngine::Tran_14, 203, 131, 0, true, 0xbacf719c52da9372ULL, 30},
      {14, &CTavEngine::Tran_14, 203, 131, 1, true, 0xbacf719c52da9372ULL, 30},
      {14, &CTavEngine::Tran_14, 203, 131, 15, true, 0x6e7e40e8c7e88e34ULL, 30},
      {14, &CTavEngine::Tran_14, 203, 131, 29, true, 0x786d0d7a2deebce2ULL, 30},
      {14, &CTavEngine::Tran_14, 203, 131, 0, false, 0x581adf464f30f2d3ULL, 95},
      {14, &CTavEngine::Tran_14, 64, 250, 0, true, 0xa1a33404acd325cfULL, 95},
      {14, &CTavEngine::Tran_14, 203, 131, 1, false, 0x581adf464f30f2d3ULL, 95},
      {14, &CTavEngine::Tran_14, 64, 250, 1, true, 0x32ad47cd29996700ULL, 95},
      {14, &CTavEngine::Tran_14, 203, 131, 40, false, 0x78eb83850e9df0a6ULL, 95},
      {14, &CTavEngine::Tran_14, 64, 250, 40, true, 0x2b6fc5d30e5bc7a4ULL, 95},
      {14, &CTavEngine::Tran_14, 203, 131, 47, false, 0x63ef2b44cbc9a40fULL, 95},
      {14, &CTavEngine::Tran_14, 64, 250, 47, true, 0x23c7af63116d33e6ULL, 95},
      {14, &CTavEngine::Tran_14, 203, 131, 94, false, 0x6ec7101b3c4b47a6ULL, 95},
      {14, &CTavEngine::Tran_14, 64, 250, 94, true, 0xc9deb06176d574feULL, 95},
      {14, &CTavEngine::Tran_14, 203, 131, 0, false, 0x581adf464f30f2d3ULL, 300},
      {14, &CTavEngine::Tran_14, 203, 131, 7, false, 0x84e9c5014ac7acfdULL, 300},
      {14, &CTavEngine::Tran_14, 203, 131, 150, false, 0x6c97a9628f5b5b64ULL, 300},
      {14, &CTavEngine::Tran_14, 203, 131, 299, false, 0x6e01736d742f7bc2ULL, 300},
      {14, &CTavEngine::Tran_14, 90, 64, 0, false, 0x2526e0a6ac5cfe43ULL, 8000},
      {14, &CTavEngine::Tran_14, 90, 64, 2000, false, 0x7b0bdb35dc6f57a7ULL, 8000},
      {14, &CTavEngine::Tran_14, 90, 64, 7999, false, 0x563f78b5aff8704aULL, 8000},
      {14, &CTavEngine::Tran_14, 1, 1, 0, false, 0x43e3d25f59ce61f3ULL, 30},
      {14, &CTavEngine::Tran_14, 1, 1, 5, false, 0x45b0669f03729f94ULL, 30},
      {14, &CTavEngine::Tran_14, 1, 1, 15, false, 0x45b0669f03729f94ULL, 30},
      {14, &CTavEngine::Tran_14, 1, 1, 29, false, 0x45b0669f03729f94ULL, 30},
      {14, &CTavEngine::Tran_14, 2, 2, 0, false, 0x64ec9b3d064543c3ULL, 30},
      {14, &CTavEngine::Tran_14, 2, 2, 5, false, 0x31bd40db0d36cec4ULL, 30},
      {14, &CTavEngine::Tran_14, 2, 2, 15, false, 0x1f73906ef1303024ULL, 30},
      {14, &CTavEngine::Tran_14, 2, 2, 29, false, 0x1f73906ef1303024ULL, 30},
      {14, &CTavEngine::Tran_14, 3, 1, 0, false, 0x8a0e6ed772189723ULL, 30},
      {14, &CTavEngine::Tran_14, 3, 1, 5, false, 0x3f27ac625ff159a4ULL, 30},
      {14, &CTavEngine::Tran_14, 3, 1, 15, false, 0x3f27ac625ff159a4ULL, 30},
      {14, &CTavEngine::Tran_14, 3, 1, 29, false, 0x3c5e50206bbe4fc8ULL, 30},
      {14, &CTavEngine::Tran_14, 1600, 1200, 40, false, 0x653475d4311655b4ULL, 95},
      {17, &CTavEngine::Tran_17, 90, 64, 0, false, 0x5454580886012c99ULL},
      {17, &CTavEngine::Tran_17, 90, 64, 1, false, 0xccc5455166ef4c4aULL},
      {17, &CTavEngine::Tran_17, 90, 64, 12, false, 0x266741cd1ab4a9f0ULL},
      {17, &CTavEngine::Tran_17, 90, 64, 29, false, 0x83da388d058d0170ULL},
      {17, &CTavEngine::Tran_17, 161, 121, 0, false, 0x3d4b3cbbb8dd87ecULL},
      {17, &CTavEngine::Tran_17, 161, 121, 0, true, 0xc2dd13a8d91a041eULL},
      {17, &CTavEngine::Tran_17, 161, 121, 1, false, 0xb91da01516d60a91ULL},
      {17, &CTavEngine::Tran_17, 161, 121, 1, true, 0xaf59887813cd37ebULL},
      {17, &CTavEngine::Tran_17, 161, 121, 12, false, 0x44dea667bac9fd64ULL},
      {17, &CTavEngine::Tran_17, 161, 121, 12, true, 0xc26461420bb5b344ULL},
      {17, &CTavEngine::Tran_17, 161, 121, 29, false, 0x9547e02fa897be5bULL},
      {17, &CTavEngine::Tran_17, 161, 121, 29, true, 0x77676b0a6e249050ULL},
      {17, &CTavEngine::Tran_17, 1600, 1200, 1, false, 0xc45947ca3d48da2dULL},
      {17, &CTavEngine::Tran_17, 1600, 1200, 12, false, 0xe581647e5f60caceULL},
      {18, &CTavEngine::Tran_18, 90, 64, 0, false, 0xab666dcc3f6c177dULL},
      {18, &CTavEngine::Tran_18, 90, 64, 1, false, 0x692f5f5357392f1dULL},
      {18, &CTavEngine::Tran_18, 90, 64, 12, false, 0x8caee0d506893854ULL},
      {18, &CTavEngine::Tran_18, 90, 64, 29, false, 0x8977aee4acbbc66eULL},
      {18, &CTavEngine::Tran_18, 161, 121, 0, false, 0xc198f69c262cb5dcULL},
      {18, &CTavEngine::Tran_18, 161, 121, 0, true, 0x26c9a09179e60b26ULL},
      {18, &CTavEngine::Tran_18, 161, 121, 1, false, 0x5cb4669a60a842feULL},
      {18, &CTavEngine::Tran_18, 161, 121, 1, true, 0x14597eb5ab123f1cULL},
      {18, &CTavEngine::Tran_18, 161, 121, 12, false, 0xf32474c64150c5e7ULL},
      {18, &CTavEngine::Tran_18, 161, 121, 12, true, 0x3429a5c02c31a2ULL},
      {18, &CTavEngine::Tran_18, 161, 121, 29, false, 0x2f310844d3a94b00ULL},
      {18, &CTavEngine::Tran_18, 161, 121, 29, true, 0x79322eaeebd01262ULL},
      {18, &CTavEngine::Tran_18, 1600, 1200, 1, false, 0x93ee6b89cf6d2294ULL},
      {18, &CTavEngine::Tran_18, 1600, 1200, 12, false, 0x368f24e340a7d0b6ULL},
      {19, &CTavEngine::Tran_19, 90, 64, 0, false, 0x69cfcbfd3caf52beULL},
      {19, &CTavEngine::Tran_19, 90, 64, 1, false, 0xea0dc4146f23520fULL},
      {19, &CTavEngine::Tran_19, 90, 64, 12, false, 0xc70e40ea129b1b46ULL},
      {19, &CTavEngine::Tran_19, 90, 64, 29, false, 0xe315cc0623496046ULL},
      {19, &CTavEngine::Tran_19, 161, 121, 0, false, 0x6b9eee2ba2c0e14bULL},
      {19, &CTavEngine::Tran_19, 161, 121, 0, true, 0x2727d708df39c81aULL},
      {19, &CTavEngine::Tran_19, 161, 121, 1, false, 0xe93f462cc955791eULL},
      {19, &CTavEngine::Tran_19, 161, 121, 1, true, 0x8c49adbccd0199f3ULL},
      {19, &CTavEngine::Tran_19, 161, 121, 12, false, 0xfc8fe8875080a5eULL},
      {19, &CTavEngine::Tran_19, 161, 121, 12, true, 0xec48597314cf0043ULL},
      {19, &CTavEngine::Tran_19, 161, 121, 29, false, 0xd69e8c88d001b213ULL},
      {19, &CTavEngine::Tran_19, 161, 121, 29, true, 0x112570e5484e4f09ULL},
      {19, &CTavEngine::Tran_19, 1600, 1200, 1, false, 0x4c122bf71eb99a1eULL},
      {19, &CTavEngine::Tran_19, 1600, 1200, 12, false, 0xcd426505062c8c56ULL},
      {21, &CTavEngine::Tran_21, 90, 64, 0, false, 0x5fac8f89b7163a1eULL},
      {21, &CTavEngine::Tran_21, 90, 64, 1, false, 0x22cd4d5564af3747ULL},
      {21, &CTavEngine::Tran_21, 90, 64, 12, false, 0xfdee4e2f8048418eULL},
      {21, &CTavEngine::Tran_21, 90, 64, 29, false, 0x874d590ece4ad07ULL},
      {21, &CTavEngine::Tran_21, 161, 121, 0, false, 0xc198f69c262cb5dcULL},
      {21, &CTavEngine::Tran_21, 161, 121, 0, true, 0x26c9a09179e60b26ULL},
      {21, &CTavEngine::Tran_21, 161, 121, 1, false, 0x230a8d7ab3491d34ULL},
      {21, &CTavEngine::Tran_21, 161, 121, 1, true, 0x141f337b38162c26ULL},
      {21, &CTavEngine::Tran_21, 161, 121, 12, false, 0xb59fec05d6e547a2ULL},
      {21, &CTavEngine::Tran_21, 161, 121, 12, true, 0x3125992348f26c91ULL},
      {21, &CTavEngine::Tran_21, 161, 121, 29, false, 0x95f2ab62248a20d4ULL},
      {21, &CTavEngine::Tran_21, 161, 121, 29, true, 0x377d23995dad182aULL},
      {21, &CTavEngine::Tran_21, 1600, 1200, 1, false, 0x3999cc7c40570adbULL},
      {21, &CTavEngine::Tran_21, 1600, 1200, 12, false, 0x2bce7a400ae40c44ULL},
      {21, &CTavEngine::Tran_21, 203, 131, 3, true, 0x258522febc87d5cULL, 7},
      {21, &CTavEngine::Tran_21, 3, 2, 1, false, 0x6ab47d2842b11048ULL, 2},
      {22, &CTavEngine::Tran_22, 90, 64, 0, false, 0x2526e0a6ac5cfe43ULL},
      {22, &CTavEngine::Tran_22, 90, 64, 1, false, 0x718bb2474f6ffb39ULL},
      {22, &CTavEngine::Tran_22, 90, 64, 12, false, 0xe96991a35f3b7307ULL},
      {22, &CTavEngine::Tran_22, 90, 64, 29, false, 0x68be5671077e5443ULL},
      {22, &CTavEngine::Tran_22, 161, 121, 0, false, 0x6b9eee2ba2c0e14bULL},
      {22, &CTavEngine::Tran_22, 161, 121, 0, true, 0x2727d708df39c81aULL},
      {22, &CTavEngine::Tran_22, 161, 121, 1, false, 0x305dd751d0cbc0abULL},
      {22, &CTavEngine::Tran_22, 161, 121, 1, true, 0x87e46ab8cb260530ULL},
      {22, &CTavEngine::Tran_22, 161, 121, 12, false, 0x13d0fc32804917ecULL},
      {22, &CTavEngine::Tran_22, 161, 121, 12, true, 0x32f3ee3f8d39b497ULL},
      {22, &CTavEngine::Tran_22, 161, 121, 29, false, 0xbdac2cb0f7940387ULL},
      {22, &CTavEngine::Tran_22, 161, 121, 29, true, 0xdce9c7b6846a7002ULL},
      {22, &CTavEngine::Tran_22, 1600, 1200, 1, false, 0x7f5e71aa3ec750b3ULL},
      {22, &CTavEngine::Tran_22, 1600, 1200, 12, false, 0xc3bd41c5fb65cc68ULL},
      {22, &CTavEngine::Tran_22, 203, 131, 3, true, 0x68ae9909a9d394eULL, 7},
      {22, &CTavEngine::Tran_22, 1, 1, 1, false, 0x43e3d25f59ce61f3ULL, 2},
      {22, &CTavEngine::Tran_22, 3, 2, 1, false, 0x1f855a79fc7e1e5fULL, 2},
      {23, &CTavEngine::Tran_23, 90, 64, 0, false, 0x2526e0a6ac5cfe43ULL},
      {23, &CTavEngine::Tran_23, 90, 64, 1, false, 0xe5b01df7ca1e3c6dULL},
      {23, &CTavEngine::Tran_23, 90, 64, 12, false, 0x80809fe5992c3701ULL},
      {23, &CTavEngine::Tran_23, 90, 64, 29, false, 0x6c952f3d7059a4b5ULL},
      {23, &CTavEngine::Tran_23, 161, 121, 0, false, 0x6b9eee2ba2c0e14bULL},
      {23, &CTavEngine::Tran_23, 161, 121, 0, true, 0x2727d708df39c81aULL},
      {23, &CTavEngine::Tran_23, 161, 121, 1, false, 0x1dff2775a4566702ULL},
      {23, &CTavEngine::Tran_23, 161, 121, 1, true, 0xd3338741091cbb5bULL},
      {23, &CTavEngine::Tran_23, 161, 121, 12, false, 0xce5682cb39d5b568ULL},
      {23, &CTavEngine::Tran_23, 161, 121, 12, true, 0x9800d323abd4f4d3ULL},
      {23, &CTavEngine::Tran_23, 161, 121, 29, false, 0xe871652bf5dccb0dULL},
      {23, &CTavEngine::Tran_23, 161, 121, 29, true, 0xf2ecaa0c48aa919eULL},
      {23, &CTavEngine::Tran_23, 1600, 1200, 1, false, 0xcb15b2ca9606ce82ULL},
      {23, &CTavEngine::Tran_23, 1600, 1200, 12, false, 0x6e3305f4a02383e4ULL},
      {29, &CTavEngine::Tran_29, 90, 64, 0, false, 0xf7cf59070273f385ULL},
      {29, &CTavEngine::Tran_29, 90, 64, 1, false, 0x1b19e69fc7c1083dULL},
      {29, &CTavEngine::Tran_29, 90, 64, 12, false, 0xe37c7f44bd6e0e54ULL},
      {29, &CTavEngine::Tran_29, 90, 64, 29, false, 0xd01283a00e8c6d21ULL},
      {29, &CTavEngine::Tran_29, 161, 121, 0, false, 0x7ea0594069547502ULL},
      {29, &CTavEngine::Tran_29, 161, 121, 0, true, 0x55ccf571e121913bULL},
      {29, &CTavEngine::Tran_29, 161, 121, 1, false, 0x568c8d709a50bf2eULL},
      {29, &CTavEngine::Tran_29, 161, 121, 1, true, 0x6eb7b51bcd89fe80ULL},
      {29, &CTavEngine::Tran_29, 161, 121, 12, false, 0xb8a648db16349116ULL},
      {29, &CTavEngine::Tran_29, 161, 121, 12, true, 0x654dba44ddb3503dULL},
      {29, &CTavEngine::Tran_29, 161, 121, 29, false, 0x8a49bf3bd492a15aULL},
      {29, &CTavEngine::Tran_29, 161, 121, 29, true, 0x8a94d6535335f718ULL},
      {29, &CTavEngine::Tran_29, 1600, 1200, 1, false, 0xcd0258ab7ac647f1ULL},
      {29, &CTavEngine::Tran_29, 1600, 1200, 12, false, 0x2cb25e9c35eb3a5bULL},
      {30, &CTavEngine::Tran_30, 90, 64, 0, false, 0x2526e0a6ac5cfe43ULL},
      {30, &CTavEngine::Tran_30, 90, 64, 1, false, 0x2ce60764cc74c3e8ULL},
      {30, &CTavEngine::Tran_30, 90, 64, 12, false, 0x6011b9d4a1dfc88ULL},
      {30, &CTavEngine::Tran_30, 90, 64, 29, false, 0xe44e50f03648e547ULL},
      {30, &CTavEngine::Tran_30, 161, 121, 0, false, 0x6b9eee2ba2c0e14bULL},
      {30, &CTavEngine::Tran_30, 161, 121, 0, true, 0x2727d708df39c81aULL},
      {30, &CTavEngine::Tran_30, 161, 121, 1, false, 0x50ff259de8617ab6ULL},
      {30, &CTavEngine::Tran_30, 161, 121, 1, true, 0xe08acdeb62143192ULL},
      {30, &CTavEngine::Tran_30, 161, 121, 12, false, 0xb107aa0aafc1a0f2ULL},
      {30, &CTavEngine::Tran_30, 161, 121, 12, true, 0x5b90e72239b6dd7cULL},
      {30, &CTavEngine::Tran_30, 161, 121, 29, false, 0x94dee7bfb4b2f7a2ULL},
      {30, &CTavEngine::Tran_30, 161, 121, 29, true, 0x4c7b7509e768c3a9ULL},
      {30, &CTavEngine::Tran_30, 1600, 1200, 1, false, 0x4a132f31526f594aULL},
      {30, &CTavEngine::Tran_30, 1600, 1200, 12, false, 0x2901284c0ac4b33aULL},
      {32, &CTavEngine::Tran_32, 90, 64, 0, false, 0x2526e0a6ac5cfe43ULL},
      {32, &CTavEngine::Tran_32, 90, 64, 1, false, 0x2526e0a6ac5cfe43ULL},
      {32, &CTavEngine::Tran_32, 90, 64, 12, false, 0xe533b818063ccc3ULL},
      {32, &CTavEngine::Tran_32, 90, 64, 29, false, 0x18f28bd261b9ec97ULL},
      {32, &CTavEngine::Tran_32, 161, 121, 0, false, 0x6b9eee2ba2c0e14bULL},
      {32, &CTavEngine::Tran_32, 161, 121, 0, true, 0x2727d708df39c81aULL},
      {32, &CTavEngine::Tran_32, 161, 121, 1, false, 0xefef2be945bfe4f3ULL},
      {32, &CTavEngine::Tran_32, 161, 121, 1, true, 0xcfd721508c2c3c98ULL},
      {32, &CTavEngine::Tran_32, 161, 121, 12, false, 0xc37ee8d7c4e183b6ULL},
      {32, &CTavEngine::Tran_32, 161, 121, 12, true, 0x3e89067d0d983414ULL},
      {32, &CTavEngine::Tran_32, 161, 121, 29, false, 0x332f595865685fc2ULL},
      {32, &CTavEngine::Tran_32, 161, 121, 29, true, 0x4f4e7e9c7df64029ULL},
      {32, &CTavEngine::Tran_32, 1600, 1200, 1, false, 0x1a59bc41473fbe14ULL},
      {32, &CTavEngine::Tran_32, 1600, 1200, 12, false, 0x7020b0c25a4994bbULL},
  };
  // EXPECT_EQ lets the loop continue after a mismatch, so one run reports every failing row.
  for (const GoldenCase& c : cases) {
    // The result is computed once, so the printed value is the one that was compared.
    const std::uint64_t got = outputOf(c);
    // The hash is printed in hex, in the same form as the table. std::hex affects only this
    // message's stream.
    EXPECT_EQ(got, c.expected) << "Tran_" << c.number << " " << c.width << " x " << c.height
                               << " s = " << c.s << (c.keyed ? " keyed" : "") << ": 0x" << std::hex
                               << got;
  }
}

// The turns and the routines with wide loops of their own or through the
// row mix give the same output with plain loops, 256-bit and 512-bit vectors
// (each as far as the processor has them).
TEST(TransitionGolden, TurnsAreTheSameOnEveryVectorWidth) {
  // The destructor sets the limit back to 512 however the test body exits. Without it, an early
  // exit could leave later tests running under a limit of 0 or 256.
  struct Limit {
    ~Limit() { platform::limitVectorWidth(512); }
  } restore;
  // Each routine is named by its number in the failure message. These twelve all appear in the
  // golden table as well.
  const std::pair<int, Routine> turns[] = {
      {31, &CTavEngine::Tran_31}, {33, &CTavEngine::Tran_33}, {34, &CTavEngine::Tran_34},
      {35, &CTavEngine::Tran_35}, {36, &CTavEngine::Tran_36}, {37, &CTavEngine::Tran_37},
      {12, &CTavEngine::Tran_12}, {13, &CTavEngine::Tran_13}, {18, &CTavEngine::Tran_18},
      {23, &CTavEngine::Tran_23}, {30, &CTavEngine::Tran_30}, {38, &CTavEngine::Tran_38}};
  // For each routine, three steps, with and without a key, so 6 runs per routine, each done at
  // three widths.
  for (const auto& [number, routine] : turns)
    for (int s : {1, 12, 29})
      for (bool keyed : {false, true}) {
        // 203 x 131 is odd in both directions, so the last columns do not fill a whole vector
        // group. The run keeps its default length of 30, and outputOf does not read the expected
        // field.
        const GoldenCase c{number, routine, 203, 131, s, keyed, 0};
        // The run under limit 0 is the reference that the other widths must match.
        platform::limitVectorWidth(0);
        // Each outputOf call builds its own engine and pictures, so the three runs share no
        // buffers.
        const std::uint64_t plain = outputOf(c);
        for (int bits : {256, 512}) {
          // The limit is set before outputOf constructs the engine and runs the routine.
          platform::limitVectorWidth(bits);
          // Compares the full chained checksum of A and B, so a difference in either picture
          // fails.
          EXPECT_EQ(outputOf(c), plain) << "Tran_" << number << ", " << bits
                                        << "-bit vectors, s = " << s << (keyed ? " keyed" : "");
        }
      }
}

// The vertical turns over an area narrower and lower than both pictures (each
// picture's rows longer than the area's): every vector width gives the same
// pixels, and A is not touched outside the area, where the wide loops' last
// groups of columns stop short.
TEST(TransitionGolden, VerticalTurnsKeepToTheAreaOnEveryVectorWidth) {
  // Restores the limit the same way as in the test above.
  struct Limit {
    ~Limit() { platform::limitVectorWidth(512); }
  } restore;
  // Only these four routines take part in this area test.
  const Routine turns[] = {&CTavEngine::Tran_31, &CTavEngine::Tran_33, &CTavEngine::Tran_36,
                           &CTavEngine::Tran_37};
  // The area's size. Both pictures are made larger than it below.
  const int W = 203, H = 131;
  // The same key colour as in outputOf, so the same pixels are keyed.
  const DWORD key = rgb(1, 2, 3);
  for (Routine routine : turns)
    for (int s : {1, 12, 29})
      for (bool keyed : {false, true}) {
        // The same mask as outputOf, driven by this loop's keyed flag instead of a GoldenCase.
        auto startA = [&](int x, int y) {
          return keyed && (x * 3 + y * 5) % 11 == 0 ? key : patternA(x, y);
        };
        // Sets the width limit, runs one routine on new pictures and returns A by value, so every
        // width starts from identical input.
        auto outputAt = [&](int bits) {
          platform::limitVectorWidth(bits);
          CTavEngine engine;
          // A is 216 x 136 and B is 209 x 133. Each picture's stride therefore differs from the
          // 203-pixel area width and from the other picture's stride.
          Picture a(W + 13, H + 5, startA), b(W + 6, H + 2, patternB);
          // An explicit area at the origin, so run does not widen it to B's full size.
          run(engine, routine, a, b, s, 30, keyed ? &key : nullptr, CRect(0, 0, W, H));
          return a;
        };
        // The reference output with limit 0.
        const Picture plain = outputAt(0);
        // Columns 203 to 215 of every row of A must keep their starting pixels.
        for (int y = 0; y < plain.height; ++y)
          for (int x = W; x < plain.width; ++x) ASSERT_EQ(plain.at(x, y), startA(x, y));
        // Rows 131 to 135 below the area, across its width, must also keep their starting pixels.
        for (int y = H; y < plain.height; ++y)
          for (int x = 0; x < W; ++x) ASSERT_EQ(plain.at(x, y), startA(x, y));
        // The whole vector is compared, margins included, so a wider vector path that writes past
        // the area also fails here.
        for (int bits : {256, 512})
          EXPECT_EQ(outputAt(bits).pixels, plain.pixels)
              << bits << "-bit vectors, s = " << s << (keyed ? " keyed" : "");
      }
}

}  // namespace
