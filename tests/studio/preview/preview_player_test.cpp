/*
 * Tests the preview player against a fake host that logs timer and full-screen requests and a
 * recording view that collects the document's update hints. Each test sets up the score through
 * the fixture's helpers. It then drives the player's handlers (play, stop, timer ticks, frame
 * steps, full-screen switches and clicks) and checks the document's frame, selection and flags,
 * the host's calls and the hints. Which of a label's jumps a tick takes comes from the callable
 * given to the player, which returns the fixture's draw field, so each test fixes that choice.
 */
#include "studio/preview/preview_player.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "engine/codec/project_settings.h"
#include "engine/render/render_fixture.h"
#include "platform/sound.h"
#include "platform/wave_fixture.h"
#include "studio/shell/memory_clipboard.h"
#include "studio/shell/tavrinex_doc.h"
#include "studio/studio_fixture.h"

namespace {

using namespace render_test;

// Records what the player asks of the program; doubles as the full-screen window.
class FakeHost : public studio::PreviewHost, public studio::FullScreenSurface {
public:
  // Each timer start is logged with its period, so a test can compare the whole sequence of
  // requests; running and shown follow the last request.
  void startFrameTimer(int periodMs) override {
    calls.push_back("start " + std::to_string(periodMs));
    running = true;
  }
  void stopFrameTimer() override {
    calls.push_back("stop");
    running = false;
  }
  // Only showing is logged; hiding just clears shown, so tests see it through shown and isVisible.
  void showFullScreen() override {
    calls.push_back("show");
    shown = true;
  }
  void hideFullScreen() override { shown = false; }
  bool isVisible() const override { return shown; }

  std::vector<std::string> calls;
  bool running = false;
  bool shown = false;
};

class StudioPreviewPlayer : public ::testing::Test {
protected:
  // A fresh document with the fake host as its full-screen window. The length of 1000 is the bound
  // that the frame-step test clamps against.
  void SetUp() override {
    doc.OnNewDocument();
    doc.addView(&view);
    doc.FullScreenWindow = &host;
    doc.settings()->length = 1000;
  }
  // doc is declared before view and host, so it outlives them; detaching both leaves it holding no
  // pointer to them while it is torn down.
  void TearDown() override {
    doc.FullScreenWindow = nullptr;
    doc.removeView(&view);
  }
  CTavEngine& engine() { return *doc.engine(); }
  // The name is copied with room for a terminator; the jumps fill record.jump from index 0, and
  // the other entries keep the record's defaults.
  void label(int frame, const char* name, std::vector<int> jumps = {}) {
    labeldata record;
    std::strncpy(record.name, name, labeldata::kNameSize - 1);
    for (std::size_t i = 0; i < jumps.size(); ++i) record.jump[i] = jumps[i];
    record.frame = frame;
    engine().score->LabelSet(&record);
  }
  void cellAt(int track, int member, int frame, int x, int y, int w, int h) {
    storeCell(*engine().score, track, cellOf(member, frame, x, y, w, h));
  }

