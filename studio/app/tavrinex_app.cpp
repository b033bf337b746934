/*
 * Builds and wires the studio's main window around a single document. The constructor sets up the
 * profile, the document and file handling; InitInstance must run next. It creates the frame, view,
 * full-screen window and preview, registers every menu command, and links the document's callbacks
 * to the frame's refreshes. Window layouts are loaded from and saved to the profile. Session end
 * saves, keeps a recovery copy, stores the layout, and ends the program through the callback given
 * by setEndProgram.
 */
#include "studio/app/tavrinex_app.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QTimer>

#include "studio/castedit/widgets/sound_dialog.h"
#include "studio/preview/widgets/preview_controller.h"
#include "studio/recovery/widgets/recovery_guard.h"
#include "studio/recovery/widgets/session_end.h"
#include "studio/shell/app_info.h"
#include "studio/shell/command_ids.h"
#include "studio/shell/command_line.h"
#include "studio/shell/command_texts.h"
#include "studio/shell/settings_location.h"
#include "studio/shell/widgets/export_screen_saver.h"
#include "studio/shell/widgets/help_opener.h"
#include "studio/shell/widgets/mainframe.h"
#include "studio/shell/widgets/panel_layout.h"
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

// Builds the settings path from XDG_CONFIG_HOME and HOME; it is used when the constructor receives
// an empty path.
std::string defaultSettingsPath() {
  return studio::settingsFilePath(qEnvironmentVariable("XDG_CONFIG_HOME").toStdString(),
                                  qEnvironmentVariable("HOME").toStdString());
}

constexpr const char* kHelpFile = "タヴリン.html";

}  // namespace

// The pictures live in the widget library; a static library must register them itself.
static void registerResources() { Q_INIT_RESOURCE(studio); }

// An empty settingsPath picks the default location. The recent-files list is read from that
// profile at once.
CTavrinexApp::CTavrinexApp(std::string settingsPath)
    : m_profile(settingsPath.empty() ? defaultSettingsPath() : std::move(settingsPath)),
      m_doc(m_clipboard, m_prompts),
      m_files(m_doc, m_serializer, m_prompts, m_profile, m_recent) {
  registerResources();
  m_recent.load(m_profile);
}

// Clears the callbacks that capture this, so none of them can run while the members are torn down.
CTavrinexApp::~CTavrinexApp() {
  m_files.setChangesSettled(nullptr);
  m_doc.FullScreenWindow = nullptr;
  m_doc.setHistoryChanged(nullptr);
  m_doc.setModifiedChanged(nullptr);
}

bool CTavrinexApp::InitInstance(const std::vector<std::string>& args, bool showSplash) {
  // The frame has to exist first, because the prompts and the serializer use it as the parent of
  // their dialogs.
  m_frame = std::make_unique<CMainFrame>();
  m_prompts.setParentWindow(m_frame.get());
  m_prompts.setProfile(&m_profile);
  m_serializer.setParentWindow(m_frame.get());
  // The view is made with the frame as its parent and then set as the frame's central widget.
  m_view = new CTavrinexView(m_doc, m_frame.get());
  m_frame->setCentralWidget(m_view);
  // The full-screen window draws from the view's stage buffer, and the view, the document and the
  // preview controller all share it.
  m_fullScreen = std::make_unique<FullScreenWindow>(m_doc, m_view->stageBuffer());
  m_view->setFullScreenWindow(m_fullScreen.get());
  m_doc.FullScreenWindow = m_fullScreen.get();
  m_preview = new PreviewController(m_doc, *m_frame, *m_fullScreen);
  m_files.setProjectReplaced([this] { projectReplaced(); });
  registerCommands();
  m_doc.setHistoryChanged([this] { refreshHistory(); });
  // Called once here so the undo and redo items are correct before the first change.
  refreshHistory();
  m_frame->setCloseGuard([this] { return studio::closeApplication(m_files, *this); });
  m_doc.setModifiedChanged([this] { refreshFrame(); });
  m_frame->setFilesDropped([this](const QStringList& paths) { openDropped(paths); });
  m_recovery = std::make_unique<RecoveryGuard>(m_doc, m_files, m_profile, m_prompts);
  m_files.setChangesSettled([this] { m_recovery->settle(); });
  // The three actions given to SessionEnd: save modified work; keep a recovery copy and store the
  // layout; hide the tool windows and end the program.
  m_sessionEnd =
      std::make_unique<SessionEnd>(SessionEnd::Actions{[this] { return m_files.saveModified(); },
                                                       [this] {
                                                         m_recovery->keepNow();
                                                         storePlacement();
                                                       },
                                                       [this] {
                                                         closeToolWindows();
                                                         endProgram();
                                                       }});

  const studio::StartupRequest request = studio::parseCommandLine(args);
  if (request.action == studio::StartupRequest::Action::OpenProject) {
    // A project that fails to open makes start-up return false, and main then exits with 1.
    if (!m_files.openDocument(request.path)) return false;
  } else {
    m_files.newDocument();
  }

  // The saved layout is applied before the frame is first shown.
  placeWindows(false);
  m_frame->show();
  if (showSplash) {
    // Shown last, so it lies above floating panels as well.
    auto* splash = new SplashWindow(m_frame.get());
    const QRect area = m_frame->geometry();
    splash->move(area.center() - QPoint(splash->width() / 2, splash->height() / 2));
    splash->show();
    splash->raise();
  }
  // A zero-delay timer offers leftover recovery copies once the event loop is running, after the
  // frame is on screen.
  QTimer::singleShot(0, m_frame.get(), [this] { m_recovery->offerLeftCopies(m_frame.get()); });
  return true;
}

