/*
 * Lists a SoundRegistration's sounds in a selectable two-column ReportList beside a column of
 * buttons. Add, Delete, Play and Stop call the registration, and Add and Delete refill the list
 * from its rows. The registration is created from the document and prompts when the dialog opens,
 * and it holds the edits until the dialog closes. done commits them on Accepted and reverts them
 * on any other result, so Cancel, Escape and closing the window all revert.
 * runSoundRegistrationDialog runs it modally and returns true for OK.
 */
#include "studio/castedit/widgets/sound_dialog.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "studio/castedit/widgets/report_list.h"
#include "studio/shell/widgets/dialog_buttons.h"

SoundDialog::SoundDialog(CTavrinexDoc& doc, studio::UserPrompts& prompts, QWidget* parent)
    : QDialog(parent, kDialogWindowFlags),
      m_registration(std::make_unique<studio::SoundRegistration>(doc, prompts)) {
  setWindowTitle(QStringLiteral("音声データの登録"));
  m_list = new ReportList({QStringLiteral("ファイル名"), QStringLiteral("情報")}, true, this);
  m_list->setAccessibleName(QStringLiteral("音声データ"));
  m_list->setMinimumSize(360, 220);

  auto* buttons = new QVBoxLayout;
  auto addButton = [&](const QString& text, void (SoundDialog::*handler)()) {
    auto* button = new QPushButton(text, this);
    // Without autoDefault, a focused button does not take Enter from OK, the only default.
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, handler);
    buttons->addWidget(button);
    return button;
  };
  QPushButton* ok = addButton(QStringLiteral("OK"), &SoundDialog::accept);
  ok->setDefault(true);
  addButton(QStringLiteral("ｷｬﾝｾﾙ"), &SoundDialog::reject);
  buttons->addSpacing(12);
  addButton(QStringLiteral("追加"), &SoundDialog::OnAdd);
  addButton(QStringLiteral("削除"), &SoundDialog::OnDelete);
  buttons->addSpacing(12);
  addButton(QStringLiteral("再生"), &SoundDialog::OnPlay);
  addButton(QStringLiteral("停止"), &SoundDialog::OnStop);
  buttons->addStretch();

  auto* layout = new QHBoxLayout(this);
  layout->addWidget(m_list, 1);
  layout->addLayout(buttons);
  fillRows();
  // With no sounds, topLevelItem(0) is null and nothing becomes current.
  m_list->setCurrentItem(m_list->topLevelItem(0));
}

SoundDialog::~SoundDialog() = default;

void SoundDialog::fillRows() {
  const auto& rows = m_registration->rows();
  // Drops surplus rows from the end; setRow adds any that are missing.
  while (m_list->topLevelItemCount() > int(rows.size())) {
    delete m_list->takeTopLevelItem(m_list->topLevelItemCount() - 1);
  }
  for (std::size_t i = 0; i < rows.size(); ++i) {
    m_list->setRow(int(i), QString::fromStdString(rows[i].name),
                   QString::fromStdString(rows[i].info));
  }
}

int SoundDialog::selectedRow() const {
  QTreeWidgetItem* item = m_list->currentItem();
  // -1 when nothing is current; remove and play receive it unchanged.
  return item ? m_list->indexOfTopLevelItem(item) : -1;
}

void SoundDialog::OnAdd() {
  if (m_registration->add() == studio::SoundAdd::Added) fillRows();
}

void SoundDialog::OnDelete() {
  const int row = selectedRow();
  if (!m_registration->remove(row)) return;
  fillRows();
  // Keeps the same index, or the new last row: deleting row 4 of 5 selects row 3. An emptied list
  // gives index -1, a null item, so no row is selected.
  m_list->setCurrentItem(m_list->topLevelItem(std::min(row, m_list->topLevelItemCount() - 1)));
}

void SoundDialog::OnPlay() { m_registration->play(selectedRow()); }

void SoundDialog::OnStop() { m_registration->stop(); }

void SoundDialog::done(int result) {
  if (result == QDialog::Accepted) {
    // Overriding done rather than accept and reject catches every way the dialog closes.
    m_registration->commit();
  } else {
    m_registration->revert();
  }
  QDialog::done(result);
}

bool runSoundRegistrationDialog(QWidget* parent, CTavrinexDoc& doc, studio::UserPrompts& prompts) {
  SoundDialog dialog(doc, prompts, parent);
  return dialog.exec() == QDialog::Accepted;
}
