/*
 * Turns the preview commands into changes of the document's playback state. Play starts the host's
 * frame timer and sets IsPlaying, and each timer tick advances CurrentFrame through the engine's
 * playback step and tells the views what to redraw. Stop silences the sound, stops the timer and
 * hides the full-screen window. The stepping handlers move CurrentFrame directly and let the
 * timeline follow. A full-screen click is mapped onto the stage, then jumps during playback or
 * selects a track while stopped.
 */
#include "studio/preview/preview_player.h"

#include <utility>

#include "engine/render/frame_damage.h"
#include "engine/render/frame_period.h"
#include "platform/sound.h"
#include "studio/shell/tavrinex_doc.h"
#include "studio/shell/update_hints.h"
#include "studio/stage/stage_renderer.h"

namespace studio {

namespace {

// A tick redraws the stage and scrolls the timeline to keep the playing frame in view; OnTimer
// drops UpdateStage when nothing on stage changed.
constexpr int kTickHint = UpdateStage | UpdateTimelineWindow | UpdateTimelineScroll;
// Stopping refreshes the stage and its size, and leaves the timeline as it is.
constexpr int kStopHint = UpdateStage | UpdateStageSize;
// A step may leave the frames the timeline shows: it scrolls along.
constexpr int kStepHint = UpdateStage | UpdateTimelineWindow | UpdateTimelineScroll;

}  // namespace

PreviewPlayer::PreviewPlayer(CTavrinexDoc& doc, PreviewHost& host, PlaybackRandom random)
    : m_doc(doc), m_host(host), m_random(std::move(random)) {}

void PreviewPlayer::OnPlay() {
  m_host.startFrameTimer(framePeriodMs(m_doc.settings()->speed));
  m_doc.SelectedTrack = -1;
  m_doc.IsPlaying = 1;
  // The next tick then redraws the stage even when the new frame looks like the old one.
  m_stageDrawnByTick = false;
  // The window is shown only when it is not already visible.
  if (m_doc.IsFullScreen && !(m_doc.FullScreenWindow && m_doc.FullScreenWindow->isVisible())) {
    m_host.showFullScreen();
  }
}

void PreviewPlayer::OnStop() {
  platform::SoundPlayer::instance().stop();
  m_host.stopFrameTimer();
  m_doc.IsPlaying = 0;
  m_host.hideFullScreen();
  m_doc.UpdateAllViews(kStopHint);
}

void PreviewPlayer::OnTimer() {
  CTavEngine& engine = *m_doc.engine();
  const FrameLook shown = frameLook(engine, m_doc.CurrentFrame);
  m_doc.CurrentFrame = playbackStep(engine, m_doc.CurrentFrame, m_random);
  // A frame that looks like the one shown leaves the stage as it is.
  const CSize stage(m_doc.settings()->width, m_doc.settings()->height);
  // On the first tick after play, same is false, so the stage is drawn in full.
  const bool same = m_stageDrawnByTick &&
                    frameDamage(shown, frameLook(engine, m_doc.CurrentFrame), stage).empty();
  m_stageDrawnByTick = true;
  m_doc.UpdateAllViews(same ? kTickHint & ~UpdateStage : kTickHint);
}

void PreviewPlayer::OnFirstFrame() {
  m_doc.CurrentFrame = 0;
  m_doc.SelectedTrack = -1;
  m_doc.UpdateAllViews(kStepHint);
}

void PreviewPlayer::OnFrameBack() {
  if (m_doc.CurrentFrame > 0) --m_doc.CurrentFrame;
  m_doc.UpdateAllViews(kStepHint);
}

void PreviewPlayer::OnFrameForward() {
  // Forward stops at settings()->length, which CurrentFrame may equal.
  if (m_doc.CurrentFrame < m_doc.settings()->length) ++m_doc.CurrentFrame;
  m_doc.UpdateAllViews(kStepHint);
}

void PreviewPlayer::OnFullScreen() {
  m_doc.IsFullScreen = m_doc.IsFullScreen ? 0 : 1;
  // Switched on while stopped it plays at once: a latched button showing nothing looks broken.
  if (m_doc.IsFullScreen && !m_doc.IsPlaying) OnPlay();
}

void PreviewPlayer::OnFullScreenKey() {
  m_host.hideFullScreen();
  OnStop();
}

void PreviewPlayer::OnFullScreenLButtonDown(CSize window, CPoint point) {
  const CPoint onStage =
      fullScreenToStage(fullScreenLayout(window, m_doc.StageSize), m_doc.StageSize, point);
  const CTavEngine& engine = *m_doc.engine();
  if (m_doc.IsPlaying) {
    const int target = memberJumpAt(engine, m_doc.CurrentFrame, onStage);
    // -1 means nothing under the point jumps, so playback goes on from the current frame.
    if (target != -1) m_doc.CurrentFrame = target;
  } else {
    const int track = topTrackAt(engine, m_doc.CurrentFrame, onStage);
    // topTrackAt gives 0 for no track and otherwise a one-based track, so 3 selects track index 2;
    // a miss keeps the selection.
    if (track != 0) m_doc.SelectedTrack = track - 1;
  }
}

}  // namespace studio