  studio::MemoryClipboard clipboard;
  studio_test::FakePrompts prompts;
  CTavrinexDoc doc{clipboard, prompts};
  studio_test::RecordingView view;
  FakeHost host;
  // The value the player's callable returns; tests set it to choose which of a label's jumps a
  // tick takes.
  int draw = 0;
  // Declared last, so the document and host it refers to are built before it.
  studio::PreviewPlayer player{doc, host, [this] { return draw; }};
};

// Playing clears the track selection. The expected periods are 33 ms at speed 1 and 330 at speed
// 10. A second OnPlay while playing starts the timer again rather than being ignored. Without
// IsFullScreen nothing is shown.
TEST_F(StudioPreviewPlayer, PlayStartsTheTimerAtTheSpeedAndRestartsWhilePlaying) {
  doc.SelectedTrack = 7;
  doc.settings()->speed = 1;
  player.OnPlay();
  EXPECT_EQ(doc.IsPlaying, 1);
  EXPECT_EQ(doc.SelectedTrack, -1);
  doc.settings()->speed = 10;
  player.OnPlay();
  EXPECT_EQ(host.calls, (std::vector<std::string>{"start 33", "start 330"}));
  EXPECT_FALSE(host.shown);
}

// The expected frames fit a choice among the jumps before the -1, made by draw modulo their count.
// Those jumps are 10 and 20, so draw 3 gives 3 % 2 = 1, jump 20, and draw 4 gives 0, jump 10. A
// jump past the last used frame (500 against 120) goes back to 0, and a frame without a label
// steps on, 6 to 7.
TEST_F(StudioPreviewPlayer, TicksGoThroughTheLabelsJumps) {
  // The cell at frame 120 makes 120 the last used frame.
  cellAt(1, 1, 120, 10, 10, 4, 4);
  // A cell moving all the way, so that every tick changes the stage.
  storeCell(*engine().score, 2, cellOf(1, 0, 0, 20, 4, 4, kLinkStraight));
  storeCell(*engine().score, 2, cellOf(1, 120, 120, 20, 4, 4));
  label(5, "", {10, 20, -1, 40, 50});
  label(60, "", {500});  // past the last used frame
  player.OnPlay();
  for (auto [from, drawn, to] :
       {std::tuple{5, 0, 10}, {5, 1, 20}, {5, 3, 20}, {5, 4, 10}, {60, 0, 0}, {6, 0, 7}}) {
    doc.CurrentFrame = from;
    draw = drawn;
    view.hints.clear();
    player.OnTimer();
    EXPECT_EQ(doc.CurrentFrame, to) << "from " << from << " draw " << drawn;
    // Every tick here expects hint 0x31, because the moving cell on track 2 changes the stage each
    // time.
    EXPECT_EQ(view.hints, std::vector<int>{0x31});
  }
}

// Each case checks where a tick lands and which hint it gives: 0x31 when the stage's look changed,
// 0x30 when it did not. The label at 4 jumps to 30, which looks like the still span. Since 30 is
// the last used frame, the tick from it loops to 0, which also looks the same, while 12 to 13 lies
// in the moving span.
TEST_F(StudioPreviewPlayer, ATickToAFrameThatLooksTheSameLeavesTheStageAlone) {
  // Still over 0 to 10, moving over 10 to 20; frame 30 looks like frame 3.
  storeCell(*engine().score, 1, cellOf(1, 0, 10, 10, 4, 4, kLinkStraight));
  storeCell(*engine().score, 1, cellOf(1, 10, 10, 10, 4, 4, kLinkStraight));
  storeCell(*engine().score, 1, cellOf(1, 20, 30, 10, 4, 4));
  storeCell(*engine().score, 1, cellOf(1, 30, 10, 10, 4, 4));
  label(4, "", {30});
  player.OnPlay();
  doc.CurrentFrame = 1;
  view.hints.clear();
  player.OnTimer();
  EXPECT_EQ(view.hints, std::vector<int>{0x31});  // the first tick always draws
  for (auto [from, to, stage] : {std::tuple{2, 3, false},
                                 {3, 4, false},
                                 {4, 30, false},
                                 {12, 13, true},
                                 {30, 0, false},
                                 {20, 21, true}}) {
    doc.CurrentFrame = from;
    view.hints.clear();
    player.OnTimer();
    EXPECT_EQ(doc.CurrentFrame, to) << "from " << from;
    EXPECT_EQ(view.hints, std::vector<int>{stage ? 0x31 : 0x30}) << "from " << from;
  }
}

// The cell at 120 makes frames 0 to 120 the used span, 121 frames. Starting from frame 0 the ticks
// read 1, 2, …, 120, then 0, 1, 2; tick 120 gives (120 + 1) % 121 = 0.
TEST_F(StudioPreviewPlayer, PlaybackLoopsOverTheUsedFrames) {
  cellAt(1, 1, 120, 10, 10, 4, 4);
  player.OnPlay();
  std::vector<int> shown, expected;
  for (int tick = 0; tick < 123; ++tick) {
    player.OnTimer();
    shown.push_back(doc.CurrentFrame);
    expected.push_back((tick + 1) % 121);
  }
  EXPECT_EQ(shown, expected);
}

// While playing, switching full screen on only sets the flag; neither the switch nor a tick shows
// the window. The next OnPlay shows it after starting its timer, and a further OnPlay finds it
// visible and only restarts the timer.
TEST_F(StudioPreviewPlayer, FullScreenSwitchTakesEffectAtTheNextStart) {
  player.OnPlay();
  player.OnFullScreen();
  EXPECT_EQ(doc.IsFullScreen, 1);
  player.OnTimer();
  EXPECT_FALSE(host.shown);
  player.OnPlay();
  EXPECT_TRUE(host.shown);
  player.OnPlay();  // already visible: not shown again
  EXPECT_EQ(host.calls, (std::vector<std::string>{"start 33", "start 33", "show", "start 33"}));
  player.OnFullScreen();
  EXPECT_EQ(doc.IsFullScreen, 0);
}

// Pressed while stopped, the switch both sets the flag and starts playback, showing the window at
// once; OnStop then hides it.
TEST_F(StudioPreviewPlayer, FullScreenPressedWhileStoppedPlaysInFullScreenAtOnce) {
  player.OnFullScreen();
  EXPECT_EQ(doc.IsFullScreen, 1);
  EXPECT_EQ(doc.IsPlaying, 1);
  EXPECT_TRUE(host.shown);
  player.OnStop();
  EXPECT_FALSE(host.shown);
  // Pressed again it switches off and starts nothing.
  player.OnFullScreen();
  EXPECT_EQ(doc.IsFullScreen, 0);
  EXPECT_EQ(doc.IsPlaying, 0);
}

// The dummy SDL audio driver lets the sound start without an audio device. The observer records
// the data of each sound request, so the single null expected after ending is the stop request.
// Both ways of ending, OnStop and a key in the full-screen window, start from the same state: flag
// set, frame 0, playing.
TEST_F(StudioPreviewPlayer, StopAndAKeyInTheFullScreenWindowEndPlaybackAndItsSound) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::vector<const void*> sounds;  // null for a stop
  platform::SoundPlayer::instance().setObserver(
      [&](const platform::SoundRequest& request) { sounds.push_back(request.data); });
  // Loaded into the cast's first wave slot; the assertion expects Open to return 1.
  const auto wave = wavefixture::pcmWave(1, 8000, 8, 800);
  ASSERT_EQ(
      engine().cast->wave[0].Open(reinterpret_cast<const char*>(wave.data()), long(wave.size())),
      1);
  // A label with sound 1 and its other fields at their defaults; the loop's first tick at frame 0
  // starts its sound.
  labeldata record;
  record.sound = 1;
  engine().score->LabelSet(&record);
  cellAt(1, 1, 120, 10, 10, 4, 4);

