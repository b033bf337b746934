/*
 * Centres a dialog over the frame of the window that owns its parent's tool window. If there is no
 * parent or no owner, the dialog keeps its default place. adjustSize runs first so the size used
 * is final: an owner centred at (800,450) and a 300×200 dialog give a move to (650,350).
 */
#include "studio/shell/widgets/dialog_placement.h"

#include <QDialog>

void placeOverMainWindow(QDialog& dialog) {
  QWidget* tool = dialog.parentWidget() ? dialog.parentWidget()->window() : nullptr;
  QWidget* owner = tool ? tool->parentWidget() : nullptr;
  if (!owner) return;
  dialog.adjustSize();
  const QRect over = owner->window()->frameGeometry();
  dialog.move(over.center() - QPoint(dialog.width() / 2, dialog.height() / 2));
}
