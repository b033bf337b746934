#include "engine/render/playback_step.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <set>
#include <thread>
#include <vector>

#include "engine/codec/project_settings.h"
#include "platform/sound.h"
#include "platform/wave_fixture.h"
#include "render_fixture.h"

namespace {

using namespace render_test;

class PlaybackStepTest : public ::testing::Test {
protected:
  void SetUp() override {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    platform::SoundPlayer::instance().setObserver(
        [this](const platform::SoundRequest& request) { m_sounds.push_back(request); });
    m_engine.settings->length = 1000;
  }
  void TearDown() override {
    platform::SoundPlayer::instance().stop();
    platform::SoundPlayer::instance().setObserver(nullptr);
  }

  void label(int frame, const char* name, std::vector<int> jumps = {}, int sound = -1) {
    labeldata record;
    std::strncpy(record.name, name, labeldata::kNameSize - 1);
    for (std::size_t i = 0; i < jumps.size() && i < labeldata::kJumps; ++i) {
      record.jump[i] = jumps[i];
    }
    record.sound = sound;
    record.frame = frame;
    m_engine.score->LabelSet(&record);
  }
  void cellAt(int track, int member, int frame, int x, int y, int w, int h) {
    storeCell(*m_engine.score, track, cellOf(member, frame, x, y, w, h));
  }

  CTavEngine m_engine;
  std::vector<platform::SoundRequest> m_sounds;
};

TEST_F(PlaybackStepTest, AdvancesByOneWithoutJumps) {
  cellAt(1, 1, 200, 10, 10, 4, 4);
  EXPECT_EQ(playbackStep(m_engine, 0), 1);
  EXPECT_EQ(playbackStep(m_engine, 57), 58);
}

TEST_F(PlaybackStepTest, JumpsOnlyToTargetsBeforeTheFirstEmptyEntry) {
  cellAt(1, 1, 200, 10, 10, 4, 4);
  label(5, "", {10, 20, -1, 40, 50});
  std::set<int> reached;
  for (int draw = 0; draw < 100; ++draw) {
    reached.insert(playbackStep(m_engine, 5, [draw] { return draw; }));
  }
  EXPECT_EQ(reached, (std::set<int>{10, 20}));
  // The clock-seeded generator reaches both as well over ticks a millisecond apart.
  reached.clear();
  for (int tick = 0; tick < 500 && reached.size() < 2; ++tick) {
    reached.insert(playbackStep(m_engine, 5));
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(reached, (std::set<int>{10, 20}));
}

TEST_F(PlaybackStepTest, WrapsAtTheLastUsedFrameAndAtTheLength) {
  cellAt(3, 1, 120, 10, 10, 4, 4);
  EXPECT_EQ(playbackStep(m_engine, 119), 120);
  EXPECT_EQ(playbackStep(m_engine, 120), 0);
  // A jump past the last used frame restarts at 0 on the same tick.
  label(30, "", {500});
  EXPECT_EQ(playbackStep(m_engine, 30), 0);
  // The length wraps even when cells lie beyond it.
  m_engine.settings->length = 100;
  EXPECT_EQ(playbackStep(m_engine, 100), 0);
  EXPECT_EQ(playbackStep(m_engine, 99), 100);
}

TEST_F(PlaybackStepTest, StartsTheFramesSoundWhenItsSlotHoldsOne) {
  cellAt(1, 1, 200, 10, 10, 4, 4);
  const auto bytes = wavefixture::pcmWave(1, 8000, 8, 800);
  ASSERT_EQ(
      m_engine.cast->wave[2].Open(reinterpret_cast<const char*>(bytes.data()), long(bytes.size())),
      1);
  label(4, "", {}, 3);   // slot 2: plays
  label(6, "", {}, 2);   // slot 1: empty
  label(8, "", {}, 0);   // none
  label(9, "", {}, 99);  // no such slot
  for (int frame : {4, 6, 8, 9}) playbackStep(m_engine, frame);
  ASSERT_EQ(m_sounds.size(), 1u);
  EXPECT_EQ(m_sounds[0].data, m_engine.cast->wave[2].Data());
}

TEST_F(PlaybackStepTest, ClicksHitTheHighestTrackAndOnlyOpaqueMembersJump) {
  // Member 1: 10 x 10, left half transparent, jumps to label 1 ("B" at 40).
  putMember(*m_engine.cast, 0, makePicture(10, 10, 0xFF0000), [](int x, int) { return x < 5; });
  m_engine.cast->SetLabeldata(0, 1);
  // Member 2: opaque, no jump.
  putMember(*m_engine.cast, 1, makePicture(10, 10, 0x00FF00));
  label(20, "A");
  label(30, "");  // unnamed labels are not in the list
  label(40, "B");
  cellAt(1, 1, 0, 50, 50, 20, 20);  // covers 40..59, drawn at twice the size
  cellAt(2, 2, 0, 80, 50, 20, 20);  // covers 70..89

  EXPECT_EQ(topTrackAt(m_engine, 0, CPoint(45, 45)), 1);
  EXPECT_EQ(topTrackAt(m_engine, 0, CPoint(75, 45)), 2);
  EXPECT_EQ(topTrackAt(m_engine, 0, CPoint(65, 45)), 0);
  EXPECT_EQ(topTrackAt(m_engine, 0, CPoint(60, 45)), 0);  // right edge is outside

  EXPECT_EQ(memberJumpAt(m_engine, 0, CPoint(55, 45)), 40);  // opaque pixel
  EXPECT_EQ(memberJumpAt(m_engine, 0, CPoint(45, 45)), -1);  // transparent pixel
  EXPECT_EQ(memberJumpAt(m_engine, 0, CPoint(75, 45)), -1);  // no jump

  // Overlapping: the higher track decides, a member without a jump keeps the
  // lower track's target.
  cellAt(3, 1, 0, 80, 50, 20, 20);
  m_engine.cast->SetLabeldata(1, 0);
  EXPECT_EQ(topTrackAt(m_engine, 0, CPoint(85, 45)), 3);
  EXPECT_EQ(memberJumpAt(m_engine, 0, CPoint(85, 45)), 40);
  EXPECT_EQ(memberJumpAt(m_engine, 0, CPoint(75, 45)), 20);  // track 3 transparent there
}

}  // namespace
