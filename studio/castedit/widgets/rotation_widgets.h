#pragma once
// The rotation controls of the image member dialog: a spin box that steps by
// 10 degrees once a press has lasted a second, and the clock-face dial.

#include <QElapsedTimer>
#include <QSpinBox>
#include <QWidget>

class RotationSpin : public QSpinBox {
  Q_OBJECT
public:
  explicit RotationSpin(QWidget* parent);
  void stepBy(int steps) override;

protected:
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

private:
  QElapsedTimer m_pressed;
};

class RotationDial : public QWidget {
  Q_OBJECT
public:
  explicit RotationDial(QWidget* parent);
  void setRotation(int degrees);
  int rotation() const { return m_rotation; }

signals:
  void rotationChosen(int degrees);

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

private:
  void chooseAt(const QPoint& point);
  int m_rotation = 0;
};
