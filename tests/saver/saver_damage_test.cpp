// The runtime draws only what the score changes, and what it shows equals a
// whole composition of every frame, scaled as the placement says.

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/render/render_fixture.h"
#include "engine/render/stage_composer.h"
#include "platform/sound.h"
#include "platform/wave_fixture.h"
#include "saver/frame_drawing.h"
#include "saver/saver_playback.h"
#include "saver_fixture.h"

namespace {

using namespace render_test;
using saver_test::setLabel;

constexpr int kWidth = 64, kHeight = 48;

class SaverDamageTest : public ::testing::Test {
protected:
  void SetUp() override {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    CTavEngine& engine = m_project.engine;
    engine.settings->length = 1000;
    engine.settings->width = kWidth;
    engine.settings->height = kHeight;
    engine.settings->backColor = 0x405060;
    putMember(*engine.cast, 0,
              makePattern(8, 6, [](int x, int y) { return DWORD(x * 0x200010 + y * 0x1800); }));
    putMember(*engine.cast, 1,
              makePattern(5, 7, [](int x, int y) { return DWORD(0xC00000 + x * y * 0x41); }),
              [](int x, int y) { return (x * y) % 4 == 1; });
    framedata& score = *engine.score;
    // Still over 0 to 60 on track 1; track 2 moves over 0 to 20 and is still
    // after; a fade on track 3 over 25 to 32; a transition on track 4 over 35
    // to 42; a member cycle on track 5 over 44 to 52.
    storeCell(score, 1, cellOf(1, 0, 10, 10, 12, 9, kLinkStraight));
    storeCell(score, 1, cellOf(1, 60, 10, 10, 12, 9));
    storeCell(score, 2, cellOf(2, 0, 20, 30, 10, 14, kLinkStraight));
    storeCell(score, 2, cellOf(2, 20, 50, 20, 10, 14, kLinkStraight));
    storeCell(score, 2, cellOf(2, 60, 50, 20, 10, 14));
    storeCell(score, 3, cellOf(1, 25, 40, 35, 16, 12, 4 | kLinkStraight));
    storeCell(score, 3, cellOf(1, 32, 40, 35, 16, 12));
    storeCell(score, 4, cellOf(1, 35, 30, 24, 20, 20, (9 << 8) | kLinkStraight, 1));
    storeCell(score, 4, cellOf(2, 42, 30, 24, 20, 20));
    score.setGroupTable(0, {GroupEntry{1, 0, 10, 8}, GroupEntry{2, 2, 6, 12}});
    itemdata cycle = cellOf(0, 44, 15, 38, 1000, 1000, kLinkStraight);
    cycle.group = 1;
    storeCell(score, 5, cycle);
    cycle.frame = 52;
    cycle.flags = 0;
    storeCell(score, 5, cycle);
  }

  // The frame as `render` composes it, on its own.
  Picture rendered(int frame) {
    Canvas canvas(kWidth, kHeight);
    StageFrame request;
    request.frame = frame;
    composeStageFrame(m_project.engine, &canvas.dc, request);
    return std::move(canvas.picture);
  }

  saver::SaverProject m_project;
};

// Over a run with a jump and a wrap: after each tick the picture equals the
// frame's whole composition, and so does the window drawn from the damage
// alone, fitted (smooth) and stretched (nearest).
TEST_F(SaverDamageTest, TheDrawnRectanglesCoverEveryChangedPixel) {
  setLabel(*m_project.engine.score, 30, "J", {45});
  saver::SaverPlayback playback(m_project);
  const CSize window(150, 100);
  struct Screen {
    saver::DisplayMode mode;
    std::vector<std::uint32_t> pixels;
    saver::FrameDrawing drawing;
  };
  Screen screens[] = {{saver::DisplayMode::Fitted, {}, {}},
                      {saver::DisplayMode::Stretched, {}, {}}};
  for (Screen& s : screens) s.pixels.assign(std::size_t(window.cx * window.cy), 0xDEADBE);
  int skipped = 0, drawnTicks = 0;
  bool wrapped = false, jumped = false;
  for (int tick = 0; tick < 90; ++tick) {
    const int frame = playback.currentFrame();
    SCOPED_TRACE(frame);
    const std::vector<CRect> drawn = playback.compose();
    (drawn.empty() ? skipped : drawnTicks)++;
    const Picture whole = rendered(frame);
    ASSERT_TRUE(samePixels(playback.picture(), *whole));
    for (Screen& s : screens) {
      const auto placement = saver::placeStage(s.mode, window, CSize(kWidth, kHeight));
      const saver::FrameBuffer frameBuffer{reinterpret_cast<std::uint8_t*>(s.pixels.data()),
                                           int(window.cx), int(window.cy), int(window.cx * 4)};
      s.drawing.draw(playback.picture(), placement, saver::StageDamage{tick == 0, drawn},
                     frameBuffer);
      std::vector<std::uint32_t> expected(s.pixels.size());
      saver::FrameDrawing fresh;
      fresh.draw(*whole, placement, saver::StageDamage{},
                 {reinterpret_cast<std::uint8_t*>(expected.data()), int(window.cx), int(window.cy),
                  int(window.cx * 4)});
      ASSERT_EQ(s.pixels, expected);
    }
    playback.advance(std::nullopt, [] { return 0; });
    jumped = jumped || (frame == 30 && playback.currentFrame() == 45);
    wrapped = wrapped || (frame == 60 && playback.currentFrame() == 0);
  }
  EXPECT_TRUE(jumped);
  EXPECT_TRUE(wrapped);
  EXPECT_GT(skipped, 5);
  EXPECT_GT(drawnTicks, 20);
}

// Frame 56 holds still, plays a sound and jumps back to 54, which looks the
// same: the ticks draw nothing, yet the sound plays and the jump is taken.
TEST_F(SaverDamageTest, ASkippedFrameStillPlaysItsSoundAndFollowsItsJump) {
  const auto wave = wavefixture::pcmWave(1, 8000, 8, 800);
  ASSERT_EQ(m_project.engine.cast->wave[2].Open(reinterpret_cast<const char*>(wave.data()),
                                                long(wave.size())),
            1);
  setLabel(*m_project.engine.score, 56, "S", {54}, 3);
  int played = 0;
  platform::SoundPlayer::instance().setObserver([&](const platform::SoundRequest& request) {
    if (request.data) ++played;
  });
  saver::SaverPlayback playback(m_project);
  while (playback.currentFrame() != 54) playback.advance(std::nullopt, [] { return 0; });
  playback.compose();
  std::vector<int> frames;
  for (int tick = 0; tick < 6; ++tick) {
    playback.advance(std::nullopt, [] { return 0; });
    frames.push_back(playback.currentFrame());
    EXPECT_TRUE(playback.compose().empty());
  }
  platform::SoundPlayer::instance().stop();
  platform::SoundPlayer::instance().setObserver(nullptr);
  EXPECT_EQ(frames, (std::vector<int>{55, 56, 54, 55, 56, 54}));
  EXPECT_EQ(played, 2);
}

}  // namespace
