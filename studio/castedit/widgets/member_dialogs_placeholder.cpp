// Stand-ins for the member property dialogs until they are built.

#include <QMessageBox>

#include "studio/castedit/widgets/member_dialogs.h"

namespace {

bool notYetAvailable(QWidget* parent, const char* title) {
  QMessageBox::information(parent, QString::fromUtf8(title),
                           QString::fromUtf8("このダイアログはまだ用意されていません。"));
  return false;
}

}  // namespace

bool runImageMemberDialog(QWidget* parent, CTavrinexDoc&, int) {
  return notYetAvailable(parent, "画像メンバーのプロパティ");
}

bool runTextMemberDialog(QWidget* parent, CTavrinexDoc&, int) {
  return notYetAvailable(parent, "テキストの入力");
}
