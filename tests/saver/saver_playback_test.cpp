/*
 * Tests SaverPlayback on a 64 x 48 project. advance takes an optional click point and an optional
 * draw function that chooses among jump targets; currentFrame reports the position; compose
 * renders into picture(); linkOfCurrentFrame maps the frame's label to project.links. The score
 * length of 1000 lies past the frames that useFramesTo fills, so playback wraps at the last used
 * frame instead. Sound tests hook an observer into the shared SoundPlayer singleton and must stop
 * it and detach it before the test ends.
 */
#include "saver/saver_playback.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "engine/render/render_fixture.h"
#include "platform/sound.h"
#include "platform/wave_fixture.h"
#include "saver/link_opener.h"
#include "saver_fixture.h"

namespace {

using namespace render_test;
using saver_test::setLabel;

class SaverPlaybackTest : public ::testing::Test {
protected:
  void SetUp() override {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    m_project.engine.settings->length = 1000;
    m_project.engine.settings->width = 64;
    m_project.engine.settings->height = 48;
  }
  // The last used frame: a member on track 1 in every frame up to `frame`.
  void useFramesTo(int frame) {
    putMember(*m_project.engine.cast, 0, makePicture(4, 4, 0x00FF00));
    storeCell(*m_project.engine.score, 1, cellOf(1, 0, 10, 10, 4, 4, /*straight link*/ 1));
    // With the straight link from frame 0, this second cell marks `frame` as used, so `frame`
    // becomes the last used frame.
    storeCell(*m_project.engine.score, 1, cellOf(1, frame, 10, 10, 4, 4));
  }
  // Steps without clicks until the frame comes up. It never returns for a frame that playback
  // never reaches.
  void goTo(saver::SaverPlayback& playback, int frame) {
    while (playback.currentFrame() != frame) playback.advance(std::nullopt);
  }

