// The turns and the ripple keep their pixels exactly as they are: their whole
// output at several sizes (odd ones too) and steps, with and without a colour
// key, is compared with checksums taken from these routines as they were
// before they were made faster.

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

#include "platform/cpu_features.h"
#include "tests/engine/render/tran_fixture.h"

namespace {

using namespace tran_test;

std::uint64_t checksum(const std::vector<DWORD>& pixels, std::uint64_t h = 1469598103934665603ULL) {
  for (DWORD p : pixels)
    for (int i = 0; i < 4; ++i) {
      h ^= (p >> (8 * i)) & 0xFF;
      h *= 1099511628211ULL;
    }
  return h;
}

struct GoldenCase {
  int number;
  Routine routine;
  int width, height, s;
  bool keyed;
  std::uint64_t expected;
};

// A and B after the routine, together (the ripple writes into B as well).
std::uint64_t outputOf(const GoldenCase& c) {
  const DWORD key = rgb(1, 2, 3);
  auto startA = [&](int x, int y) {
    return c.keyed && (x * 3 + y * 5) % 11 == 0 ? key : patternA(x, y);
  };
  CTavEngine engine;
  Picture a(c.width, c.height, startA), b(c.width, c.height, patternB);
  run(engine, c.routine, a, b, c.s, 30, c.keyed ? &key : nullptr);
  return checksum(b.pixels, checksum(a.pixels));
}

TEST(TransitionGolden, OutputIsUnchanged) {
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
  };
  for (const GoldenCase& c : cases) {
    const std::uint64_t got = outputOf(c);
    EXPECT_EQ(got, c.expected) << "Tran_" << c.number << " " << c.width << " x " << c.height
                               << " s = " << c.s << (c.keyed ? " keyed" : "") << ": 0x" << std::hex
                               << got;
  }
}

// The turns give the same output with plain loops, 256-bit and 512-bit
// vectors (each as far as the processor has them).
TEST(TransitionGolden, TurnsAreTheSameOnEveryVectorWidth) {
  struct Limit {
    ~Limit() { platform::limitVectorWidth(512); }
  } restore;
  const std::pair<int, Routine> turns[] = {{31, &CTavEngine::Tran_31}, {33, &CTavEngine::Tran_33},
                                           {34, &CTavEngine::Tran_34}, {35, &CTavEngine::Tran_35},
                                           {36, &CTavEngine::Tran_36}, {37, &CTavEngine::Tran_37}};
  for (const auto& [number, routine] : turns)
    for (int s : {1, 12, 29})
      for (bool keyed : {false, true}) {
        const GoldenCase c{number, routine, 203, 131, s, keyed, 0};
        platform::limitVectorWidth(0);
        const std::uint64_t plain = outputOf(c);
        for (int bits : {256, 512}) {
          platform::limitVectorWidth(bits);
          EXPECT_EQ(outputOf(c), plain) << "Tran_" << number << ", " << bits
                                        << "-bit vectors, s = " << s << (keyed ? " keyed" : "");
        }
      }
}

}  // namespace
