/*
 * Builds the cast window: a toolbar and a popup menu made from tables of command ids, the grid
 * view and a vertical scroll bar. Each action keeps its command id in its data and sends it to
 * runCommand, which ends with refresh so thumbnails and command states follow every command. The
 * scroll bar does not scroll by its own steps: each of its actions is turned into a grid scroll,
 * and the bar is then set to where the grid ended. CastGridView is a friend and reaches the grid,
 * thumbnails, document and scroll bar directly.
 */
#include "studio/castedit/widgets/cast_window.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QMenu>
#include <QMessageBox>
#include <QScrollBar>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

#include "engine/cast/memberdata.h"
#include "studio/castedit/cast_command_ids.h"
#include "studio/castedit/cast_commands.h"
#include "studio/castedit/widgets/member_dialogs.h"
#include "studio/shell/command_ids.h"
#include "studio/shell/tavrinex_doc.h"
#include "studio/shell/update_hints.h"

namespace {

struct MenuEntry {
  int id;
  const char* text;
};

// The popup menu in its order; 0 is a separator.
const MenuEntry kMenu[] = {
    {command::kCutMember, "メンバーの切り取り"},
    {command::kCopyMember, "メンバーのコピー"},
    {command::kPasteMember, "メンバーの貼り付け"},
    {command::kDeleteMember, "メンバーの削除"},
    {0, nullptr},
    {command::kImportImage, "画像の読みこみ"},
    {command::kEditTextMember, "テキストの入力"},
    {command::kMemberProperties, "プロパティ"},
};

// Toolbar buttons take their text from the menu table, so both show the same words; an id that is
// not in the table gives an empty text.
const char* menuText(int id) {
  for (const MenuEntry& entry : kMenu) {
    if (entry.id == id) return entry.text;
  }
  return "";
}

}  // namespace

CastWindow::CastWindow(CTavrinexDoc& doc, QWidget* parent) : QWidget(parent), m_doc(doc) {
  m_toolBar = new QToolBar(this);
  m_toolBar->setIconSize(QSize(16, 16));
  const struct {
    int id;
    QStyle::StandardPixmap icon;
  } buttons[] = {
      {command::kImportImage, QStyle::SP_DialogOpenButton},
      {command::kEditTextMember, QStyle::SP_FileIcon},
      {0, QStyle::SP_CustomBase},
      {command::kMemberProperties, QStyle::SP_FileDialogInfoView},
  };
  for (const auto& button : buttons) {
    // A 0 id is a separator; its icon is never used.
    if (button.id == 0) {
      m_toolBar->addSeparator();
      continue;
    }
    const int id = button.id;
    QAction* action =
        m_toolBar->addAction(style()->standardIcon(button.icon), QString::fromUtf8(menuText(id)));
    // The id in the action's data is how updateCommandStates finds the text command among both the
    // toolbar and the menu actions.
    action->setData(id);
    connect(action, &QAction::triggered, this, [this, id] { runCommand(id); });
  }

  m_menu = new QMenu(this);
  for (const MenuEntry& entry : kMenu) {
    if (entry.id == 0) {
      m_menu->addSeparator();
      continue;
    }
    const int id = entry.id;
    QAction* action = m_menu->addAction(QString::fromUtf8(entry.text));
    action->setData(id);
    connect(action, &QAction::triggered, this, [this, id] { runCommand(id); });
  }

  m_view = new CastGridView(*this);
  m_scrollBar = new QScrollBar(Qt::Vertical, this);
  connect(m_scrollBar, &QScrollBar::actionTriggered, this, [this](int action) {
    switch (action) {
      case QAbstractSlider::SliderSingleStepAdd:
        m_grid.scroll(studio::CastScroll::LineDown);
        break;
      case QAbstractSlider::SliderSingleStepSub:
        m_grid.scroll(studio::CastScroll::LineUp);
        break;
      case QAbstractSlider::SliderPageStepAdd:
        m_grid.scroll(studio::CastScroll::PageDown);
        break;
      case QAbstractSlider::SliderPageStepSub:
        m_grid.scroll(studio::CastScroll::PageUp);
        break;
      case QAbstractSlider::SliderMove:
        m_grid.scroll(studio::CastScroll::Thumb, m_scrollBar->sliderPosition());
        break;
      // Other slider actions, such as jumping to the minimum or maximum, are ignored, so neither
      // the grid nor the view changes.
      default:
        return;
    }
    // The grid decides where the scroll ends; the bar follows it.
    m_scrollBar->setSliderPosition(m_grid.firstSlot());
    m_view->update();
  });

  auto* rows = new QHBoxLayout;
  rows->setContentsMargins(0, 0, 0, 0);
  rows->setSpacing(0);
  rows->addWidget(m_view, 1);
  rows->addWidget(m_scrollBar);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(m_toolBar);
  column->addLayout(rows, 1);
  // Focus given to the window goes to the grid, which handles the keys.
  setFocusProxy(m_view);
  // Fills the thumbnails and command states before the first paint.
  refresh();
}

