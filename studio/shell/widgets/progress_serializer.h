/*
 * Serializes projects through the progress window. setParentWindow chooses the owner, and QPointer
 * turns a destroyed parent into null rather than leaving a dangling pointer.
 */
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
  studio::WorkerFault lastFault() const override { return m_fault; }

private:
  studio::WorkerFault m_fault = studio::WorkerFault::None;
  QPointer<QWidget> m_parent;
};
