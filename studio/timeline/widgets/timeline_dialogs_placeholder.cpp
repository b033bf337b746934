// Stand-ins for the timeline's dialogs until their real forms arrive: the
// frame function dialog asks only for the label name, the effect dialog is
// a plain list of the effects.

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QPushButton>
#include <QVBoxLayout>
#include <cstring>

#include "engine/score/framedata.h"
#include "platform/encoding.h"
#include "studio/shell/tavrinex_doc.h"
#include "studio/timeline/widgets/timeline_dialogs.h"

bool runFrameFunctionDialog(QWidget* parent, CTavrinexDoc& doc, int frame) {
  // With no engine loaded there is no score to edit, so nothing is stored and false comes back.
  if (!doc.engine()) return false;
  framedata& score = *doc.engine()->score;
  // A copy of the frame's label record. Only its name and frame change below, and then the whole
  // record is written back.
  labeldata record = score.LabelGet(frame);
  bool ok = false;
  // The stored name is CP932 and may fill all kNameSize bytes without a terminator, so strnlen
  // bounds it before conversion.
  const QString name = QInputDialog::getText(
      parent, QString::fromUtf8("フレームファンクション"), QString::fromUtf8("ラベル名"),
      QLineEdit::Normal,
      QString::fromStdString(platform::cp932ToUtf8(
          std::string(record.name, strnlen(record.name, labeldata::kNameSize)))),
      &ok);
  // Cancel leaves both the score and the undo history untouched.
  if (!ok) return false;
  const std::string cp932 = platform::utf8ToCp932(name.toStdString());
  // At most kNameSize - 1 bytes are copied, as counted by cp932PrefixLength, so at least one zero
  // byte from the memset stays at the end.
  const std::size_t length = platform::cp932PrefixLength(cp932, labeldata::kNameSize - 1);
  // The snapshot is taken before the record changes, so undo brings back the old label.
  doc.SaveUndoSnapshot();
  // Clearing first means a shorter new name leaves no bytes of the old one behind.
  std::memset(record.name, 0, sizeof record.name);
  std::memcpy(record.name, cp932.data(), length);
  record.frame = frame;
  score.LabelSet(&record);
  return true;
}

int runEffectDialog(QWidget* parent, int preselected) {
  static const char* const kEntries[] = {
      "無し",         "ブレンド（消える）", "ブレンド（現れる）", "にじむ（消える）",
      "にじむ（現れる）", "ブラインド（消える）", "ブラインド（現れる）", "ワイプ",
      "粗メッシュ",   "細メッシュ",       "2段ワイプ",        "左右ワイプ",
      "クロック",     "4段クロック",      "8段クロック",      "渦巻き",
      "16分割",       "チェッカー",       "ランダム",         "チェッカーワイプ",
      "モザイク",     "波紋",             "ロールダウン",     "半透明",
      "クロスブレンド", "RGBクロスブレンド"};
  QDialog dialog(parent);
  dialog.setWindowTitle(QString::fromUtf8("エフェクト設定"));
  auto* list = new QComboBox(&dialog);
  list->setAccessibleName(QString::fromUtf8("エフェクト"));
  for (const char* entry : kEntries) list->addItem(QString::fromUtf8(entry));
  // A preselection that is negative or past the 26 entries falls back to the first entry.
  list->setCurrentIndex(preselected >= 0 && preselected < list->count() ? preselected : 0);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  buttons->button(QDialogButtonBox::Cancel)->setText(QString::fromUtf8("ｷｬﾝｾﾙ"));
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  auto* box = new QVBoxLayout(&dialog);
  box->addWidget(list);
  box->addWidget(buttons);
  // The combo index is the entry number because the items were added in the order of kEntries.
  return dialog.exec() == QDialog::Accepted ? list->currentIndex() : -1;
}
