// The effect list: entry texts, entries to cell flags and back, and the
// sample's calls of the effect dispatch.

#include <gtest/gtest.h>

#include <cstring>

#include "engine/render/tavengine.h"
#include "studio/timeline/effect_list.h"
#include "studio/timeline/effect_sample.h"

namespace {

// Entry, text, the effect part of the flags, the sample's effect code.
struct Entry {
  // Position in the effect list; the table holds the entries in order from 0, so each row's index
  // equals its position.
  int index;
  const char* text;
  // Bits the entry writes into a cell's flags: entries 1 to 6 each use one bit from 0x04 to 0x80,
  // while entries 7 and up store their own index from bit 8 upwards, so entry 12 is 12 << 8 =
  // 0xC00.
  int effectFlags;
  // Code the sample passes to the effect dispatch; -1 for entry 0, which draws nothing, and 0 is
  // shared by entries 1, 2, 23 and 24.
  int sampleCode;
};
const Entry kEntries[] = {
    {0, "無し", 0, -1},
    {1, "ブレンド（消える）", 0x08, 0},
    {2, "ブレンド（現れる）", 0x04, 0},
    {3, "にじむ（消える）", 0x20, 2},
    {4, "にじむ（現れる）", 0x10, 2},
    {5, "ブラインド（消える）", 0x80, 1},
    {6, "ブラインド（現れる）", 0x40, 1},
    {7, "ワイプ", 7 << 8, 3},
    {8, "粗メッシュ", 8 << 8, 4},
    {9, "細メッシュ", 9 << 8, 5},
    {10, "2段ワイプ", 10 << 8, 6},
    {11, "左右ワイプ", 11 << 8, 8},
    {12, "クロック", 12 << 8, 9},
    {13, "4段クロック", 13 << 8, 10},
    {14, "8段クロック", 14 << 8, 11},
    {15, "渦巻き", 15 << 8, 16},
    {16, "16分割", 16 << 8, 22},
    {17, "チェッカー", 17 << 8, 25},
    {18, "ランダム", 18 << 8, 26},
    {19, "チェッカーワイプ", 19 << 8, 29},
    {20, "モザイク", 20 << 8, 34},
    {21, "波紋", 21 << 8, 40},
    {22, "ロールダウン", 22 << 8, 41},
    {23, "半透明", 23 << 8, 0},
    {24, "クロスブレンド", 24 << 8, 0},
    {25, "RGBクロスブレンド", 25 << 8, 43},
};

// Every table row must round-trip: its text matches, writing it into flags gives exactly its
// effect bits beside the link bits, and reading those flags back gives its index again.
TEST(EffectList, EveryEntryGoesIntoFlagsAndComesBackKeepingTheLink) {
  // A table with more or fewer rows than the library's list stops the test before any per-entry
  // check.
  ASSERT_EQ(std::size(kEntries), std::size_t(studio::kEffectEntryCount));
  for (const Entry& e : kEntries) {
    EXPECT_STREQ(studio::effectEntryText(e.index), e.text);
    // Link values 0, 1 and 2 live in the low bits and must come through unchanged, so the effect
    // part has to be kept apart from them.
    for (int link : {0, 1, 2}) {
      // Whatever effect the cell had before is replaced.
      for (int before : {0, 0x08 | 0x40, 25 << 8}) {
        // The earlier values cover no effect, two simple bits at once and the highest upper entry,
        // so setting an entry must clear both kinds of effect: entry 5 over 0x08 | 0x40 | 1 gives
        // 0x80 | 1.
        const int flags = studio::flagsWithEffectEntry(before | link, e.index);
        EXPECT_EQ(flags, e.effectFlags | link) << e.text << " over " << before;
        // The read-back only works because no two entries share the same effect bits.
        EXPECT_EQ(studio::effectEntryFromFlags(flags), e.index) << e.text;
      }
    }
  }
  // Index 26 is one past the last entry: it has no text and leaves the flags as they were, effect
  // bits 0x0800 and link 1 included.
  EXPECT_EQ(studio::effectEntryText(26), nullptr);
  EXPECT_EQ(studio::flagsWithEffectEntry(0x0801, 26), 0x0801);
}

TEST(EffectList, SeveralSimpleBitsPreselectTheLastInListOrder) {
  const struct {
    int flags;
    int entry;
  } cases[] = {{0x08 | 0x04, 2},     {0x04 | 0x20, 3}, {0x80 | 0x40, 6}, {0x10 | 0x80 | 2, 5},
               {0x40 | (9 << 8), 9}, {0xFC, 6},        {1, 0},           {2, 0}};
  // With several simple bits set, the highest-indexed entry among them wins: 0x08 | 0x04 gives 2,
  // 0x10 | 0x80 gives 5 and 0xFC, all six bits, gives 6; an upper entry number beats a simple bit,
  // and link bits alone give 0.
  for (const auto& c : cases) {
    EXPECT_EQ(studio::effectEntryFromFlags(c.flags), c.entry) << std::hex << c.flags;
  }
}

TEST(EffectSampleCalls, StepsRunFromTheFirstPictureToTheSecond) {
  for (const Entry& e : kEntries) {
    for (int tick : {0, 5, 15}) {
      const studio::EffectSampleCall call = studio::effectSampleCall(e.index, tick);
      SCOPED_TRACE(std::string(e.text) + " tick " + std::to_string(tick));
      // Only entry 0 skips drawing, at every tick.
      EXPECT_EQ(call.draws, e.index != 0);
      if (!call.draws) continue;
      EXPECT_EQ(call.code, e.sampleCode);
      // Entries 1 to 6 fade against a black second picture instead of the second pattern.
      EXPECT_EQ(call.secondBlack, e.index <= 6);
      // Entry 23 ignores the tick and always draws the midpoint, step 1 of 2.
      if (e.index == 23) {
        EXPECT_EQ(call.step, 1);
        EXPECT_EQ(call.steps, 2);
      } else {
        const bool appears = e.index == 2 || e.index == 4 || e.index == 6;
        // Appearing entries count up with the tick and the rest count down from 15: tick 5 is step
        // 5 for entry 2 and step 10 for entry 1.
        EXPECT_EQ(call.step, appears ? tick : 15 - tick);
        EXPECT_EQ(call.steps, 15);
      }
    }
  }
}

// Fills a 160 by 120 picture from a multiplicative hash of seed and pixel number; the mask clears
// the top byte, so only the low 24 bits vary.
std::vector<std::uint32_t> pattern(std::uint32_t seed) {
  std::vector<std::uint32_t> pixels(160 * 120);
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    pixels[i] = (seed * std::uint32_t(i + 1) * 2654435761u) & 0x00FFFFFFu;
  }
  return pixels;
}

