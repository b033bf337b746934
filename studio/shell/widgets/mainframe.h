#pragma once
// The main window: menus, the toolbar, the status bar and the stage view.
// Every menu entry, button and accelerator is an action named by its command
// id; whoever handles a command registers for it, and commands without a
// handler stay disabled.

#include <QMainWindow>
#include <QStringList>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "studio/shell/window_layout.h"

class QAction;
class QLabel;
class QMenu;
class QToolBar;

class CMainFrame : public QMainWindow {
  Q_OBJECT
public:
  explicit CMainFrame(QWidget* parent = nullptr);

  QAction* action(int id) const;
  // Enables the command and runs handler when it is chosen.
  void onCommand(int id, std::function<void()> handler);
  // A checkable command: handler gets the new state however it changed
  // (menu, toolbar button, keyboard or the accessibility interface).
  void onToggle(int id, std::function<void(bool)> handler);
  // For the tool-window commands: the check mark follows the window.
  void setCommandChecked(int id, bool checked);
  // For commands whose text and state follow the document (undo, redo).
  void setCommandText(int id, const std::string& text);
  void setCommandEnabled(int id, bool enabled);
  // What the frame takes above and below the client area, for the window layout.
  studio::MainWindowChrome chrome() const;
  void setRecentFiles(const std::vector<std::string>& paths);
  // The title bar: the project's name, marked while it has unsaved changes.
  void setDocumentTitle(const std::string& title, bool modified);
  // The stage view's zoom, in the status bar.
  void showZoom(int percent);
  QToolBar* mainToolBar() const { return m_toolBar; }

  // Asked before the window closes (the save prompt and the rest of the
  // program's closing); false keeps it open.
  void setCloseGuard(std::function<bool()> guard) { m_closeGuard = std::move(guard); }
  void setFilesDropped(std::function<void(const QStringList&)> dropped) {
    m_dropped = std::move(dropped);
  }

protected:
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

private:
  QAction* makeAction(int id);
  void buildMenus();
  void buildToolBar();
  void buildStatusBar();

  std::map<int, QAction*> m_actions;
  QMenu* m_fileMenu = nullptr;
  QAction* m_recentSeparator = nullptr;
  QToolBar* m_toolBar = nullptr;
  QLabel* m_zoomLabel = nullptr;
  std::function<bool()> m_closeGuard;
  std::function<void(const QStringList&)> m_dropped;
};
