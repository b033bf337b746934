#include "video/sound_track.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "video_fixture.h"

namespace {

using namespace video_test;

// Slot 0: a short square wave, slot 1 the same, looping.
class SoundTrackTest : public ::testing::Test {
protected:
  void SetUp() override {
    buildProject(m_engine);
    const auto bytes = wavefixture::pcmWave(1, 48000, 16, 2 * 2400);  // 50 ms
    for (int slot : {0, 1}) {
      ASSERT_EQ(m_engine.cast->wave[slot].Open(reinterpret_cast<const char*>(bytes.data()),
                                               long(bytes.size())),
                1);
    }
    m_engine.cast->wave[1].SetFlag(1);
  }
  // Whether any sample of tick `tick` (from..to of its sample frames) is not silence.
  bool audible(const std::vector<std::int16_t>& track, int tick, int from = 0, int to = -1) const {
    const int perTick = int(video::soundFramesPerTick(m_engine));
    if (to < 0) to = perTick;
    for (int i = from; i < to; ++i) {
      for (int c = 0; c < video::kSoundChannels; ++c) {
        if (track[std::size_t((tick * perTick + i) * video::kSoundChannels + c)] != 0) return true;
      }
    }
    return false;
  }
  // The whole track, read in blocks of `block` sample frames.
  std::vector<std::int16_t> mix(const std::vector<video::PlaybackTick>& ticks,
                                std::int64_t block = 1000) {
    video::SoundTrack track(m_engine, ticks);
    std::vector<std::int16_t> samples(std::size_t(track.frames() * video::kSoundChannels));
    for (std::int64_t at = 0; at < track.frames(); at += block) {
      const std::int64_t count = std::min(block, track.frames() - at);
      track.read(samples.data() + at * video::kSoundChannels, count);
    }
    return samples;
  }
  CTavEngine m_engine;
};

TEST_F(SoundTrackTest, NoSoundStartedGivesNoTrack) {
  const std::vector<video::PlaybackTick> ticks(10);
  const video::SoundTrack track(m_engine, ticks);
  EXPECT_FALSE(track.hasSound());
  EXPECT_EQ(track.frames(), 0);
}

TEST_F(SoundTrackTest, OneVoiceANewSoundCutsTheOldAndALoopRunsUntilCut) {
  std::vector<video::PlaybackTick> ticks(12);
  ticks[1].soundSlot = 0;  // 50 ms: tick 1 and 17 ms of tick 2
  ticks[4].soundSlot = 1;  // loops
  ticks[9].soundSlot = 0;  // cuts the loop
  const auto track = mix(ticks);
  // 33 ms ticks: 1584 sample frames each, the sound's 2400 end 816 into tick 2.
  ASSERT_EQ(video::soundFramesPerTick(m_engine), 1584);
  ASSERT_EQ(track.size(), std::size_t(12 * 1584 * video::kSoundChannels));
  EXPECT_FALSE(audible(track, 0));
  EXPECT_TRUE(audible(track, 1));
  EXPECT_TRUE(audible(track, 2, 0, 800));
  EXPECT_FALSE(audible(track, 2, 820));
  EXPECT_FALSE(audible(track, 3));
  for (int tick = 4; tick <= 8; ++tick) EXPECT_TRUE(audible(track, tick)) << tick;
  EXPECT_TRUE(audible(track, 9));
  EXPECT_FALSE(audible(track, 10, 820));
  EXPECT_FALSE(audible(track, 11));
}

// The encoder asks for blocks of its own size: the track is the same however
// it is cut, with starts, ends and loops falling inside blocks or on their
// edges.
TEST_F(SoundTrackTest, TheTrackIsTheSameReadInBlocksOfAnySize) {
  std::vector<video::PlaybackTick> ticks(40);
  ticks[0].soundSlot = 1;
  ticks[7].soundSlot = 0;
  ticks[8].soundSlot = 0;
  ticks[20].soundSlot = 1;
  ticks[33].soundSlot = 1;  // loops to the end
  const auto whole = mix(ticks, video::SoundTrack(m_engine, ticks).frames());
  EXPECT_EQ(whole.size(), std::size_t(40 * 1584 * video::kSoundChannels));
  for (std::int64_t block : {1, 1023, 1024, 1584, 2400, 7777}) {
    EXPECT_EQ(mix(ticks, block), whole) << "blocks of " << block;
  }
  // The loop sounds to the end, and reading on past it gives silence.
  video::SoundTrack track(m_engine, ticks);
  std::vector<std::int16_t> past(std::size_t(track.frames() + 100) * video::kSoundChannels, 1);
  track.read(past.data(), track.frames() + 100);
  EXPECT_TRUE(
      std::any_of(past.end() - 400, past.end() - 200, [](std::int16_t s) { return s != 0; }));
  EXPECT_TRUE(std::all_of(past.end() - 200, past.end(), [](std::int16_t s) { return s == 0; }));
}

}  // namespace
