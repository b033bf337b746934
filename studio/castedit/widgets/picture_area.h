#pragma once
// The member picture of the image member dialog, scrolled by its two bars;
// a left click on the picture reports the member pixel under it.

#include <QImage>
#include <QWidget>

class QScrollBar;

class PictureArea : public QWidget {
  Q_OBJECT
public:
  explicit PictureArea(QWidget* parent);
  // The picture is shown, not copied: it must outlive the area.
  void setPicture(const QImage& picture);
  QScrollBar* horizontalBar() const { return m_horizontal; }
  QScrollBar* verticalBar() const { return m_vertical; }
  QWidget* pane() const { return m_pane; }

signals:
  void picked(int x, int y);

private:
  class Pane;
  void updateRanges();

  QImage m_picture;
  QWidget* m_pane;
  QScrollBar* m_horizontal;
  QScrollBar* m_vertical;
};
