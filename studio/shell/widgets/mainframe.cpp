/*
 * Builds the main window's menus, toolbar and status bar from command ids, with one QAction per id
 * kept in m_actions. Every action starts disabled; onCommand or onToggle enables it and connects a
 * handler, creating the action if it is missing. Other code drives the window through setters
 * keyed by command id, plus a close guard and a drop handler. buildMenus must run before
 * buildToolBar, which looks up the actions it makes, and both before onToggle wires the toolbar
 * and status bar.
 */
#include "studio/shell/widgets/mainframe.h"

#include <QAction>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QWindow>

#include "studio/shell/app_info.h"
#include "studio/shell/command_ids.h"
#include "studio/shell/command_texts.h"
#include "studio/shell/widgets/command_icons.h"

namespace {

// A null text gives an empty string.
QString text(const char* utf8) { return utf8 ? QString::fromUtf8(utf8) : QString(); }

// Accelerators of the main frame.
QList<QKeySequence> shortcutsFor(int id) {
  // Where a command has two sequences, the first is the one the menu shows; the second is an extra
  // accelerator for the same command.
  switch (id) {
    case command::kFileNew:
      return {QKeySequence(Qt::CTRL | Qt::Key_N)};
    case command::kFileOpen:
      return {QKeySequence(Qt::CTRL | Qt::Key_O)};
    case command::kFileSave:
      return {QKeySequence(Qt::CTRL | Qt::Key_S)};
    case command::kEditUndo:
      return {QKeySequence(Qt::CTRL | Qt::Key_Z), QKeySequence(Qt::ALT | Qt::Key_Backspace)};
    case command::kEditRedo:
      return {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)};
    case command::kEditCut:
      return {QKeySequence(Qt::CTRL | Qt::Key_X), QKeySequence(Qt::SHIFT | Qt::Key_Delete)};
    case command::kEditCopy:
      return {QKeySequence(Qt::CTRL | Qt::Key_C), QKeySequence(Qt::CTRL | Qt::Key_Insert)};
    case command::kEditPaste:
      return {QKeySequence(Qt::CTRL | Qt::Key_V), QKeySequence(Qt::SHIFT | Qt::Key_Insert)};
    case command::kEditDelete:
      return {QKeySequence(Qt::Key_Delete)};
    case command::kZoomFit:
      return {QKeySequence(Qt::CTRL | Qt::Key_0)};
    case command::kNextPane:
      return {QKeySequence(Qt::Key_F6)};
    case command::kPrevPane:
      return {QKeySequence(Qt::SHIFT | Qt::Key_F6)};
  }
  return {};
}

// These commands show a check mark; their state is set by setCommandChecked or toggled by the
// user.
bool checkable(int id) {
  return id == command::kViewToolbar || id == command::kViewStatusBar ||
         id == command::kCastWindow || id == command::kTimelineWindow ||
         id == command::kInformationWindow || id == command::kFullScreen;
}

}  // namespace

CMainFrame::CMainFrame(QWidget* parent) : QMainWindow(parent) {
  setWindowTitle(QString::fromUtf8(studio::kAppTitle));
  setWindowIcon(QIcon(QStringLiteral(":/tavrin.png")));
  setAcceptDrops(true);
  buildMenus();
  buildToolBar();
  buildStatusBar();

  onToggle(command::kViewToolbar, [this](bool on) { m_toolBar->setVisible(on); });
  onToggle(command::kViewStatusBar, [this](bool on) { statusBar()->setVisible(on); });
  // Keeps the menu check in step when the toolbar is hidden or shown by other means.
  connect(m_toolBar, &QToolBar::visibilityChanged, this,
          [this](bool visible) { setCommandChecked(command::kViewToolbar, visible); });
  setCommandChecked(command::kViewToolbar, true);
  setCommandChecked(command::kViewStatusBar, true);
}

QAction* CMainFrame::makeAction(int id) {
  const studio::CommandText* texts = studio::findCommandText(id);
  auto* action = new QAction(this);
  if (texts) {
    // The menu text falls back to the tooltip, and the tooltip falls back to the status text; an
    // id with no texts gets an action with no label.
    action->setText(text(texts->menu ? texts->menu : texts->tooltip));
    action->setStatusTip(text(texts->status));
    action->setToolTip(text(texts->tooltip ? texts->tooltip : texts->status));
  }
  action->setIcon(commandIcon(id));
  action->setIconVisibleInMenu(false);
  action->setShortcuts(shortcutsFor(id));
  action->setCheckable(checkable(id));
  // Disabled until a handler is attached, so menu items with no handler cannot be chosen.
  action->setEnabled(false);
  action->setData(id);
  addAction(action);  // keeps accelerators of commands outside the menus working
  m_actions[id] = action;
  return action;
}

