/*
 * Shows an image in an inner pane, with two scroll bars in a grid to its right and below it. The
 * bars' values are the offset of the picture's top-left corner, and each change repaints the pane.
 * Their ranges are recomputed when a picture is set or the pane is resized. A left click is
 * shifted by those offsets and reported through picked only when it falls inside the picture.
 */
#include "studio/castedit/widgets/picture_area.h"

#include <QGridLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

class PictureArea::Pane : public QWidget {
public:
  explicit Pane(PictureArea* area) : QWidget(area), m_area(area) {
    setAccessibleName(QStringLiteral("画像"));
    setMinimumSize(160, 120);
    setCursor(Qt::CrossCursor);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    // The source rectangle starts at the scroll offsets: with offset (40, 10) and a 160×120 pane,
    // picture pixels 40–199 by 10–129 are drawn.
    painter.drawImage(QPoint(0, 0), m_area->m_picture,
                      QRect(m_area->m_horizontal->value(), m_area->m_vertical->value(), width(), height()));
  }
  void resizeEvent(QResizeEvent*) override { m_area->updateRanges(); }
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton) return;
    const QPoint at = event->position().toPoint() +
                      QPoint(m_area->m_horizontal->value(), m_area->m_vertical->value());
    if (m_area->m_picture.rect().contains(at)) emit m_area->picked(at.x(), at.y());
  }

private:
  PictureArea* m_area;
};

PictureArea::PictureArea(QWidget* parent)
    : QWidget(parent),
      m_pane(new Pane(this)),
      m_horizontal(new QScrollBar(Qt::Horizontal, this)),
      m_vertical(new QScrollBar(Qt::Vertical, this)) {
  auto* layout = new QGridLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(m_pane, 0, 0);
  layout->addWidget(m_vertical, 0, 1);
  layout->addWidget(m_horizontal, 1, 0);
  for (QScrollBar* bar : {m_horizontal, m_vertical}) {
    bar->setSingleStep(1);
    bar->setPageStep(10);
    connect(bar, &QScrollBar::valueChanged, m_pane, qOverload<>(&QWidget::update));
  }
}

void PictureArea::setPicture(const QImage& picture) {
  m_picture = picture;
  updateRanges();
  m_pane->update();
}

void PictureArea::updateRanges() {
  // A picture 300 wide in a 160-wide pane gives range 0–140; a picture no wider than the pane
  // gives 0–0, so it cannot scroll.
  m_horizontal->setRange(0, std::max(0, m_picture.width() - m_pane->width()));
  m_vertical->setRange(0, std::max(0, m_picture.height() - m_pane->height()));
}
