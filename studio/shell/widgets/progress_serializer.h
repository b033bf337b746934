#pragma once
// Reads and writes projects behind the progress window.

#include <QPointer>
#include <QWidget>

#include "studio/shell/document_files.h"

class ProgressSerializer : public studio::ProjectSerializer {
public:
  void setParentWindow(QWidget* parent) { m_parent = parent; }
  codec::ReadOutcome load(CTavrinexDoc& doc, CFile& file) override;
  bool save(CTavrinexDoc& doc, CFile& file) override;

private:
  QPointer<QWidget> m_parent;
};