  for (bool byKey : {false, true}) {
    doc.IsFullScreen = 1;
    doc.CurrentFrame = 0;
    player.OnPlay();
    player.OnTimer();  // frame 0 starts its sound
    ASSERT_TRUE(host.shown && host.running);
    view.hints.clear();
    sounds.clear();
    byKey ? player.OnFullScreenKey() : player.OnStop();
    EXPECT_EQ(doc.IsPlaying, 0);
    EXPECT_FALSE(host.running);
    EXPECT_FALSE(host.shown);
    // Ending playback gives the single hint 0x03, not the 0x31 of a tick.
    EXPECT_EQ(view.hints, std::vector<int>{0x03});
    EXPECT_EQ(sounds, std::vector<const void*>{nullptr});
  }
  // The observer captures sounds by reference, so it is cleared before that vector goes out of
  // scope.
  platform::SoundPlayer::instance().setObserver(nullptr);
}

// Each step is called through a member-function pointer. Back stops at 0, forward stops at the
// length of 1000, and only OnFirstFrame clears the selected track.
TEST_F(StudioPreviewPlayer, StepsClampAtTheFirstFrameAndTheLength) {
  doc.settings()->length = 1000;
  const struct {
    int from;
    void (studio::PreviewPlayer::*step)();
    int to;
  } cases[] = {
      {0, &studio::PreviewPlayer::OnFrameBack, 0},
      {7, &studio::PreviewPlayer::OnFrameBack, 6},
      {1000, &studio::PreviewPlayer::OnFrameForward, 1000},
      {999, &studio::PreviewPlayer::OnFrameForward, 1000},
      {500, &studio::PreviewPlayer::OnFirstFrame, 0},
  };
  for (const auto& c : cases) {
    doc.CurrentFrame = c.from;
    doc.SelectedTrack = 3;
    view.hints.clear();
    (player.*c.step)();
    EXPECT_EQ(doc.CurrentFrame, c.to) << "from " << c.from;
    // Stage, timeline, and the timeline scrolled to show the frame.
    EXPECT_EQ(view.hints, std::vector<int>{0x31});
    EXPECT_EQ(doc.SelectedTrack, c.step == &studio::PreviewPlayer::OnFirstFrame ? -1 : 3);
  }
}

