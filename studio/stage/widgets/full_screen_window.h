#pragma once
// The borderless window that shows the stage during full-screen playback,
// fitted to the screen on black as the runtime shows it.

#include <QWidget>

#include "studio/shell/document_view.h"

class CTavrinexDoc;
namespace studio {
class StageBuffer;
}

class FullScreenWindow : public QWidget, public studio::FullScreenSurface {
  Q_OBJECT
public:
  FullScreenWindow(CTavrinexDoc& doc, const studio::StageBuffer& buffer);
  bool isVisible() const override { return QWidget::isVisible(); }
  // Shows it over the whole primary screen.
  void showOverScreen();

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  CTavrinexDoc& m_doc;
  const studio::StageBuffer& m_buffer;
};
