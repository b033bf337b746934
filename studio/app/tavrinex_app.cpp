#include "studio/app/tavrinex_app.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>

#include "studio/castedit/widgets/sound_dialog.h"
#include "studio/preview/widgets/preview_controller.h"
#include "studio/shell/app_info.h"
#include "studio/shell/command_ids.h"
#include "studio/shell/command_line.h"
#include "studio/shell/command_texts.h"
#include "studio/shell/settings_location.h"
#include "studio/shell/widgets/export_screen_saver.h"
#include "studio/shell/widgets/help_opener.h"
#include "studio/shell/widgets/mainframe.h"
#include "studio/shell/widgets/project_settings_dialog.h"
#include "studio/shell/widgets/splash_window.h"
#include "studio/shell/widgets/tool_window.h"
#include "studio/shell/widgets/video_export_dialog.h"
#include "studio/shell/widgets/window_frame.h"
#include "studio/shell/window_placement.h"
#include "studio/stage/widgets/full_screen_window.h"
#include "studio/stage/widgets/stage_commands.h"
#include "studio/stage/widgets/tavrinex_view.h"

namespace {

std::string defaultSettingsPath() {
  return studio::settingsFilePath(qEnvironmentVariable("XDG_CONFIG_HOME").toStdString(),
                                  qEnvironmentVariable("HOME").toStdString());
}

constexpr const char* kHelpFile = "タヴリン.html";

}  // namespace

// The pictures live in the widget library; a static library must register them itself.
static void registerResources() { Q_INIT_RESOURCE(studio); }

CTavrinexApp::CTavrinexApp(std::string settingsPath)
    : m_profile(settingsPath.empty() ? defaultSettingsPath() : std::move(settingsPath)),
      m_doc(m_clipboard, m_prompts),
      m_files(m_doc, m_serializer, m_prompts, m_profile, m_recent) {
  registerResources();
  m_recent.load(m_profile);
}

CTavrinexApp::~CTavrinexApp() {
  m_doc.FullScreenWindow = nullptr;
  m_doc.setHistoryChanged(nullptr);
  m_doc.setModifiedChanged(nullptr);
}

bool CTavrinexApp::InitInstance(const std::vector<std::string>& args, bool showSplash) {
  m_frame = std::make_unique<CMainFrame>();
  m_prompts.setParentWindow(m_frame.get());
  m_prompts.setProfile(&m_profile);
  m_serializer.setParentWindow(m_frame.get());
  m_view = new CTavrinexView(m_doc, m_profile, m_frame.get());
  m_frame->setCentralWidget(m_view);
  m_fullScreen = std::make_unique<FullScreenWindow>(m_doc, m_view->stageBuffer());
  m_view->setFullScreenWindow(m_fullScreen.get());
  m_doc.FullScreenWindow = m_fullScreen.get();
  m_preview = new PreviewController(m_doc, *m_frame, *m_fullScreen);
  m_files.setProjectReplaced([this] { projectReplaced(); });
  registerCommands();
  m_doc.setHistoryChanged([this] { refreshHistory(); });
  refreshHistory();
  m_frame->setCloseGuard([this] { return studio::closeApplication(m_files, *this); });
  m_doc.setModifiedChanged([this] { refreshFrame(); });
  m_frame->setFilesDropped([this](const QStringList& paths) { openDropped(paths); });

  const studio::StartupRequest request = studio::parseCommandLine(args);
  if (request.action == studio::StartupRequest::Action::OpenProject) {
    if (!m_files.openDocument(request.path)) return false;
  } else {
    m_files.newDocument();
  }

  placeWindows(false);
  m_frame->show();
  for (ToolWindow* window :
       {m_view->timelineWindow(), m_view->castWindow(), m_view->informationWindow()}) {
    window->show();
  }
  if (showSplash) {
    // Shown last, so it lies above the tool windows as well.
    auto* splash = new SplashWindow(m_frame.get());
    const QRect area = m_frame->geometry();
    splash->move(area.center() - QPoint(splash->width() / 2, splash->height() / 2));
    splash->show();
    splash->raise();
  }
  return true;
}

void CTavrinexApp::placeWindows(bool firstStartLayout) {
  const std::vector<CRect> screens = availableScreenAreas();
  const studio::WindowLayout layout = studio::firstStartLayout(screens.front(), m_frame->chrome());
  placeWindowFrame(m_frame.get(), firstStartLayout
                                      ? layout.main
                                      : studio::loadMainWindowRect(m_profile, layout, screens));
  for (ToolWindow* window :
       {m_view->timelineWindow(), m_view->castWindow(), m_view->informationWindow()}) {
    window->placeAt(firstStartLayout
                        ? studio::layoutRect(layout, window->kind())
                        : studio::loadToolWindowRect(m_profile, window->kind(), layout, screens));
  }
}

void CTavrinexApp::storePlacement() {
  studio::saveMainWindowRect(m_profile, windowFrameRect(m_frame.get()));
  m_view->saveToolWindowRects();
}

void CTavrinexApp::closeToolWindows() {
  for (ToolWindow* window :
       {m_view->timelineWindow(), m_view->castWindow(), m_view->informationWindow()}) {
    window->hide();
  }
  m_fullScreen->hide();
}

void CTavrinexApp::endProgram() {
  if (m_endProgram) m_endProgram();
}