QAction* CMainFrame::action(int id) const {
  auto found = m_actions.find(id);
  return found == m_actions.end() ? nullptr : found->second;
}

// Each call adds another connection, so calling it twice for one id runs both handlers.
void CMainFrame::onCommand(int id, std::function<void()> handler) {
  QAction* target = action(id);
  if (!target) target = makeAction(id);
  target->setEnabled(true);
  connect(target, &QAction::triggered, this, [handler = std::move(handler)] { handler(); });
}

void CMainFrame::onToggle(int id, std::function<void(bool)> handler) {
  QAction* target = action(id);
  if (!target) target = makeAction(id);
  target->setEnabled(true);
  connect(target, &QAction::toggled, this,
          [handler = std::move(handler)](bool checked) { handler(checked); });
}

studio::MainWindowChrome CMainFrame::chrome() const {
  // Before the window is mapped its frame is unknown: guess a title bar.
  const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
  // With no known frame, the style's title bar height plus 4 is used: for example 20 gives 24.
  const int title =
      frame.top() > 0 ? frame.top() : style()->pixelMetric(QStyle::PM_TitleBarHeight) + 4;
  const int bottomEdge = frame.bottom() > 0 ? frame.bottom() : 4;
  // Before the window is shown, isVisible is false, so the toolbar is counted because it will
  // appear.
  const int toolBar = m_toolBar->isVisible() || !isVisible() ? m_toolBar->sizeHint().height() : 0;
  // Returns the heights of the chrome above and below the central area: title, menu and toolbar
  // above; status bar and bottom edge below.
  return {title + menuBar()->sizeHint().height() + toolBar,
          statusBar()->sizeHint().height() + bottomEdge};
}

void CMainFrame::setCommandChecked(int id, bool checked) {
  if (QAction* target = action(id)) target->setChecked(checked);
}

void CMainFrame::buildMenus() {
  using namespace command;
  for (int id : {kFileNew,
                 kFileOpen,
                 kFileSave,
                 kFileSaveAs,
                 kProjectSettings,
                 kImportImage,
                 kSoundRegistration,
                 kExportScreenSaver,
                 kExportVideo,
                 kAppExit,
                 kEditUndo,
                 kEditRedo,
                 kEditCut,
                 kEditCopy,
                 kEditPaste,
                 kEditDelete,
                 kFlipVertical,
                 kFlipHorizontal,
                 kViewToolbar,
                 kViewStatusBar,
                 kCastWindow,
                 kTimelineWindow,
                 kInformationWindow,
                 kResetWindowLayout,
                 kZoomIn,
                 kZoomOut,
                 kZoomFit,
                 kHelpContents,
                 kAppAbout,
                 kFirstFrame,
                 kFrameBack,
                 kPlay,
                 kStop,
                 kFrameForward,
                 kFullScreen,
                 kNextPane,
                 kPrevPane}) {
    makeAction(id);
  }
  // The recent-file slots exist from the start but stay hidden until setRecentFiles fills them.
  for (int id = kFileMruFirst; id <= kFileMruLast; ++id) {
    QAction* recent = makeAction(id);
    recent->setVisible(false);
  }

  m_fileMenu = menuBar()->addMenu(QStringLiteral("ファイル(&F)"));
  for (int id : {kFileNew, kFileOpen, kFileSave, kFileSaveAs}) m_fileMenu->addAction(action(id));
  m_fileMenu->addSeparator();
  for (int id :
       {kProjectSettings, kImportImage, kSoundRegistration, kExportScreenSaver, kExportVideo}) {
    m_fileMenu->addAction(action(id));
  }
  m_recentSeparator = m_fileMenu->addSeparator();
  for (int id = kFileMruFirst; id <= kFileMruLast; ++id) m_fileMenu->addAction(action(id));
  m_fileMenu->addSeparator();
  m_fileMenu->addAction(action(kAppExit));

  QMenu* edit = menuBar()->addMenu(QStringLiteral("編集(&E)"));
  edit->addAction(action(kEditUndo));
  edit->addAction(action(kEditRedo));
  edit->addSeparator();
  for (int id : {kEditCut, kEditCopy, kEditPaste, kEditDelete}) edit->addAction(action(id));
  edit->addSeparator();
  edit->addAction(action(kFlipVertical));
  edit->addAction(action(kFlipHorizontal));

  QMenu* view = menuBar()->addMenu(QStringLiteral("表示(&V)"));
  view->addAction(action(kViewToolbar));
  view->addAction(action(kViewStatusBar));
  view->addSeparator();
  for (int id : {kCastWindow, kTimelineWindow, kInformationWindow}) view->addAction(action(id));
  view->addAction(action(kResetWindowLayout));
  view->addSeparator();
  view->addAction(action(kZoomIn));
  view->addAction(action(kZoomOut));
  view->addAction(action(kZoomFit));

  QMenu* help = menuBar()->addMenu(QStringLiteral("ヘルプ(&H)"));
  help->addAction(action(kHelpContents));
  help->addSeparator();
  help->addAction(action(kAppAbout));
}

