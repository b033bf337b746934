#pragma once
// The contents of the information window: sixteen rows of the editing state,
// rewritten at every document update.

#include <QWidget>

class CTavrinexDoc;
class ReportList;

class InformationPanel : public QWidget {
  Q_OBJECT
public:
  InformationPanel(CTavrinexDoc& doc, QWidget* parent);

  void refresh();
  ReportList* list() const { return m_list; }

private:
  CTavrinexDoc& m_doc;
  ReportList* m_list;
};