std::vector<ToolWindow*> CTavrinexApp::panels() const {
  // Placing, storing and hiding all use the same three panels in this order.
  return {m_view->castWindow(), m_view->timelineWindow(), m_view->informationWindow()};
}

void CTavrinexApp::placeWindows(bool defaultLayout) {
  const std::vector<CRect> screens = availableScreenAreas();
  const studio::MainWindowChrome chrome = m_frame->chrome();
  // The default layout is built on the first screen area only.
  applyWindowLayout(m_frame.get(), panels(),
                    defaultLayout ? studio::defaultLayout(screens.front(), chrome)
                                  : studio::loadWindowLayout(m_profile, screens, chrome));
}

void CTavrinexApp::storePlacement() {
  const studio::Profile::Batch once(m_profile);
  studio::saveWindowLayout(m_profile, currentWindowLayout(m_frame.get(), panels()));
}

void CTavrinexApp::closeToolWindows() {
  for (ToolWindow* window : panels()) window->hide();
  m_fullScreen->hide();
}

void CTavrinexApp::endProgram() {
  // Does nothing when no end callback has been set.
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
  // One handler per recent-file entry; the id's offset from kFileMruFirst is the index into the
  // list.
  for (int id = command::kFileMruFirst; id <= command::kFileMruLast; ++id) {
    frame.onCommand(id, [this, id] {
      m_files.openRecent(id - command::kFileMruFirst);
      refreshFrame();
    });
  }
  frame.onCommand(command::kExportScreenSaver, [this] {
    // The export steps exist only for the length of this one command.
    QtExportSteps steps(m_doc, m_prompts, m_frame.get());
    studio::runExportCommand(m_prompts, steps, m_profile, m_doc.pathName());
  });
  frame.onCommand(command::kExportVideo, [this] {
    QtVideoExportSteps steps(m_frame.get());
    studio::runVideoExportCommand(*m_doc.engine(), m_doc.pathName(), m_prompts, steps,
                                  &m_videoChoice);
  });
  // Exit goes through close, so the close guard still runs closeApplication.
  frame.onCommand(command::kAppExit, [this] { m_frame->close(); });
  frame.onCommand(command::kAppAbout, [this] { OnAppAbout(); });
  frame.onCommand(command::kHelpContents, [this] { OnHelp(); });
  frame.onCommand(command::kProjectSettings,
                  [this] { runProjectSettingsDialog(m_frame.get(), m_doc); });

  frame.onCommand(command::kImportImage,
                  [this] { m_view->castContents()->runCommand(command::kImportImage); });
  frame.onCommand(command::kSoundRegistration,
                  [this] { runSoundRegistrationDialog(m_frame.get(), m_doc, m_prompts); });

  // Commands of the stage view.
  frame.onCommand(command::kZoomIn, [this] { m_view->OnZoomIn(); });
  frame.onCommand(command::kZoomOut, [this] { m_view->OnZoomOut(); });
  frame.onCommand(command::kZoomFit, [this] { m_view->OnZoomFit(); });
  QObject::connect(m_view, &CTavrinexView::zoomChanged, &frame, &CMainFrame::showZoom);
  frame.onCommand(command::kNextPane, [this] { m_view->activatePane(1); });
  frame.onCommand(command::kPrevPane, [this] { m_view->activatePane(-1); });
  registerStageCommands(frame, m_doc);
  // Each panel's menu toggle shows or hides it. The panel's visibility changes tick the item back,
  // so the menu stays right however the panel is hidden.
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
    // The lambda copies id and refers to frame, which is also the connection's context object.
    QObject::connect(window, &ToolWindow::visibilityChanged, &frame,
                     [&frame, id](bool visible) { frame.setCommandChecked(id, visible); });
  }

  frame.onCommand(command::kResetWindowLayout, [this] { placeWindows(true); });
}

