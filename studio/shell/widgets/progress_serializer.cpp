/*
 * Each call runs a modal progress dialog until the worker finishes. It then keeps the dialog's
 * fault for lastFault and returns the dialog's result.
 */
#include "studio/shell/widgets/progress_serializer.h"

#include "studio/shell/widgets/progress_dialog.h"

codec::ReadOutcome ProgressSerializer::load(CTavrinexDoc& doc, CFile& file) {
  ProgressDialog dialog(doc, studio::ProgressMode::Load, file, m_parent);
  dialog.exec();
  m_fault = dialog.fault();
  return dialog.outcome();
}

bool ProgressSerializer::save(CTavrinexDoc& doc, CFile& file) {
  ProgressDialog dialog(doc, studio::ProgressMode::Save, file, m_parent);
  dialog.exec();
  m_fault = dialog.fault();
  return dialog.saved();
}
