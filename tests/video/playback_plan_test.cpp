/*
 * Checks the playback plan, the list of ticks an export follows. followPlayback(engine, seed,
 * count) walks the project as playback would, the seed deciding which of a label's targets each
 * jump takes; planPlayback turns a PlanRequest of seconds or a frame range into ticks, or refuses
 * with an error text. The fixture's buildProject supplies jumps at frames 19 and 39 and the last
 * used frame kLastFrame.
 */
#include "video/playback_plan.h"

#include <gtest/gtest.h>

#include "engine/render/frame_period.h"
#include "video_fixture.h"

namespace {

using namespace video_test;

std::vector<int> framesOf(const std::vector<video::PlaybackTick>& ticks) {
  std::vector<int> frames;
  for (const auto& tick : ticks) frames.push_back(tick.frame);
  return frames;
}

class PlaybackPlanTest : public ::testing::Test {
protected:
  void SetUp() override { buildProject(m_engine); }
  CTavEngine m_engine;
};

TEST_F(PlaybackPlanTest, ASeedGivesOneSequenceAndAnotherSeedAnother) {
  // The same seed gives the same 300 frames, another seed a different list.
  const auto first = framesOf(video::followPlayback(m_engine, 1, 300));
  EXPECT_EQ(framesOf(video::followPlayback(m_engine, 1, 300)), first);
  EXPECT_NE(framesOf(video::followPlayback(m_engine, 2, 300)), first);
  // Every jump lands on one of its label's targets, every other tick advances.
  for (std::size_t i = 1; i < first.size(); ++i) {
    const int from = first[i - 1];
    const int to = first[i];
    if (from == 19) {
      EXPECT_TRUE(to == 5 || to == 30 || to == 45) << to;
    } else if (from == 39) {
      EXPECT_TRUE(to == 0 || to == 25) << to;
    } else if (from == kLastFrame) {
      EXPECT_EQ(to, 0);  // wrap at the last used frame
    } else {
      EXPECT_EQ(to, from + 1);
    }
  }
}

TEST_F(PlaybackPlanTest, StartsAtFrameZeroAndRecordsTheSoundsTheStepStarts) {
  addSound(m_engine, 3);
  const auto ticks = video::followPlayback(m_engine, 9, 10);
  ASSERT_EQ(ticks.size(), 10u);
  EXPECT_EQ(ticks[0].frame, 0);
  // The sound added at frame 3 shows as sound slot 0 on each tick at frame 3; every other tick has
  // -1.
  for (const auto& tick : ticks) EXPECT_EQ(tick.soundSlot, tick.frame == 3 ? 0 : -1);
}

TEST_F(PlaybackPlanTest, LengthsByRequest) {
  std::vector<video::PlaybackTick> ticks;
  std::string error;
  struct Case {
    video::PlanRequest request;
    int speed;
    std::size_t ticks;
  };
  // Tick counts drop the partial tick: 3000 / 33 = 90.9 gives 90, 3000 / 66 gives 45, and 60000 /
  // 33 = 1818.2 gives 1818; the range 10 to 14 includes both ends, so 5.
  const Case cases[] = {
      {{}, 1, kLastFrame + 1},                       // one pass through the used frames
      {{std::nullopt, std::pair{10, 14}, 0}, 1, 5},  // a fixed range
      {{3, std::nullopt, 0}, 1, 90},                 // 3000 ms at 33 ms a tick
      {{3, std::nullopt, 0}, 2, 45},                 // at speed 2, 66 ms a tick
      {{60, std::nullopt, 0}, 1, 1818},              // no drift to 1800 over a minute
      {{60, std::nullopt, 0}, 10, 181},
  };
  for (const Case& c : cases) {
    m_engine.settings->speed = c.speed;
    ASSERT_TRUE(video::planPlayback(m_engine, c.request, ticks, error)) << error;
    EXPECT_EQ(ticks.size(), c.ticks);
  }
  // A range shows its frames in order: the jump at 19 is not taken.
  ASSERT_TRUE(video::planPlayback(m_engine, {std::nullopt, std::pair{18, 21}, 0}, ticks, error));
  EXPECT_EQ(framesOf(ticks), (std::vector<int>{18, 19, 20, 21}));
}

TEST_F(PlaybackPlanTest, OnePassStopsAtSixtySeconds) {
  // A cell at frame 5000 of a 10000-frame project makes one pass longer than the default limit, so
  // the plan is cut at kDefaultMaxSeconds worth of ticks.
  storeCell(*m_engine.score, 4, cellOf(1, 5000, 1, 1, 4, 4));
  m_engine.settings->length = 10000;
  std::vector<video::PlaybackTick> ticks;
  std::string error;
  ASSERT_TRUE(video::planPlayback(m_engine, {}, ticks, error));
  EXPECT_EQ(ticks.size(), std::size_t(video::kDefaultMaxSeconds * 1000 / framePeriodMs(1)));
}

TEST(PlaybackPlanRefusals, EmptyProjectsAndLengthsOutOfRange) {
  CTavEngine empty;
  std::vector<video::PlaybackTick> ticks;
  std::string error;
  EXPECT_FALSE(video::planPlayback(empty, {}, ticks, error));
  EXPECT_NE(error.find("empty"), std::string::npos);

  CTavEngine engine;
  buildProject(engine);
  // Refused: zero seconds, one over kMaxSeconds, a range ending before it starts, a negative start
  // and an end past any frame.
  for (const video::PlanRequest& request :
       {video::PlanRequest{0, std::nullopt, 0},
        video::PlanRequest{video::kMaxSeconds + 1, std::nullopt, 0},
        video::PlanRequest{std::nullopt, std::pair{5, 4}, 0},
        video::PlanRequest{std::nullopt, std::pair{-1, 4}, 0},
        video::PlanRequest{std::nullopt, std::pair{0, 0x7FFFFFFF}, 0}}) {
    error.clear();
    EXPECT_FALSE(video::planPlayback(engine, request, ticks, error));
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
