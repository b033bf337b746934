/*
 * RotationSpin is a 0–359 spin box whose steps become tenfold once a second has passed since the
 * last mouse press or fresh key press. RotationDial paints a circle with a needle at its rotation.
 * It turns left clicks, and left drags inside it, into an angle, then stores and emits it as
 * rotationChosen. The model's dialNeedleEnd and dialRotation supply the geometry.
 */
#include "studio/castedit/widgets/rotation_widgets.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "studio/castedit/image_member_model.h"

namespace {

constexpr qint64 kFastAfterMs = 1000;
constexpr int kFastStep = 10;

}  // namespace

RotationSpin::RotationSpin(QWidget* parent) : QSpinBox(parent) {
  setRange(0, 359);
  // Started here so elapsed() has a value before the first press.
  m_pressed.start();
}

void RotationSpin::stepBy(int steps) {
  // An arrow held for 1.2 s with steps = 1 moves 10 degrees per step; before one second it moves
  // 1.
  QSpinBox::stepBy(m_pressed.elapsed() >= kFastAfterMs ? steps * kFastStep : steps);
}

void RotationSpin::mousePressEvent(QMouseEvent* event) {
  m_pressed.restart();
  QSpinBox::mousePressEvent(event);
}

void RotationSpin::keyPressEvent(QKeyEvent* event) {
  // Auto-repeats do not restart the timer, so holding a key speeds up after one second.
  if (!event->isAutoRepeat()) m_pressed.restart();
  QSpinBox::keyPressEvent(event);
}

RotationDial::RotationDial(QWidget* parent) : QWidget(parent) {
  setAccessibleName(QStringLiteral("回転ダイヤル"));
  setMinimumSize(90, 90);
}

void RotationDial::setRotation(int degrees) {
  // setRotation never emits; only chooseAt does, so feeding a value back from the spin box cannot
  // loop.
  if (m_rotation == degrees) return;
  m_rotation = degrees;
  update();
}

void RotationDial::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QPoint centre = rect().center();
  const int radius = std::min(width(), height()) / 2 - 1;
  painter.setPen(QPen(Qt::black, 1));
  painter.setBrush(QColor(148, 148, 195));
  painter.drawEllipse(centre, radius, radius);
  const CPoint end = studio::dialNeedleEnd(CPoint(centre.x(), centre.y()), height() / 2 - 1, m_rotation);
  painter.setPen(QPen(Qt::black, 2));
  painter.drawLine(centre, QPoint(end.x, end.y));
}

void RotationDial::chooseAt(const QPoint& point) {
  const QPoint centre = rect().center();
  const int degrees = studio::dialRotation(point.x() - centre.x(), point.y() - centre.y());
  setRotation(degrees);
  emit rotationChosen(degrees);
}

void RotationDial::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) chooseAt(event->position().toPoint());
}

void RotationDial::mouseMoveEvent(QMouseEvent* event) {
  // Drags that leave the widget stop changing the angle.
  if ((event->buttons() & Qt::LeftButton) && rect().contains(event->position().toPoint())) {
    chooseAt(event->position().toPoint());
  }
}
