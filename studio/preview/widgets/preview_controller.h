#pragma once
// Wires the preview to the program: the play, stop, stepping and full-screen
// commands of the main frame, the frame timer, and keys and clicks in the
// full-screen window.

#include <QObject>
#include <QTimer>

#include "studio/preview/preview_player.h"

class CMainFrame;
class CTavrinexDoc;
class FullScreenWindow;

class PreviewController : public QObject, private studio::PreviewHost {
  Q_OBJECT
public:
  PreviewController(CTavrinexDoc& doc, CMainFrame& frame, FullScreenWindow& fullScreen);

  studio::PreviewPlayer& player() { return m_player; }
  const QTimer& frameTimer() const { return m_timer; }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void startFrameTimer(int periodMs) override;
  void stopFrameTimer() override;
  void showFullScreen() override;
  void hideFullScreen() override;

  void registerCommands();

  CTavrinexDoc& m_doc;
  CMainFrame& m_frame;
  FullScreenWindow& m_fullScreen;
  QTimer m_timer;
  studio::PreviewPlayer m_player;
};
