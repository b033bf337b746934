/*
 * Paints the stored colour over the whole widget with a one-pixel border. When disabled, a dense
 * pattern in the window colour is laid over the fill and the border turns grey. setColor repaints
 * at once, and only a left press emits clicked.
 */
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
  // A colour that does not apply shows washed out, like the other disabled controls.
  if (!isEnabled())
    painter.fillRect(rect(), QBrush(palette().color(QPalette::Window), Qt::Dense3Pattern));
  painter.setPen(isEnabled() ? Qt::black : Qt::gray);
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void ColorSwatch::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) emit clicked();
}
