/*
 * Makes the label-jump list and the OK and cancel button box that both member dialogs use. The
 * buttons are connected to the dialog's virtual accept and reject, so a dialog that overrides
 * accept runs its own store step when OK is pressed.
 */
#include "studio/castedit/widgets/dialog_parts.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QListWidget>

QListWidget* labelJumpList(const std::vector<std::string>& entries, int selected, QWidget* parent) {
  auto* list = new QListWidget(parent);
  list->setAccessibleName(QStringLiteral("ラベルジャンプ"));
  for (const std::string& entry : entries) list->addItem(QString::fromStdString(entry));
  // A negative selection leaves the list with no current row, so currentRow() reads -1 until the
  // user picks an entry.
  if (selected >= 0) list->setCurrentRow(selected);
  return list;
}

QDialogButtonBox* okCancelButtons(QDialog* dialog) {
  auto* buttons = new QDialogButtonBox(dialog);
  buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  buttons->addButton(QStringLiteral("ｷｬﾝｾﾙ"), QDialogButtonBox::RejectRole);
  QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  return buttons;
}
