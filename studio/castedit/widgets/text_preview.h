#pragma once
// The preview area of the text member dialog: the project's back colour with
// the rendered member placed by its alignment.

#include <QImage>
#include <QWidget>

class TextPreview : public QWidget {
  Q_OBJECT
public:
  explicit TextPreview(QWidget* parent);
  void setPicture(const QImage& picture, const QColor& back, int alignment);
  const QImage& picture() const { return m_picture; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QImage m_picture;
  QColor m_back;
  int m_alignment = 0;
};
