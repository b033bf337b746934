// Stand-in for the simple wizard until its real dialogs arrive.

#include <QMessageBox>

#include "studio/wizard/widgets/wizard_dialog.h"

bool runTimelineWizard(QWidget* parent, CTavrinexDoc&) {
  QMessageBox::information(parent, QString::fromUtf8("自動作成"),
                           QString::fromUtf8("自動作成はまだ使えません。"));
  return false;
}
