/*
 * Lists the found scripts by title and runs the chosen one when the dialog is accepted. accept
 * runs the script with a DialogStepPrompt over this dialog and keeps the result in m_outcome for
 * the caller to read after exec returns; rejecting closes without running anything.
 */
#include "studio/wizard/widgets/script_list_dialog.h"

#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "studio/shell/widgets/dialog_buttons.h"
#include "studio/wizard/widgets/step_dialog.h"

ScriptListDialog::ScriptListDialog(QWidget* parent, CTavrinexDoc& doc,
                                   std::vector<wizard::ScriptEntry> scripts)
    : QDialog(parent, kDialogWindowFlags), m_doc(doc), m_scripts(std::move(scripts)) {
  setWindowTitle(QStringLiteral("タイムライン自動作成ウィザード"));
  auto* layout = new QVBoxLayout(this);
  for (const char* text :
       {"手順に従って作業を進めると、簡単にタイムライン上にスケジュールが作成されます。",
        "お好きな項目を選びスケジュールを作成してください。"}) {
    auto* label = new QLabel(QString::fromUtf8(text), this);
    label->setWordWrap(true);
    layout->addWidget(label);
  }
  m_list = new QListWidget(this);
  m_list->setAccessibleName(QStringLiteral("スクリプト"));
  for (const wizard::ScriptEntry& script : m_scripts) {
    m_list->addItem(QString::fromStdString(script.title));
  }
  layout->addWidget(m_list);
  // Double-clicking goes through the same accept, so it runs the clicked script.
  connect(m_list, &QListWidget::itemDoubleClicked, this, &ScriptListDialog::accept);

  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(QDialogButtonBox::Ok);
  buttons->addButton(QStringLiteral("ｷｬﾝｾﾙ"), QDialogButtonBox::RejectRole);
  connect(buttons, &QDialogButtonBox::accepted, this, &ScriptListDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  resize(440, 320);
}

void ScriptListDialog::accept() {
  const int row = m_list->currentRow();
  // With no current row, or a current row that is not selected, the dialog closes with the default
  // outcome.
  if (row >= 0 && m_list->currentItem()->isSelected()) {
    DialogStepPrompt prompt(this, m_doc);
    m_outcome = wizard::runScript(m_doc, m_scripts[std::size_t(row)], prompt);
  }
  QDialog::accept();
}
