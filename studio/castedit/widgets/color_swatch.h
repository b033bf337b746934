/*
 * Declares the colour swatch widget and two conversions between COLORREF and QColor. Both carry
 * only red, green and blue, so a QColor's alpha is lost in colorRef and qtColor always gives an
 * opaque colour.
 */
#pragma once
// A rectangle filled with one colour; clickable when it opens a chooser.

#include <QColor>
#include <QWidget>

#include "platform/wintypes.h"

class ColorSwatch : public QWidget {
  Q_OBJECT
public:
  ColorSwatch(const QString& name, QWidget* parent);
  void setColor(COLORREF color);
  COLORREF color() const { return m_color; }

signals:
  void clicked();

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

private:
  COLORREF m_color = 0;
};

inline QColor qtColor(COLORREF color) {
  return QColor(GetRValue(color), GetGValue(color), GetBValue(color));
}
inline COLORREF colorRef(const QColor& color) { return RGB(color.red(), color.green(), color.blue()); }
