#pragma once
// The start-up picture: a borderless window above the main window that
// closes after three seconds or on a click, never holding up the program.

#include <QTimer>
#include <QWidget>

class SplashWindow : public QWidget {
  Q_OBJECT
public:
  static constexpr int kLifetimeMs = 3000;
  explicit SplashWindow(QWidget* owner);

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

private:
  QPixmap m_picture;
  QTimer m_timer;
};
