/*
 * Builds the timeline's context menu from short tables of text and command id, with submenus for
 * linking and grouping placed between them. Each action keeps its id in its data and, when
 * triggered, calls the shared command callback with that id. The refresh walks the top-level
 * actions and renames and enables only those whose id is undo or redo.
 */
#include "studio/timeline/widgets/timeline_menu.h"

#include <QMenu>

#include "studio/shell/command_ids.h"
#include "studio/shell/command_texts.h"
#include "studio/shell/tavrinex_doc.h"
#include "studio/timeline/timeline_commands.h"

namespace {

// One menu line: its UTF-8 text and the command id it runs.
struct Entry {
  const char* text;  // null: a separator
  int id;
};

// Appends the entries in order. Separators get neither an action nor an id.
void addEntries(QMenu* menu, std::initializer_list<Entry> entries,
                const std::function<void(int)>& command) {
  for (const Entry& entry : entries) {
    if (!entry.text) {
      menu->addSeparator();
      continue;
    }
    QAction* action = menu->addAction(QString::fromUtf8(entry.text));
    action->setData(entry.id);
    // The id is copied into the lambda so it outlives the initializer list. The command function
    // is captured by copy as well, so the connection does not depend on the caller's object.
    const int id = entry.id;
    // The menu is the connection's context, so the connection goes away with the menu.
    QObject::connect(action, &QAction::triggered, menu, [command, id] { command(id); });
  }
}

}  // namespace

QMenu* buildTimelineMenu(QWidget* parent, const std::function<void(int)>& command) {
  namespace tc = studio::timeline_command;
  auto* menu = new QMenu(parent);
  addEntries(menu,
             {{"切り取り", command::kEditCut},
              {"コピー", command::kEditCopy},
              {"貼り付け", command::kEditPaste},
              {"削除", tc::kDelete},
              {nullptr, 0},
              {"元に戻す", command::kEditUndo},
              {"やり直し", command::kEditRedo},
              {nullptr, 0},
              {"フレーム挿入", tc::kInsertFrames},
              {"フレーム削除", tc::kDeleteFrames},
              {"トラック挿入", tc::kInsertTrack},
              {"トラック削除", tc::kDeleteTrack},
              {nullptr, 0}},
             command);
  // The submenu is inserted at this point in the order, which is why the entries are added in
  // several calls rather than in one list.
  QMenu* link = menu->addMenu(QString::fromUtf8("連結化"));
  addEntries(link, {{"直線", tc::kLinkStraight}, {"曲線", tc::kLinkCurve}}, command);
  addEntries(menu, {{"連結解除", tc::kUnlink}, {nullptr, 0}}, command);
  QMenu* group = menu->addMenu(QString::fromUtf8("グループ化"));
  addEntries(group, {{"直線", tc::kGroupStraight}, {"曲線", tc::kGroupCurve}}, command);
  addEntries(menu,
             {{"グループ解除", tc::kUngroup},
              {nullptr, 0},
              {"エフェクト効果", tc::kEffect},
              {"フレームファンクション", tc::kFrameFunction},
              {"ステージに合わせる", tc::kFitToStage},
              {nullptr, 0},
              {"自動作成", tc::kWizard}},
             command);
  return menu;
}

void refreshTimelineMenu(QMenu* menu, CTavrinexDoc& doc) {
  for (QAction* action : menu->actions()) {
    // Separators and the submenus' own actions carry no data, which reads as 0.
    const int id = action->data().toInt();
    if (id == command::kEditUndo) {
      // The label names the step that would be undone, and the entry is greyed out when CanUndo is
      // false.
      action->setText(QString::fromStdString(studio::undoMenuText(doc.UndoName())));
      action->setEnabled(doc.CanUndo());
    } else if (id == command::kEditRedo) {
      action->setText(QString::fromStdString(studio::redoMenuText(doc.RedoName())));
      action->setEnabled(doc.CanRedo());
    }
  }
}
