#pragma once
// The application: settings file, recent files, the document, the main frame
// with its stage view, start-up from the command line, the splash window,
// help and about.

#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "studio/shell/app_closing.h"
#include "studio/shell/document_files.h"
#include "studio/shell/profile.h"
#include "studio/shell/recent_file_list.h"
#include "studio/shell/tavrinex_doc.h"
#include "studio/shell/video_export_model.h"
#include "studio/shell/widgets/progress_serializer.h"
#include "studio/shell/widgets/qt_clipboard.h"
#include "studio/shell/widgets/qt_prompts.h"

class CMainFrame;
class CTavrinexView;
class FullScreenWindow;
class PreviewController;
class RecoveryGuard;
class SessionEnd;
class ToolWindow;

class CTavrinexApp : public QObject, private studio::ClosingWindows {
  Q_OBJECT
public:
  // settingsPath empty: the usual place beside the program or in the user's folder.
  explicit CTavrinexApp(std::string settingsPath = {});
  ~CTavrinexApp() override;

  // Start-up; false when the project named on the command line could not be
  // opened, and the program ends.
  bool InitInstance(const std::vector<std::string>& args, bool showSplash = true);

  CMainFrame* mainFrame() const { return m_frame.get(); }
  CTavrinexView* view() const { return m_view; }
  PreviewController* preview() const { return m_preview; }
  CTavrinexDoc& document() { return m_doc; }
  studio::DocumentFiles& files() { return m_files; }
  studio::Profile& profile() { return m_profile; }

  // Where the help page is installed; empty when it is not there.
  static QString helpPagePath();

  // What ends the program once the main window closed (the event loop's quit).
  void setEndProgram(std::function<void()> end) { m_endProgram = std::move(end); }
  // The main window and its panels as the settings keep them, or in the
  // default layout.
  void placeWindows(bool defaultLayout);

private:
  // ClosingWindows.
  void storePlacement() override;
  void closeToolWindows() override;
  void endProgram() override;

  // Cast, timeline and information.
  std::vector<ToolWindow*> panels() const;
  void registerCommands();
  void projectReplaced();
  void refreshFrame();
  // The project's name, with a mark when another editor holds it.
  std::string documentTitle() const;
  // Undo and redo entries, and the title's modified mark.
  void refreshHistory();
  void openDropped(const QStringList& paths);
  void OnHelp();
  void OnAppAbout();

  studio::Profile m_profile;
  studio::RecentFileList m_recent;
  QtClipboard m_clipboard;
  QtPrompts m_prompts;
  CTavrinexDoc m_doc;
  ProgressSerializer m_serializer;
  studio::DocumentFiles m_files;
  std::unique_ptr<CMainFrame> m_frame;
  CTavrinexView* m_view = nullptr;  // owned by the frame
  std::unique_ptr<FullScreenWindow> m_fullScreen;
  PreviewController* m_preview = nullptr;  // owned by the frame
  std::unique_ptr<RecoveryGuard> m_recovery;
  std::unique_ptr<SessionEnd> m_sessionEnd;
  std::function<void()> m_endProgram;
  studio::VideoExportChoice m_videoChoice;  // for the session's next video export
};
