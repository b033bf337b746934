/*
 * Connects the main frame's play, stop, stepping and full-screen commands to a PreviewPlayer, and
 * acts as that player's host. As host it supplies a QTimer for frame ticks and the full-screen
 * window to show and hide. The constructor wires the timer's timeout to OnTimer, filters the
 * full-screen window's events and registers the commands. Each command handler calls one player
 * method, and keys and left clicks in the full-screen window reach the player through the event
 * filter.
 */
#include "studio/preview/widgets/preview_controller.h"

#include <QAction>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QToolBar>
#include <QToolButton>

#include "studio/shell/command_ids.h"
#include "studio/shell/tavrinex_doc.h"
#include "studio/shell/widgets/mainframe.h"
#include "studio/stage/widgets/full_screen_window.h"

namespace {

// Held down, a stepping button steps again every this many milliseconds.
constexpr int kStepRepeatMs = 50;
// A held button waits this long before its first repeat, so a short click steps only once.
constexpr int kStepRepeatDelayMs = 300;

}  // namespace

PreviewController::PreviewController(CTavrinexDoc& doc, CMainFrame& frame,
                                     FullScreenWindow& fullScreen)
    : QObject(&frame), m_doc(doc), m_frame(frame), m_fullScreen(fullScreen), m_player(doc, *this) {
  // A timer event is queued only once: a slow frame delays the next tick, never piles them up.
  m_timer.setTimerType(Qt::PreciseTimer);
  connect(&m_timer, &QTimer::timeout, this, [this] { m_player.OnTimer(); });
  // With the filter installed, the full-screen window's key and mouse events pass through
  // eventFilter first.
  m_fullScreen.installEventFilter(this);
  registerCommands();
}

void PreviewController::registerCommands() {
  m_frame.onCommand(command::kPlay, [this] { m_player.OnPlay(); });
  m_frame.onCommand(command::kStop, [this] { m_player.OnStop(); });
  m_frame.onCommand(command::kFullScreen, [this] {
    m_player.OnFullScreen();
    // After the player flips IsFullScreen, the checked state of the command follows it.
    m_frame.setCommandChecked(command::kFullScreen, m_doc.IsFullScreen != 0);
  });
  // Each stepping command is paired with a pointer to a player member, so one loop registers all
  // three.
  const struct {
    int id;
    void (studio::PreviewPlayer::*step)();
  } steps[] = {{command::kFirstFrame, &studio::PreviewPlayer::OnFirstFrame},
               {command::kFrameBack, &studio::PreviewPlayer::OnFrameBack},
               {command::kFrameForward, &studio::PreviewPlayer::OnFrameForward}};
  for (const auto& entry : steps) {
    m_frame.onCommand(entry.id, [this, step = entry.step] { (m_player.*step)(); });
    // Held down, the button keeps stepping.
    auto* button = qobject_cast<QToolButton*>(
        m_frame.mainToolBar()->widgetForAction(m_frame.action(entry.id)));
    // Auto-repeat is set only when the command shows as a tool button; without one, the command
    // still steps once per use.
    if (button) {
      button->setAutoRepeat(true);
      button->setAutoRepeatDelay(kStepRepeatDelayMs);
      button->setAutoRepeatInterval(kStepRepeatMs);
    }
  }
  // Sets the initial checked state from the document's IsFullScreen.
  m_frame.setCommandChecked(command::kFullScreen, m_doc.IsFullScreen != 0);
}

void PreviewController::startFrameTimer(int periodMs) { m_timer.start(periodMs); }

void PreviewController::stopFrameTimer() { m_timer.stop(); }

void PreviewController::showFullScreen() {
  m_fullScreen.showOverScreen();
  m_fullScreen.activateWindow();
}

void PreviewController::hideFullScreen() { m_fullScreen.hide(); }

bool PreviewController::eventFilter(QObject* watched, QEvent* event) {
  // Events of any other object pass on untouched.
  if (watched != &m_fullScreen) return false;
  if (event->type() == QEvent::KeyPress) {
    m_player.OnFullScreenKey();
    // Any key press leaves full screen and stops playback, and the key is consumed.
    return true;
  }
  if (event->type() == QEvent::MouseButtonPress) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() == Qt::LeftButton) {
      const QPoint at = mouse->position().toPoint();
      m_player.OnFullScreenLButtonDown(CSize(m_fullScreen.width(), m_fullScreen.height()),
                                       CPoint(at.x(), at.y()));
    }
    // Every mouse press is consumed, but only the left button reaches the player, along with the
    // window's current size for the layout.
    return true;
  }
  return false;
}
