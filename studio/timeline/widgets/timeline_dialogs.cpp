/*
 * Runs the timeline's two dialogs modally, each first moved over the main window. The frame
 * function dialog reports whether it was accepted, and the effect dialog returns its chosen entry
 * or -1.
 */
#include "studio/timeline/widgets/timeline_dialogs.h"

#include "studio/shell/widgets/dialog_placement.h"
#include "studio/timeline/widgets/effect_dialog.h"
#include "studio/timeline/widgets/frame_function_dialog.h"

bool runFrameFunctionDialog(QWidget* parent, CTavrinexDoc& doc, int frame) {
  FrameFunctionDialog dialog(doc, frame, parent);
  placeOverMainWindow(dialog);
  return dialog.exec() == QDialog::Accepted;
}

int runEffectDialog(QWidget* parent, int preselected) {
  EffectDialog dialog(preselected, parent);
  placeOverMainWindow(dialog);
  if (dialog.exec() != QDialog::Accepted) return -1;
  return dialog.entry();
}