// The 640 by 480 stage fits a 1000 by 480 window at its own size and is centred at (1000 - 640) /
// 2 = 180, so at(x) maps stage x to window x + 180. Stopped, a click selects the highest track
// whose cell covers the point, transparent pixels included. For example, x 45 lies in track 1's
// transparent half and still selects row 0. Playing, only opaque pixels count: x 52 hits track 1
// (label B, 40) where track 3 is still transparent, and at 57 both are opaque and track 3 wins
// with A, 20.
TEST_F(StudioPreviewPlayer, FullScreenClicksMapThroughTheCentredStage) {
  // 10 x 10 members with their left half transparent: 1 jumps to label 1
  // ("B" at 40), 3 to label 0 ("A" at 20); 2 is opaque without a jump.
  const auto leftHalf = [](int x, int) { return x < 5; };
  putMember(*engine().cast, 0, makePicture(10, 10, 0xFF0000), leftHalf);
  putMember(*engine().cast, 1, makePicture(10, 10, 0x00FF00));
  putMember(*engine().cast, 2, makePicture(10, 10, 0x0000FF), leftHalf);
  engine().cast->SetLabeldata(0, 1);
  engine().cast->SetLabeldata(2, 0);
  label(20, "A");
  label(40, "B");
  cellAt(1, 1, 0, 50, 50, 20, 20);  // stage x 40..59, opaque from 50
  cellAt(2, 2, 0, 80, 50, 20, 20);  // 70..89
  cellAt(3, 3, 0, 56, 50, 20, 20);  // 46..65, opaque from 56
  cellAt(1, 1, 200, 50, 50, 20, 20);
  doc.StageSize = CSize(640, 480);
  // Fitted to a window of the stage's height: its own size, starting at (180, 0).
  const CSize window(1000, 480);
  const auto at = [](int x) { return CPoint(180 + x, 50); };

  // Stopped: the highest track under the point is selected; -9 means untouched.
  for (auto [x, row] : {std::pair{45, 0}, {57, 2}, {64, 2}, {85, 1}, {300, -9}}) {
    doc.SelectedTrack = -9;
    player.OnFullScreenLButtonDown(window, at(x));
    EXPECT_EQ(doc.SelectedTrack, row) << "x " << x;
  }

  // Playing: an opaque pixel of a member with a jump sends playback to its
  // label, the highest such track deciding; 0 means the frame stayed.
  doc.IsPlaying = 1;
  for (auto [x, frame] : {std::pair{45, 0}, {52, 40}, {57, 20}, {64, 20}, {85, 0}}) {
    doc.CurrentFrame = 0;
    player.OnFullScreenLButtonDown(window, at(x));
    EXPECT_EQ(doc.CurrentFrame, frame) << "x " << x;
  }
  // The same point without the centring misses.
  player.OnFullScreenLButtonDown(window, CPoint(52, 50));
  EXPECT_EQ(doc.CurrentFrame, 0);
}

}  // namespace
