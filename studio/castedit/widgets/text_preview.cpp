/*
 * Keeps the latest rendered picture with its back colour and alignment. It paints the widget in
 * the back colour, with the picture at the top and its x taken from previewLeft.
 */
#include "studio/castedit/widgets/text_preview.h"

#include <QPainter>

#include "studio/castedit/text_member_model.h"

TextPreview::TextPreview(QWidget* parent) : QWidget(parent), m_back(Qt::black) {
  setAccessibleName(QStringLiteral("プレビュー"));
  setMinimumSize(360, 140);
}

void TextPreview::setPicture(const QImage& picture, const QColor& back, int alignment) {
  m_picture = picture;
  m_back = back;
  m_alignment = alignment;
  update();
}

void TextPreview::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), m_back);
  // A null picture, as set by the dialog before its first render, shows only the back colour.
  if (m_picture.isNull()) return;
  painter.drawImage(QPoint(studio::previewLeft(width(), m_picture.width(), m_alignment), 0), m_picture);
}
