/*
 * The dialog shows one row per left copy and keeps m_copies in the same order as the tree's
 * top-level items, so one row index picks the same copy in both. 復元 hands the selected copy to
 * RecoveryOffer::restore and closes the dialog once a project is restored. A damaged copy leaves
 * the list, and the dialog stays open for the others. 破棄 asks first, then discards the copy and
 * removes its row. The dialog accepts when the last row goes, and 後で rejects without calling the
 * offer.
 */
#include "studio/recovery/widgets/recovery_dialog.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "studio/shell/app_info.h"
#include "studio/shell/widgets/dialog_buttons.h"

RecoveryDialog::RecoveryDialog(std::vector<studio::LeftCopy> copies, studio::RecoveryOffer& offer,
                               QWidget* parent)
    : QDialog(parent, kDialogWindowFlags), m_copies(std::move(copies)), m_offer(offer) {
  setWindowTitle(QString::fromUtf8(studio::kAppTitle));
  auto* layout = new QVBoxLayout(this);
  auto* text = new QLabel(QString::fromStdString(studio::recoveryOfferText()), this);
  text->setWordWrap(true);
  layout->addWidget(text);

  m_list = new QTreeWidget(this);
  m_list->setAccessibleName(QStringLiteral("残っている変更"));
  m_list->setRootIsDecorated(false);
  m_list->setHeaderLabels(
      {QStringLiteral("プロジェクト"), QStringLiteral("フォルダー"), QStringLiteral("日時")});
  // Rows are added in m_copies order; selectedRow and removeRow rely on this index match.
  for (const studio::LeftCopy& copy : m_copies) {
    const studio::RecoveryRow row = studio::recoveryRow(copy);
    m_list->addTopLevelItem(new QTreeWidgetItem({QString::fromStdString(row.project),
                                                 QString::fromStdString(row.folder),
                                                 QString::fromStdString(row.time)}));
  }
  m_list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  // Preselects the first row so the buttons work without a click; with no copies, topLevelItem(0)
  // is null and nothing is current.
  m_list->setCurrentItem(m_list->topLevelItem(0));
  layout->addWidget(m_list);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  auto* restore = new QPushButton(QStringLiteral("復元"), this);
  auto* discard = new QPushButton(QStringLiteral("破棄"), this);
  auto* later = new QPushButton(QStringLiteral("後で"), this);
  // Enter restores the selected copy.
  restore->setDefault(true);
  for (QPushButton* button : {restore, discard, later}) buttons->addWidget(button);
  layout->addLayout(buttons);
  connect(restore, &QPushButton::clicked, this, &RecoveryDialog::restoreSelected);
  connect(discard, &QPushButton::clicked, this, &RecoveryDialog::discardSelected);
  connect(later, &QPushButton::clicked, this, &QDialog::reject);
  resize(640, 280);
}

// Returns -1 when no item is current, which both button handlers treat as nothing to do.
int RecoveryDialog::selectedRow() const {
  return m_list->indexOfTopLevelItem(m_list->currentItem());
}

// Removes the item and the copy at the same index to keep the two aligned; takeTopLevelItem hands
// over the item, hence the delete.
void RecoveryDialog::removeRow(int row) {
  delete m_list->takeTopLevelItem(row);
  m_copies.erase(m_copies.begin() + row);
  if (m_copies.empty()) accept();
}

void RecoveryDialog::restoreSelected() {
  const int row = selectedRow();
  if (row < 0) return;
  switch (m_offer.restore(m_copies[std::size_t(row)], QDateTime::currentSecsSinceEpoch())) {
    case studio::RestoreResult::Restored:
    case studio::RestoreResult::RestoredInPart:
      // One project at a time: the others wait for the next start.
      accept();
      break;
    // A damaged copy cannot be restored, so it leaves the list while the dialog stays open for the
    // rest.
    case studio::RestoreResult::Damaged:
      removeRow(row);
      break;
    // The row stays, so the user may choose again.
    case studio::RestoreResult::Cancelled:
      break;
  }
}

void RecoveryDialog::discardSelected() {
  const int row = selectedRow();
  if (row < 0) return;
  const auto answer =
      QMessageBox::question(this, windowTitle(),
                            QStringLiteral("選んだプロジェクトの保存されていない変更を破棄します。"
                                           "\n元に戻すことはできません。よろしいですか?"),
                            QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
  if (answer != QMessageBox::Yes) return;
  // Runs before removeRow, which erases the copy this reference points to.
  m_offer.discard(m_copies[std::size_t(row)]);
  removeRow(row);
}