// Copies the current picture row by row; 640 bytes is one row of 160 four-byte pixels.
std::vector<std::uint32_t> shown(const studio::EffectSample& sample) {
  std::vector<std::uint32_t> pixels(160 * 120);
  const Bitmap* picture = sample.picture();
  for (int y = 0; y < 120; ++y) std::memcpy(&pixels[std::size_t(y) * 160], picture->row(y), 640);
  return pixels;
}

// Members are built in declaration order, so both patterns exist before the sample is constructed
// from them.
class EffectSampleTicks : public ::testing::Test {
protected:
  std::vector<std::uint32_t> first = pattern(3);
  std::vector<std::uint32_t> second = pattern(11);
  studio::EffectSample sample{first, second};
};

TEST_F(EffectSampleTicks, NothingStaysStillAndHalfTransparencyIsAStillHalfBlend) {
  ASSERT_NE(sample.picture(), nullptr);
  // Before any entry is chosen the sample shows the first picture, and twenty advances under entry
  // 0 leave it that way.
  EXPECT_EQ(shown(sample), first);
  for (int tick = 0; tick < 20; ++tick) sample.advance();
  EXPECT_EQ(shown(sample), first);

  sample.setEntry(23);
  sample.advance();
  const std::vector<std::uint32_t> half = shown(sample);
  EXPECT_NE(half, first);
  EXPECT_NE(half, second);
  // Seven more advances must leave the half picture unchanged, since the step never moves.
  for (int tick = 0; tick < 7; ++tick) sample.advance();
  EXPECT_EQ(shown(sample), half);
  // The engine's own blend at step 1 of 2.
  auto picture = [](const std::vector<std::uint32_t>& pixels) {
    // Builds a 160 by 120 32-bit engine buffer holding a pattern, so the engine's own blend runs
    // on the same pixels.
    HBITMAP p = CTavEngine::CreateScreenBuf(nullptr, 160, 120, 32);
    for (int y = 0; y < 120; ++y) std::memcpy(p->row(y), &pixels[std::size_t(y) * 160], 640);
    return p;
  };
  HBITMAP a = picture(first), b = picture(second);
  BITMAP ba, bb;
  GetObject(a, &ba);
  GetObject(b, &bb);
  // Code 0 at step 1 of 2 draws into a; the comparison from row 0 across all 160 * 120 * 4 bytes
  // treats a's rows as one contiguous block.
  CTavEngine().DrawEffect(ba, bb, 0, 1, 2);
  EXPECT_EQ(std::memcmp(a->row(0), half.data(), half.size() * 4), 0);
  DeleteObject(a);
  DeleteObject(b);
}

TEST_F(EffectSampleTicks, RunsSixteenTicksAndAChangeRestartsAtTickZero) {
  // A fading blend: the first tick shows the first picture, the last the black background.
  sample.setEntry(1);
  // The first advance draws tick 0, which for a fading blend is still the untouched first picture.
  sample.advance();
  EXPECT_EQ(shown(sample), first);
  std::vector<std::vector<std::uint32_t>> frames;
  // Ticks 1 to 15 finish the 16-tick cycle; tick 15 is step 0 of 15, where nothing of the first
  // picture is left.
  for (int tick = 1; tick < 16; ++tick) {
    sample.advance();
    frames.push_back(shown(sample));
  }
  EXPECT_EQ(frames.back(), std::vector<std::uint32_t>(160 * 120, 0));
  // Neighbouring middle frames must differ, so each tick moves the effect on.
  EXPECT_NE(frames[6], frames[7]);
  EXPECT_EQ(sample.tick(), 0);  // wrapped

  // A wipe part way through, then a change of entry: the new one starts from the beginning.
  sample.setEntry(7);
  for (int tick = 0; tick < 9; ++tick) sample.advance();
  EXPECT_EQ(sample.tick(), 9);
  sample.setEntry(2);
  // The reset happens at once on the change, before any advance.
  EXPECT_EQ(sample.tick(), 0);
  sample.advance();
  // The appearing blend starts on the black background.
  EXPECT_EQ(shown(sample), std::vector<std::uint32_t>(160 * 120, 0));
  EXPECT_EQ(sample.tick(), 1);
}

}  // namespace
