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

#include "studio/shell/profile.h"

class QAction;
class QMenu;
class QToolBar;

class CMainFrame : public QMainWindow {
  Q_OBJECT
public:
  explicit CMainFrame(studio::Profile& profile, QWidget* parent = nullptr);

  QAction* action(int id) const;
  // Enables the command and runs handler when it is chosen.
  void onCommand(int id, std::function<void()> handler);
  // For the tool-window commands: the check mark follows the window.
  void setCommandChecked(int id, bool checked);
  // For commands whose text and state follow the document (undo, redo).
  void setCommandText(int id, const std::string& text);
  void setCommandEnabled(int id, bool enabled);
  void setRecentFiles(const std::vector<std::string>& paths);
  // The title bar: the project's name, marked while it has unsaved changes.
  void setDocumentTitle(const std::string& title, bool modified = false);
  QToolBar* mainToolBar() const { return m_toolBar; }

  // Asked before the window closes (the save prompt); false keeps it open.
  void setCloseGuard(std::function<bool()> guard) { m_closeGuard = std::move(guard); }
  // Runs once the window closes, before its rectangle is stored.
  void setClosing(std::function<void()> closing) { m_closing = std::move(closing); }
  void setFilesDropped(std::function<void(const QStringList&)> dropped) {
    m_dropped = std::move(dropped);
  }

protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

private:
  QAction* makeAction(int id);
  void buildMenus();
  void buildToolBar();
  void buildStatusBar();

  studio::Profile& m_profile;
  std::map<int, QAction*> m_actions;
  QMenu* m_fileMenu = nullptr;
  QAction* m_recentSeparator = nullptr;
  QToolBar* m_toolBar = nullptr;
  QRect m_wanted;
  bool m_placed = false;
  std::function<bool()> m_closeGuard;
  std::function<void()> m_closing;
  std::function<void(const QStringList&)> m_dropped;
};
