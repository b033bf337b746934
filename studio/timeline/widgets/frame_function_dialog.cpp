/*
 * Presents a FrameFunctionModel for one frame on three tabs: label name, jump targets and sound.
 * The widgets are filled from the model when built, the chosen tab picks both the prompt and the
 * stacked input page, and OK copies every widget back into the model before asking it whether the
 * dialog may close. Erase goes to the model directly and closes.
 */
#include "studio/timeline/widgets/frame_function_dialog.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

#include "studio/shell/app_info.h"
#include "studio/shell/widgets/dialog_buttons.h"

using studio::FrameFunctionTab;

FrameFunctionDialog::FrameFunctionDialog(CTavrinexDoc& doc, int frame, QWidget* parent)
    : QDialog(parent, kDialogWindowFlags), m_model(doc, frame) {
  setWindowTitle(QStringLiteral("フレームファンクション"));

  m_tabs = new QTabBar;
  m_tabs->setObjectName(QStringLiteral("tabs"));
  // Tab order must match the input pages and showTab's array: 0 label, 1 jumps, 2 sound.
  for (const char* text : {"ラベル設定", "ジャンプ指定", "音声の再生"}) {
    m_tabs->addTab(QString::fromUtf8(text));
  }
  m_tabs->setDrawBase(false);

  m_prompt = new QLabel;
  m_prompt->setObjectName(QStringLiteral("prompt"));

  m_name = new QLineEdit(QString::fromStdString(m_model.name));
  m_name->setObjectName(QStringLiteral("name"));
  m_name->setMaxLength(studio::FrameFunctionModel::kMaxTypedCharacters);
  m_name->setAccessibleName(QStringLiteral("ラベル"));

  m_jumps = new QListWidget;
  m_jumps->setObjectName(QStringLiteral("jumps"));
  m_jumps->setAccessibleName(QStringLiteral("ジャンプ先"));
  // Several targets can be chosen at once; each item starts with the model's selected flag.
  m_jumps->setSelectionMode(QAbstractItemView::MultiSelection);
  for (const auto& target : m_model.jumps) {
    auto* item = new QListWidgetItem(QString::fromStdString(target.name), m_jumps);
    item->setSelected(target.selected);
  }

  m_sounds = new QComboBox;
  m_sounds->setObjectName(QStringLiteral("sounds"));
  m_sounds->setAccessibleName(QStringLiteral("音声"));
  for (const auto& sound : m_model.sounds) m_sounds->addItem(QString::fromStdString(sound.name));
  m_sounds->setCurrentIndex(m_model.soundChoice);

  // Each input on a page of its own, held at the top like a single control.
  m_inputs = new QStackedWidget;
  for (QWidget* input : {static_cast<QWidget*>(m_name), static_cast<QWidget*>(m_jumps),
                         static_cast<QWidget*>(m_sounds)}) {
    auto* page = new QWidget;
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->addWidget(input);
    // The list fills its page, while the line edit and combo box are pushed to the top by a
    // stretch.
    if (input != m_jumps) pageLayout->addStretch();
    m_inputs->addWidget(page);
  }
  // Keeps room for about seven lines of targets.
  m_jumps->setMinimumHeight(fontMetrics().height() * 7);

  auto* pane = new QFrame;
  pane->setFrameShape(QFrame::StyledPanel);
  auto* paneLayout = new QVBoxLayout(pane);
  paneLayout->addWidget(m_prompt);
  paneLayout->addWidget(m_inputs, 1);

  auto* left = new QVBoxLayout;
  left->setSpacing(0);
  left->addWidget(m_tabs);
  left->addWidget(pane, 1);

  const DialogButtons buttons = okCancelButtons(this, Qt::Vertical);
  auto* erase = new QPushButton(QStringLiteral("削除"), this);
  // Not auto-default, so it does not become the default button when focused and Enter does not
  // erase.
  erase->setAutoDefault(false);
  buttons.layout->insertWidget(2, erase);
  connect(buttons.ok, &QPushButton::clicked, this, &FrameFunctionDialog::onOk);
  connect(erase, &QPushButton::clicked, this, &FrameFunctionDialog::onErase);

  auto* layout = new QHBoxLayout(this);
  layout->addLayout(left, 1);
  layout->addLayout(buttons.layout);
  // Widens the dialog by ten average characters beyond its size hint.
  resize(sizeHint().width() + fontMetrics().averageCharWidth() * 10, sizeHint().height());

  connect(m_tabs, &QTabBar::currentChanged, this, &FrameFunctionDialog::showTab);
  const int opening = int(m_model.tab);
  m_tabs->setCurrentIndex(opening);
  showTab(opening);  // setCurrentIndex is silent when the tab is already current
}

void FrameFunctionDialog::showTab(int tab) {
  m_model.tab = FrameFunctionTab(tab);
  m_prompt->setText(QString::fromUtf8(studio::framePromptText(m_model.tab)));
  m_inputs->setCurrentIndex(tab);
  QWidget* inputs[] = {m_name, m_jumps, m_sounds};
  // Moves focus into the page's input so typing goes straight to it.
  inputs[tab]->setFocus();
}

void FrameFunctionDialog::onOk() {
  m_model.name = m_name->text().toStdString();
  for (int i = 0; i < m_jumps->count(); ++i) {
    // Row i was built from jumps[i] in the constructor, so the list and the model line up by
    // index.
    m_model.jumps[std::size_t(i)].selected = m_jumps->item(i)->isSelected();
  }
  m_model.soundChoice = m_sounds->currentIndex();
  const studio::FrameFunctionModel::Outcome outcome = m_model.ok();
  // When the model refuses, its message is shown and the dialog stays open with the user's input.
  if (!outcome.closes) {
    QMessageBox::warning(this, QString::fromUtf8(studio::kAppTitle),
                         QString::fromStdString(outcome.message));
    return;
  }
  accept();
}

void FrameFunctionDialog::onErase() {
  // Erasing skips the checks OK runs and closes with accept.
  m_model.erase();
  accept();
}
