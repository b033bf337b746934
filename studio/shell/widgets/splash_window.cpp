/*
 * Shows the splash picture in a frameless, always-on-top tool window sized to the picture, which
 * closes and deletes itself when the single-shot timer fires or on a left click.
 */
#include "studio/shell/widgets/splash_window.h"

#include <QMouseEvent>
#include <QPainter>

SplashWindow::SplashWindow(QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_picture(QStringLiteral(":/splash.png")) {
  setAttribute(Qt::WA_DeleteOnClose);
  // Showing it must not take the focus from the main window.
  setAttribute(Qt::WA_ShowWithoutActivating);
  setFixedSize(m_picture.size());
  m_timer.setSingleShot(true);
  // close() with WA_DeleteOnClose frees the window, so the timer goes with it.
  connect(&m_timer, &QTimer::timeout, this, &QWidget::close);
  m_timer.start(kLifetimeMs);
}

void SplashWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawPixmap(0, 0, m_picture);
}

void SplashWindow::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) close();
}
