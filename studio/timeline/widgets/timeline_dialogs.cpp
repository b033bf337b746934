#include "studio/timeline/widgets/timeline_dialogs.h"

#include "studio/timeline/widgets/effect_dialog.h"
#include "studio/timeline/widgets/frame_function_dialog.h"

bool runFrameFunctionDialog(QWidget* parent, CTavrinexDoc& doc, int frame) {
  FrameFunctionDialog dialog(doc, frame, parent);
  return dialog.exec() == QDialog::Accepted;
}

int runEffectDialog(QWidget* parent, int preselected) {
  EffectDialog dialog(preselected, parent);
  if (dialog.exec() != QDialog::Accepted) return -1;
  return dialog.entry();
}
