#pragma once
// Preview playback inside the authoring program: play and stop, the frame
// timer's tick through the engine's playback step, the stepping buttons, the
// full-screen switch, and keys and clicks in the full-screen window.

#include "engine/render/playback_step.h"
#include "platform/wintypes.h"

class CTavrinexDoc;

namespace studio {

// What the player needs from the program around it.
class PreviewHost {
public:
  virtual ~PreviewHost() = default;
  // (Re)starts the repeating frame timer, which calls PreviewPlayer::OnTimer.
  virtual void startFrameTimer(int periodMs) = 0;
  virtual void stopFrameTimer() = 0;
  // Shows the full-screen window over the whole screen, or hides it.
  virtual void showFullScreen() = 0;
  virtual void hideFullScreen() = 0;
};

class PreviewPlayer {
public:
  PreviewPlayer(CTavrinexDoc& doc, PreviewHost& host, PlaybackRandom random = clockSeededRandom);

  void OnPlay();
  void OnStop();
  void OnTimer();

  // One step each; the buttons repeat them while held down.
  void OnFirstFrame();
  void OnFrameBack();
  void OnFrameForward();

  // Switches IsFullScreen; a running playback keeps its window until the next
  // start, a stopped one starts in full screen.
  void OnFullScreen();

  // Input in the full-screen window, whose client size is `window`.
  void OnFullScreenKey();
  void OnFullScreenLButtonDown(CSize window, CPoint point);

private:
  CTavrinexDoc& m_doc;
  PreviewHost& m_host;
  PlaybackRandom m_random;
  // The first tick after play draws the stage whatever the score says, so
  // the selection the view showed goes.
  bool m_stageDrawnByTick = false;
};

}  // namespace studio