void CMainFrame::buildToolBar() {
  m_toolBar = addToolBar(QStringLiteral("ツール バー"));
  m_toolBar->setObjectName(QStringLiteral("mainToolBar"));
  m_toolBar->setIconSize(QSize(16, 16));
  m_toolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
  // Hidden because the View menu has its own toolbar command.
  m_toolBar->toggleViewAction()->setVisible(false);
  for (int i = 0; i < studio::kMainToolbarSize; ++i) {
    const int id = studio::kMainToolbar[i];
    // A zero entry in kMainToolbar stands for a separator.
    if (id == 0) {
      m_toolBar->addSeparator();
    } else {
      QAction* button = action(id);
      m_toolBar->addAction(button);
      // A button toggled directly (the accessibility interface does) passes it on.
      if (auto* tool = qobject_cast<QToolButton*>(m_toolBar->widgetForAction(button));
          tool && button->isCheckable()) {
        // Only checkable commands get this link, so the action's check follows a toggle made on
        // the button itself.
        connect(tool, &QAbstractButton::toggled, button, &QAction::setChecked);
      }
    }
  }
}

void CMainFrame::buildStatusBar() {
  QStatusBar* bar = statusBar();
  const QString ready = QString::fromUtf8(studio::kReadyText);
  // Fly-by texts replace the message; when they go, the idle text comes back.
  connect(bar, &QStatusBar::messageChanged, bar, [bar, ready](const QString& message) {
    if (message.isEmpty()) bar->showMessage(ready);
  });
  bar->showMessage(ready);
  m_zoomLabel = new QLabel(bar);
  m_zoomLabel->setAccessibleName(QStringLiteral("表示倍率"));
  bar->addPermanentWidget(m_zoomLabel);
  showZoom(100);
}

void CMainFrame::showZoom(int percent) {
  m_zoomLabel->setText(QStringLiteral("表示倍率 %1%").arg(percent));
}

void CMainFrame::setCommandText(int id, const std::string& text) {
  if (QAction* target = action(id)) target->setText(QString::fromStdString(text));
}

void CMainFrame::setCommandEnabled(int id, bool enabled) {
  if (QAction* target = action(id)) target->setEnabled(enabled);
}

void CMainFrame::setRecentFiles(const std::vector<std::string>& paths) {
  // For example, with three paths, items "&1 …" to "&3 …" are shown and the other slots are
  // hidden; with none, the separator is hidden too.
  for (int i = 0; i <= command::kFileMruLast - command::kFileMruFirst; ++i) {
    QAction* recent = action(command::kFileMruFirst + i);
    const bool used = i < int(paths.size());
    recent->setVisible(used);
    if (used) {
      recent->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(QString::fromStdString(paths[i])));
    }
  }
  m_recentSeparator->setVisible(!paths.empty());
}

void CMainFrame::setDocumentTitle(const std::string& title, bool modified) {
  // For example, "a.tav" when modified gives "a.tav* - " followed by the application title.
  setWindowTitle(QString::fromStdString(title) + (modified ? QStringLiteral("*") : QString()) +
                 QStringLiteral(" - ") + QString::fromUtf8(studio::kAppTitle));
}

void CMainFrame::closeEvent(QCloseEvent* event) {
  // A guard that returns false keeps the window open; with no guard set, the close always goes
  // ahead.
  if (m_closeGuard && !m_closeGuard()) {
    event->ignore();
    return;
  }
  event->accept();
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event) {
  QStringList paths;
  for (const QUrl& url : event->mimeData()->urls()) {
    // Only local files are passed on; other URLs are dropped, and the drop is accepted only when
    // at least one path remains and a handler is set.
    if (url.isLocalFile()) paths << url.toLocalFile();
  }
  if (paths.isEmpty() || !m_dropped) return;
  event->acceptProposedAction();
  m_dropped(paths);
}
