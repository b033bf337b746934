/*
 * A frameless top-level widget that shows the stage view's existing StageBuffer scaled over the
 * primary screen. It composes nothing itself and reads the document's stage size and margin on
 * each paint, so it shows whatever the buffer last held.
 */
#include "studio/stage/widgets/full_screen_window.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include "studio/shell/tavrinex_doc.h"
#include "studio/shell/widgets/stage_image.h"
#include "studio/stage/stage_geometry.h"
#include "studio/stage/stage_renderer.h"

FullScreenWindow::FullScreenWindow(CTavrinexDoc& doc, const studio::StageBuffer& buffer)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), m_doc(doc), m_buffer(buffer) {
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void FullScreenWindow::showOverScreen() {
  // Without a primary screen the window keeps its current geometry.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    setGeometry(screen->geometry());
  }
  show();
  raise();
}

void FullScreenWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const studio::FullScreenLayout layout =
      studio::fullScreenLayout(CSize(width(), height()), m_doc.StageSize);
  for (const CRect& band : layout.bands) {
    if (!band.IsRectEmpty()) {
      painter.fillRect(QRect(band.left, band.top, band.Width(), band.Height()), Qt::black);
    }
  }
  const QImage stage = stageImage(m_buffer.picture());
  if (stage.isNull()) return;
  // Scaled smoothly, as the runtime shows it.
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  const double ratio = m_buffer.ratio();
  // The source skips the margin and takes the stage size times the buffer's ratio. That covers the
  // whole stage when the buffer was rendered at 100 %, as it is during full-screen playback.
  painter.drawImage(
      QRect(layout.stage.left, layout.stage.top, layout.stage.Width(), layout.stage.Height()),
      stage,
      QRect(studio::deviceLength(m_doc.StageMargin.cx, ratio),
            studio::deviceLength(m_doc.StageMargin.cy, ratio),
            studio::deviceLength(m_doc.StageSize.cx, ratio),
            studio::deviceLength(m_doc.StageSize.cy, ratio)));
}
