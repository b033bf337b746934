/*
 * Runs each member property dialog modally over the main window, once the member model confirms
 * the slot can be edited; a refused slot returns false without showing anything.
 */
#include "studio/castedit/widgets/member_dialogs.h"

#include "studio/castedit/image_member_model.h"
#include "studio/castedit/text_member_model.h"
#include "studio/castedit/widgets/image_member_dialog.h"
#include "studio/castedit/widgets/text_member_dialog.h"
#include "studio/shell/widgets/dialog_placement.h"

bool runImageMemberDialog(QWidget* parent, CTavrinexDoc& doc, int slot) {
  if (!studio::ImageMemberModel::canEdit(doc, slot)) return false;
  ImageMemberDialog dialog(doc, slot, parent);
  placeOverMainWindow(dialog);
  return dialog.exec() == QDialog::Accepted;
}

bool runTextMemberDialog(QWidget* parent, CTavrinexDoc& doc, int slot) {
  if (!studio::TextMemberModel::canEdit(doc, slot)) return false;
  TextMemberDialog dialog(doc, slot, parent);
  placeOverMainWindow(dialog);
  // OK alone is not enough here: stored() tells whether the model actually stored the member.
  return dialog.exec() == QDialog::Accepted && dialog.stored();
}
