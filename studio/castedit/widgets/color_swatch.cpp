#include "studio/castedit/widgets/color_swatch.h"

#include <QMouseEvent>
#include <QPainter>

ColorSwatch::ColorSwatch(const QString& name, QWidget* parent) : QWidget(parent) {
  setAccessibleName(name);
  setToolTip(name);
  setMinimumSize(28, 20);
}

void ColorSwatch::setColor(COLORREF color) {
  m_color = color;
  update();
}

void ColorSwatch::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), qtColor(m_color));
  painter.setPen(Qt::black);
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void ColorSwatch::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) emit clicked();
}