  saver::SaverProject m_project;
};

TEST_F(SaverPlaybackTest, JumpTargetsBeforeTheFirstEmptyOneAreAllReached) {
  useFramesTo(120);
  // The -1 ends the list, so only 10 and 20 can be chosen, and 40 and 50 must never appear.
  setLabel(*m_project.engine.score, 5, "J", {10, 20, -1, 40, 50});
  saver::SaverPlayback playback(m_project);
  std::set<int> reached;
  int draw = 0;
  for (int i = 0; i < 200; ++i) {
    goTo(playback, 5);
    // The counter gives a different value on each call, so the choice varies over the 200 rounds.
    playback.advance(std::nullopt, [&] { return draw++; });
    reached.insert(playback.currentFrame());
  }
  EXPECT_EQ(reached, (std::set<int>{10, 20}));
}

TEST_F(SaverPlaybackTest, WrapsAtTheLastUsedFrameAndAClickPastItRestartsOnTheSameTick) {
  useFramesTo(120);
  // Member 1 jumps to label 0 at frame 500, beyond the last used frame.
  m_project.engine.cast->SetLabeldata(0, 0);
  setLabel(*m_project.engine.score, 500, "far");
  saver::SaverPlayback playback(m_project);
  goTo(playback, 120);
  // Advancing past frame 120 goes back to 0, even though the length is 1000.
  playback.advance(std::nullopt);
  EXPECT_EQ(playback.currentFrame(), 0);  // length is 1000, the score ends at 120

  // The click hits the member, whose jump leads to label 0 at frame 500, past the last used frame.
  // Playback restarts at 0 on that same tick instead of moving to 1.
  playback.advance(CPoint(10, 10));  // on the member
  EXPECT_EQ(playback.currentFrame(), 0);
  playback.advance(CPoint(30, 30));  // beside it
  EXPECT_EQ(playback.currentFrame(), 1);
}

TEST_F(SaverPlaybackTest, TheFramesSoundIsPlayedOnItsTick) {
  useFramesTo(120);
  const auto wave = wavefixture::pcmWave(1, 8000, 8, 800);
  // The sound is loaded into wave slot 3, while the label below asks for sound 4. The assertion at
  // the end shows that this label plays slot 3's data.
  ASSERT_EQ(m_project.engine.cast->wave[3].Open(reinterpret_cast<const char*>(wave.data()),
                                                long(wave.size())),
            1);
  setLabel(*m_project.engine.score, 2, "S", {}, 4);
  std::vector<const void*> played;
  platform::SoundPlayer::instance().setObserver([&](const platform::SoundRequest& request) {
    if (request.data) played.push_back(request.data);
  });
  saver::SaverPlayback playback(m_project);
  goTo(playback, 2);
  // Arriving at frame 2 plays nothing; the sound plays on the tick that leaves frame 2.
  EXPECT_TRUE(played.empty());
  playback.advance(std::nullopt);
  // Stopping and detaching before the assertions keeps the observer, which captures `played`, from
  // outliving it.
  platform::SoundPlayer::instance().stop();
  platform::SoundPlayer::instance().setObserver(nullptr);
  ASSERT_EQ(played.size(), 1u);
  EXPECT_EQ(played[0], m_project.engine.cast->wave[3].Data());
}

TEST_F(SaverPlaybackTest, LinksBelongToTheLabelsOfTheirFrame) {
  useFramesTo(120);
  framedata& score = *m_project.engine.score;
  setLabel(score, 10, "empty");
  setLabel(score, 50, "web");
  setLabel(score, 60, "other");
  // Links are matched by label order: label 10 gets the empty link, which yields nullopt; 50 gets
  // the web address; 60 gets the file link.
  m_project.links = {"", "http://example.org/a", "file:///etc/passwd"};
  saver::SaverPlayback playback(m_project);
  EXPECT_EQ(playback.linkOfCurrentFrame(), std::nullopt);
  goTo(playback, 10);
  EXPECT_EQ(playback.linkOfCurrentFrame(), std::nullopt);
  goTo(playback, 50);
  EXPECT_EQ(playback.linkOfCurrentFrame(), "http://example.org/a");
  goTo(playback, 60);
  ASSERT_TRUE(playback.linkOfCurrentFrame());
  // A non-web link is still returned here; isWebLink is what filters it out.
  EXPECT_FALSE(saver::isWebLink(*playback.linkOfCurrentFrame()));
}

TEST(LinkOpenerTest, OnlyWebAndMailAddressesAreOpened) {
  struct Case {
    const char* link;
    bool web;
  };
  const Case cases[] = {{"http://example.org", true},
                        {"HTTPS://example.org/x?y", true},
                        {"mailto:someone@example.org", true},
                        {"http://", false},
                        {"file:///etc/passwd", false},
                        {"javascript:alert(1)", false},
                        {"ftp://example.org", false},
                        {"/usr/bin/xterm", false},
                        {"http://a\nb", false},
                        {"", false}};
  for (const Case& c : cases) EXPECT_EQ(saver::isWebLink(c.link), c.web) << c.link;
  // openLink refuses what isWebLink rejects, and reports false.
  EXPECT_FALSE(saver::openLink("file:///etc/passwd"));
}

TEST_F(SaverPlaybackTest, ComposesTheCurrentFrameAtStageSize) {
  m_project.engine.settings->backColor = 0x0000FF;  // red as COLORREF
  useFramesTo(3);
  saver::SaverPlayback playback(m_project);
  playback.compose();
  EXPECT_EQ(playback.picture().width(), 64);
  EXPECT_EQ(playback.picture().height(), 48);
  // The COLORREF 0x0000FF comes back as 0xFF0000 in the picture, because the channel order is
  // swapped.
  EXPECT_EQ(pixelAt(playback.picture(), 0, 0), 0xFF0000u);
  EXPECT_EQ(pixelAt(playback.picture(), 10, 10), 0x00FF00u);
}

}  // namespace
