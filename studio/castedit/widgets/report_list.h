#pragma once
// The two-column list of the sound dialog and the information window: a
// blue-grey background, texts drawn in black over a light grey copy one pixel
// right and down, columns each half the width.

#include <QStringList>
#include <QTreeWidget>

class ReportList : public QTreeWidget {
  Q_OBJECT
public:
  // Empty titles hide the header; showSelection inverts the current row.
  ReportList(const QStringList& titles, bool showSelection, QWidget* parent = nullptr);

  // Row r's two texts; rows are added as needed.
  void setRow(int row, const QString& first, const QString& second);
};