void CastWindow::layoutGrid() {
  // The scroll range ends at the last slot the grid can show first, so the bar cannot scroll past
  // the final page.
  m_grid.layout(m_view->width(), m_view->height(), 0);
  m_scrollBar->setRange(0, m_grid.lastFirstSlot());
  // Both steps are kept at least 1, since a grid laid out on a view that has no size yet may
  // report 0 for its page or columns.
  m_scrollBar->setPageStep(std::max(1, m_grid.page()));
  m_scrollBar->setSingleStep(std::max(1, m_grid.columns()));
  m_scrollBar->setValue(m_grid.firstSlot());
  m_view->update();
}

void CastWindow::refresh() {
  // Without an engine the thumbnails stay as they are, and only the command states and the repaint
  // happen.
  if (m_doc.engine()) m_thumbnails.refresh(*m_doc.engine()->cast);
  updateCommandStates();
  m_view->update();
}

void CastWindow::updateCommandStates() {
  // A text can be typed into an empty slot or a text member, not over a picture.
  const bool textAllowed =
      studio::memberKind(m_doc, m_doc.SelectedMember) != studio::MemberKind::Image;
  // A slot that is empty or holds text enables the text command, and a picture disables it, in the
  // toolbar and in the menu alike.
  for (QAction* action : m_toolBar->actions() + m_menu->actions()) {
    if (action->data().toInt() == command::kEditTextMember) action->setEnabled(textAllowed);
  }
}

void CastWindow::selectSlot(int slot) {
  // A negative slot comes from a click outside every cell and leaves the selection as it is.
  if (slot < 0) return;
  m_doc.SelectedMember = slot;
  updateCommandStates();
  m_view->update();
}

void CastWindow::showImported(const studio::DroppedFiles& result) {
  // When nothing was imported the view stays where it is.
  if (result.imported == 0) return;
  m_grid.showSlot(m_doc.SelectedMember);
  m_scrollBar->setValue(m_grid.firstSlot());
}

void CastWindow::openMemberDialog(bool textOnly) {
  const int slot = m_doc.SelectedMember;
  const studio::MemberKind kind = studio::memberKind(m_doc, slot);
  bool stored = false;
  // With textOnly, a text member or an empty slot opens the text dialog and a picture opens
  // nothing. Without it, a text or picture member opens its own dialog and an empty slot opens
  // nothing.
  if (kind == studio::MemberKind::Text || (textOnly && kind == studio::MemberKind::Empty)) {
    stored = runTextMemberDialog(this, m_doc, slot);
  } else if (kind == studio::MemberKind::Image && !textOnly) {
    stored = runImageMemberDialog(this, m_doc, slot);
  }
  // Views are told only when the dialog stored something, so Cancel leaves them alone.
  if (stored) m_doc.UpdateAllViews(studio::UpdateStage | studio::UpdateCast);
}

void CastWindow::runCommand(int id) {
  switch (id) {
    case command::kImportImage: {
      // refresh runs before the import as well as after it, at the end of runCommand.
      refresh();
      const studio::DroppedFiles result = studio::importIntoSelectedSlot(m_doc);
      showImported(result);
      reportImport(result);
      break;
    }
    case command::kEditTextMember:
      openMemberDialog(true);
      break;
    case command::kMemberProperties:
      openMemberDialog(false);
      break;
    case command::kDeleteMember:
      studio::deleteSelectedMember(m_doc);
      break;
    case command::kCutMember:
      studio::cutSelectedMember(m_doc);
      break;
    case command::kCopyMember:
      studio::copySelectedMember(m_doc);
      break;
    case command::kPasteMember:
      studio::pasteIntoSelectedSlot(m_doc);
      break;
    case command::kUndoMember:
      m_doc.Undo();
      break;
    case command::kEditRedo:
      m_doc.Redo();
      break;
  }
  refresh();
}

void CastWindow::popupMenu(const QPoint& globalPos) { m_menu->popup(globalPos); }

void CastWindow::importFiles(int slot, const QStringList& paths) {
  std::vector<std::string> files;
  // toStdString gives UTF-8 bytes, which importDroppedFiles receives as it is.
  for (const QString& path : paths) files.push_back(path.toStdString());
  const studio::DroppedFiles result = studio::importDroppedFiles(m_doc, slot, files);
  // Refreshing first makes the new members' thumbnails before the grid scrolls to them.
  refresh();
  showImported(result);
  reportImport(result);
}

void CastWindow::reportImport(const studio::DroppedFiles& result) {
  const std::string message = studio::droppedFilesMessage(result);
  // An empty message means there is nothing to report, so no box is shown.
  if (!message.empty()) {
    QMessageBox::warning(this, window()->windowTitle(), QString::fromStdString(message));
  }
}