void CTavrinexApp::registerCommands() {
  CMainFrame& frame = *m_frame;
  frame.onCommand(command::kFileNew, [this] { m_files.newDocument(); });
  frame.onCommand(command::kFileOpen, [this] { m_files.openDocument(); });
  frame.onCommand(command::kFileSave, [this] {
    m_files.save();
    refreshFrame();
  });
  frame.onCommand(command::kFileSaveAs, [this] {
    m_files.saveAs();
    refreshFrame();
  });
  for (int id = command::kFileMruFirst; id <= command::kFileMruLast; ++id) {
    frame.onCommand(id, [this, id] {
      m_files.openRecent(id - command::kFileMruFirst);
      refreshFrame();
    });
  }
  frame.onCommand(command::kExportScreenSaver, [this] {
    QtExportSteps steps(m_doc, m_prompts, m_frame.get());
    studio::runExportCommand(m_prompts, steps, m_profile);
  });
  frame.onCommand(command::kExportVideo, [this] {
    QtVideoExportSteps steps(m_frame.get());
    studio::runVideoExportCommand(*m_doc.engine(), m_doc.pathName(), m_prompts, steps);
  });
  frame.onCommand(command::kAppExit, [this] { m_frame->close(); });
  frame.onCommand(command::kAppAbout, [this] { OnAppAbout(); });
  frame.onCommand(command::kHelpContents, [this] { OnHelp(); });
  frame.onCommand(command::kProjectSettings,
                  [this] { runProjectSettingsDialog(m_frame.get(), m_doc); });

  frame.onCommand(command::kSoundRegistration,
                  [this] { runSoundRegistrationDialog(m_frame.get(), m_doc, m_prompts); });

  // Commands of the stage view.
  frame.onCommand(command::kZoomIn, [this] { m_view->OnZoomIn(); });
  frame.onCommand(command::kZoomOut, [this] { m_view->OnZoomOut(); });
  frame.onCommand(command::kNextPane, [this] { m_view->activatePane(1); });
  frame.onCommand(command::kPrevPane, [this] { m_view->activatePane(-1); });
  registerStageCommands(frame, m_doc);
  const struct {
    int id;
    ToolWindow* window;
  } toggles[] = {{command::kCastWindow, m_view->castWindow()},
                 {command::kTimelineWindow, m_view->timelineWindow()},
                 {command::kInformationWindow, m_view->informationWindow()}};
  for (const auto& toggle : toggles) {
    ToolWindow* window = toggle.window;
    frame.onToggle(toggle.id, [window](bool on) { window->setVisible(on); });
    const int id = toggle.id;
    QObject::connect(window, &ToolWindow::visibilityChanged, &frame,
                     [&frame, id](bool visible) { frame.setCommandChecked(id, visible); });
  }

  frame.onCommand(command::kResetWindowLayout, [this] {
    placeWindows(true);
    for (ToolWindow* window :
         {m_view->timelineWindow(), m_view->castWindow(), m_view->informationWindow()}) {
      window->show();
    }
  });
}

void CTavrinexApp::projectReplaced() {
  m_view->OnInitialUpdate();
  m_doc.UpdateAllViews(0);
  refreshFrame();
}

void CTavrinexApp::refreshFrame() {
  m_frame->setDocumentTitle(m_doc.title(), m_doc.IsModified());
  m_frame->setRecentFiles(m_recent.paths());
}

void CTavrinexApp::refreshHistory() {
  if (!m_frame) return;
  m_frame->setCommandText(command::kEditUndo, studio::undoMenuText(m_doc.UndoName()));
  m_frame->setCommandText(command::kEditRedo, studio::redoMenuText(m_doc.RedoName()));
  m_frame->setCommandEnabled(command::kEditUndo, m_doc.CanUndo());
  m_frame->setCommandEnabled(command::kEditRedo, m_doc.CanRedo());
  m_frame->setDocumentTitle(m_doc.title(), m_doc.IsModified());
}

void CTavrinexApp::openDropped(const QStringList& paths) {
  // One document: each file replaces the one before, the last stays open.
  for (const QString& path : paths) {
    m_frame->activateWindow();
    m_files.openDocument(path.toStdString());
  }
  refreshFrame();
}

QString CTavrinexApp::helpPagePath() {
  const QDir programDir(QCoreApplication::applicationDirPath());
  const QString name = QString::fromUtf8(kHelpFile);
  for (const QString& candidate :
       {programDir.filePath(QStringLiteral("help/") + name),
        programDir.filePath(QStringLiteral("../share/tavrin/help/") + name)}) {
    if (QFileInfo::exists(candidate)) return QFileInfo(candidate).absoluteFilePath();
  }
  return QString();
}

void CTavrinexApp::OnHelp() { openHelpPage(helpPagePath(), m_frame.get()); }

void CTavrinexApp::OnAppAbout() {
  const QString title = QString::fromUtf8(studio::kAppTitle);
  QMessageBox box(QMessageBox::Information, title + QStringLiteral("のバージョン情報"),
                  title + QStringLiteral(" Version ") + QStringLiteral(TAVRIN_VERSION_STRING) +
                      QStringLiteral("\nアニメーション スクリーンセーバーの作成ツール"),
                  QMessageBox::Ok, m_frame.get());
  box.setIconPixmap(QPixmap(QStringLiteral(":/tavrin.png")));
  box.exec();
}