void CTavrinexApp::projectReplaced() {
  // After a project is replaced, the view is set up again and every document view is updated
  // before the title is refreshed.
  m_view->OnInitialUpdate();
  m_doc.UpdateAllViews(0);
  refreshFrame();
}

void CTavrinexApp::refreshFrame() {
  m_frame->setDocumentTitle(documentTitle(), m_doc.IsModified());
  m_frame->setRecentFiles(m_recent.paths());
}

void CTavrinexApp::refreshHistory() {
  if (!m_frame) return;
  // The undo and redo items take the document's action names and whether each is possible now.
  m_frame->setCommandText(command::kEditUndo, studio::undoMenuText(m_doc.UndoName()));
  m_frame->setCommandText(command::kEditRedo, studio::redoMenuText(m_doc.RedoName()));
  m_frame->setCommandEnabled(command::kEditUndo, m_doc.CanUndo());
  m_frame->setCommandEnabled(command::kEditRedo, m_doc.CanRedo());
  m_frame->setDocumentTitle(documentTitle(), m_doc.IsModified());
}

std::string CTavrinexApp::documentTitle() const {
  // A read-only document gets a marker appended to its title.
  return m_files.readOnly() ? m_doc.title() + " (読み取り専用)" : m_doc.title();
}

void CTavrinexApp::openDropped(const QStringList& paths) {
  // One document: each file replaces the one before, the last stays open.
  for (const QString& path : paths) {
    m_frame->activateWindow();
    m_files.openDocument(path.toStdString());
  }
  // The title and the recent list are refreshed once, after all the files.
  refreshFrame();
}

QString CTavrinexApp::helpPagePath() {
  // Looks for the help page in help beside the program, then in share/tavrin/help one level up.
  // The result is empty when neither exists.
  const QDir programDir(QCoreApplication::applicationDirPath());
  const QString name = QString::fromUtf8(kHelpFile);
  for (const QString& candidate :
       {programDir.filePath(QStringLiteral("help/") + name),
        programDir.filePath(QStringLiteral("../share/tavrin/help/") + name)}) {
    if (QFileInfo::exists(candidate)) return QFileInfo(candidate).absoluteFilePath();
  }
  return QString();
}

// An empty path from helpPagePath is passed to openHelpPage as well.
void CTavrinexApp::OnHelp() { openHelpPage(helpPagePath(), m_frame.get()); }

void CTavrinexApp::OnAppAbout() {
  const QString title = QString::fromUtf8(studio::kAppTitle);
  QMessageBox box(QMessageBox::Information, title + QStringLiteral("のバージョン情報"),
                  QString::fromStdString(studio::aboutText(TAVRIN_VERSION_STRING)), QMessageBox::Ok,
                  m_frame.get());
  // The icon comes from the resources registered in the constructor.
  box.setIconPixmap(QPixmap(QStringLiteral(":/tavrin.png")));
  box.exec();
}
