/*
 * Checks the main window as a user meets it: the startup title, status text and toolbar, the tool
 * windows and the actions that toggle them, the zoom limits, closing with its save question and
 * the window rectangles it stores, the layout reset, and a byte-exact open and save. Most tests
 * take the AppTest fixture's app and reach commands by id through action(); what closing stores is
 * read back from tavrin.ini with studio::Profile. The splash test builds its own owner widget and
 * uses no app.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QGuiApplication>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <fstream>

#include "engine/cast/memberdata.h"
#include "engine/codec/container.h"
#include "engine/render/tavengine.h"
#include "engine/score/framedata.h"
#include "studio/shell/command_ids.h"
#include "studio/shell/widgets/mainframe.h"
#include "studio/shell/widgets/splash_window.h"
#include "studio/shell/widgets/tool_window.h"
#include "studio/stage/widgets/tavrinex_view.h"
#include "widget_fixture.h"

namespace {

// Reads the whole file as raw bytes; a file that cannot be opened yields an empty vector.
std::vector<char> fileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<char>(std::istreambuf_iterator<char>(in), {});
}

class StudioShellWiring : public widget_test::AppTest {
protected:
  QAction* action(int id) { return app->mainFrame()->action(id); }
  // Answers the next save question with the button given.
  void answerSaveQuestion(QMessageBox::StandardButton answer) {
    // Posted with zero delay so it runs inside the message box's own event loop once close() or
    // the exit command has opened it; when no message box is active then, nothing is clicked.
    QTimer::singleShot(0, [answer] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        box->button(answer)->click();
      }
    });
  }
};

TEST_F(StudioShellWiring, StartsUntitledReadyAndWithItsToolbar) {
  CMainFrame* frame = app->mainFrame();
  EXPECT_EQ(frame->windowTitle(), QStringLiteral("無題 - タヴリン"));
  EXPECT_EQ(frame->statusBar()->currentMessage(), QStringLiteral("ﾚﾃﾞｨ"));
  const QList<QAction*> buttons = frame->mainToolBar()->actions();
  // The count includes separators, and the positions checked below (3 a separator, 22 Play) shift
  // if a button is added or moved.
  ASSERT_EQ(buttons.size(), 26);
  EXPECT_EQ(buttons[0]->data().toInt(), command::kFileNew);
  EXPECT_TRUE(buttons[3]->isSeparator());
  EXPECT_EQ(buttons[22]->data().toInt(), command::kPlay);
  EXPECT_EQ(buttons[22]->toolTip(), QStringLiteral("再生"));
  EXPECT_FALSE(buttons[0]->icon().isNull());
  EXPECT_EQ(action(command::kFileOpen)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
  EXPECT_EQ(action(command::kEditUndo)->shortcuts().size(), 2);
  EXPECT_EQ(frame->menuBar()->actions().first()->text(), QStringLiteral("ファイル(&F)"));
  for (ToolWindow* window : {app->view()->castWindow(), app->view()->timelineWindow(),
                             app->view()->informationWindow()}) {
    EXPECT_TRUE(window->isVisible());
  }
}

TEST_F(StudioShellWiring, ToolbarCommandTogglesAToolWindowInPlace) {
  ToolWindow* timeline = app->view()->timelineWindow();
  QAction* toggle = action(command::kTimelineWindow);
  EXPECT_EQ(timeline->windowTitle(), QStringLiteral("タイムライン"));
  EXPECT_TRUE(toggle->isChecked());
  // The window is moved and events processed first so screenRect reports the new place, which
  // hiding and reshowing must restore exactly.
  timeline->move(120, 340);
  QApplication::processEvents();
  const CRect before = timeline->screenRect();
  toggle->trigger();
  EXPECT_FALSE(timeline->isVisible());
  EXPECT_FALSE(toggle->isChecked());
  toggle->trigger();
  EXPECT_TRUE(timeline->isVisible());
  EXPECT_TRUE(toggle->isChecked());
  EXPECT_EQ(timeline->screenRect(), before);
}

TEST_F(StudioShellWiring, ClosingOrKeysHideOnlyWhereTheyShould) {
  ToolWindow* cast = app->view()->castWindow();
  ToolWindow* info = app->view()->informationWindow();
  // Escape and Return leave the cast window open, while the information window hides on Escape or
  // Enter and unchecks its action.
  QTest::keyClick(cast, Qt::Key_Escape);
  QTest::keyClick(cast, Qt::Key_Return);
  EXPECT_TRUE(cast->isVisible());
  QTest::keyClick(info, Qt::Key_Escape);
  EXPECT_FALSE(info->isVisible());
  EXPECT_FALSE(action(command::kInformationWindow)->isChecked());
  info->show();
  QTest::keyClick(info, Qt::Key_Enter);
  EXPECT_FALSE(info->isVisible());
  cast->close();
  EXPECT_FALSE(cast->isVisible());
  // Closing only hides the cast window: the view still returns the same object.
  EXPECT_EQ(app->view()->castWindow(), cast);
  EXPECT_FALSE(action(command::kCastWindow)->isChecked());
}

TEST_F(StudioShellWiring, ZoomCommandsStayWithinFiftyAndTwoHundred) {
  CTavrinexDoc& doc = app->document();
  // On the small test screen the project may open fitted below 50 %.
  for (int i = 0; i < 8; ++i) action(command::kZoomIn)->trigger();
  EXPECT_EQ(doc.ZoomPercent, 200);
  EXPECT_EQ(app->view()->stageBuffer().size(), CSize(2080, 1760));
  // Seven steps down from 200 reach the 50 floor and go no lower.
  for (int i = 0; i < 7; ++i) action(command::kZoomOut)->trigger();
  EXPECT_EQ(doc.ZoomPercent, 50);
  EXPECT_EQ(app->view()->stageBuffer().size(), CSize(1120, 1040));
}

TEST_F(StudioShellWiring, ToolWindowTogglesAgreeWithTheScreenHoweverTriggered) {
  // Each toggle is driven every way its check state can change, and window, action and toolbar
  // button must agree after each.
  for (const auto& [id, window] :
       {std::pair{command::kCastWindow, app->view()->castWindow()},
        std::pair{command::kTimelineWindow, app->view()->timelineWindow()},
        std::pair{command::kInformationWindow, app->view()->informationWindow()}}) {
    QAction* toggle = action(id);
    auto* button =
        qobject_cast<QToolButton*>(app->mainFrame()->mainToolBar()->widgetForAction(toggle));
    ASSERT_NE(button, nullptr);
    // The menu entry or a keyboard shortcut triggers the action.
    toggle->trigger();
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(button->isChecked());
    // The accessibility interface sets the check state directly.
    toggle->setChecked(true);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(button->isChecked());
    // ... or toggles the toolbar button without a click.
    button->toggle();
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(toggle->isChecked());
    button->click();
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(toggle->isChecked());
    // The window's own close button.
    window->close();
    EXPECT_FALSE(toggle->isChecked());
    EXPECT_FALSE(button->isChecked());
    window->show();
    EXPECT_TRUE(toggle->isChecked());
  }
}

TEST_F(StudioShellWiring, ClosingEndsTheProgramWithEverythingPutAway) {
  int ended = 0;
  app->setEndProgram([&ended] { ++ended; });
  // Cancelled at the save question: nothing happens.
  app->document().SetModifiedFlag();
  EXPECT_EQ(app->mainFrame()->windowTitle(), QStringLiteral("無題* - タヴリン"));
  answerSaveQuestion(QMessageBox::Cancel);
  // Cancel makes close() return false: the end hook is not called, the tool windows stay up and no
  // window position is written.
  EXPECT_FALSE(app->mainFrame()->close());
  EXPECT_EQ(ended, 0);
  EXPECT_TRUE(app->view()->castWindow()->isVisible());
  EXPECT_EQ(studio::Profile(dir + "/tavrin.ini").getString("MainWndPos", "x"), "");

  // Not saved: the tool windows close, the settings are written, the program ends.
  answerSaveQuestion(QMessageBox::No);
  action(command::kAppExit)->trigger();
  EXPECT_FALSE(app->mainFrame()->isVisible());
  EXPECT_EQ(ended, 1);
  for (ToolWindow* window : {app->view()->castWindow(), app->view()->timelineWindow(),
                             app->view()->informationWindow()}) {
    EXPECT_FALSE(window->isVisible());
  }
  studio::Profile stored(dir + "/tavrin.ini");
  EXPECT_NE(stored.getString("MainWndPos", "w"), "");
  EXPECT_NE(stored.getString("TimelineDlgPos", "Docked"), "");
  // The hook's lambda refers to a local counter, so it is cleared before that counter goes out of
  // scope.
  app->setEndProgram({});
}

TEST_F(StudioShellWiring, ResetLayoutPutsEveryWindowBackOnScreen) {
  ToolWindow* cast = app->view()->castWindow();
  // Off screen and hidden, the cast window must come back shown, with every tool window's frame
  // inside the primary screen's available area.
  cast->move(5000, 5000);
  cast->hide();
  QAction* reset = action(command::kResetWindowLayout);
  ASSERT_NE(reset, nullptr);
  EXPECT_EQ(reset->text(), QStringLiteral("ウィンドウの配置を元に戻す"));
  reset->trigger();
  QApplication::processEvents();
  EXPECT_TRUE(cast->isVisible());
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  for (ToolWindow* window :
       {cast, app->view()->timelineWindow(), app->view()->informationWindow()}) {
    EXPECT_TRUE(screen.contains(window->frameGeometry())) << window->windowTitle().toStdString();
  }
}

TEST_F(StudioShellWiring, WindowRectanglesAreStoredOnClose) {
  CMainFrame* frame = app->mainFrame();
  // The window at (100, 50), 800 x 600 with its frame, as a user leaves it.
  const QSize frameExtra = frame->frameGeometry().size() - frame->size();
  frame->move(100, 50);
  frame->resize(QSize(800, 600) - frameExtra);
  // The stored MemberDlgPos w and h equal the third and fourth values given here, 900 and 650.
  app->view()->castWindow()->placeAt(CRect(100, 50, 900, 650));
  app->view()->timelineWindow()->hide();
  QApplication::processEvents();
  ASSERT_TRUE(frame->close());
  studio::Profile stored(dir + "/tavrin.ini");
  EXPECT_EQ(stored.getInt("MainWndPos", "x", -1), 100);
  EXPECT_EQ(stored.getInt("MainWndPos", "y", -1), 50);
  EXPECT_EQ(stored.getInt("MainWndPos", "w", -1), 800);
  EXPECT_EQ(stored.getInt("MainWndPos", "h", -1), 600);
  EXPECT_EQ(stored.getInt("MemberDlgPos", "w", -1), 900);
  EXPECT_EQ(stored.getInt("MemberDlgPos", "h", -1), 650);
  EXPECT_EQ(stored.getInt("MemberDlgPos", "Docked", -1), 0);
  // The information panel stays docked at the right; the timeline is hidden.
  EXPECT_EQ(stored.getInt("InfoDlgPos", "Docked", -1), 1);
  EXPECT_EQ(stored.getInt("InfoDlgPos", "Side", -1), int(studio::DockSide::Right));
  EXPECT_GT(stored.getInt("InfoDlgPos", "Size", -1), 0);
  EXPECT_EQ(stored.getInt("TimelineDlgPos", "Show", -1), 0);
}

TEST_F(StudioShellWiring, OpenThenSaveProducesTheSameBytes) {
  const std::string first = dir + "/元のプロジェクト.nap";
  {
    CTavEngine engine;
    ProjectSettings settings;
    settings.width = 720;
    settings.backColor = 0x00336699;
    itemdata cell;
    cell.member = 1;
    cell.frame = 3;
    cell.x = 30;
    cell.width = 10;
    cell.height = 10;
    // flags 1 on the frame-3 cell and 0 on the frame-9 cell; after opening, frame 6 between them
    // reads as interpolated.
    cell.flags = 1;
    engine.score->Set(2, &cell);
    cell.frame = 9;
    cell.flags = 0;
    engine.score->Set(2, &cell);
    SafeSaveFile out(first);
    ASSERT_TRUE(out.open());
    ASSERT_TRUE(codec::writeProject(engine, settings, out.file()));
    ASSERT_TRUE(out.commit());
  }
  ASSERT_TRUE(app->files().openDocument(first));
  CTavrinexDoc& doc = app->document();
  EXPECT_EQ(doc.StageSize, CSize(720, 480));
  EXPECT_EQ(doc.engine()->score->Get(2, 6).interpolated, 1);
  EXPECT_EQ(app->mainFrame()->windowTitle(), QStringLiteral("元のプロジェクト.nap - タヴリン"));
  EXPECT_EQ(app->mainFrame()->action(command::kFileMruFirst)->isVisible(), true);

  const std::string second = dir + "/second.nap";
  // Changing the path before saving makes save write a second file whose bytes can be compared
  // with the first.
  doc.setPathName(second);
  ASSERT_TRUE(app->files().save());
  EXPECT_EQ(fileBytes(first), fileBytes(second));
}

TEST(StudioSplash, AClickClosesItAndItNeverBlocksTheOwner) {
  widget_test::application();
  QWidget owner;
  owner.show();
  // The splash is parented to a shown owner but is not modal, so the owner stays enabled; a click
  // closes it.
  auto* splash = new SplashWindow(&owner);
  splash->show();
  EXPECT_EQ(splash->size(), QSize(400, 110));
  EXPECT_FALSE(splash->isModal());
  EXPECT_TRUE(owner.isEnabled());
  QPointer<SplashWindow> watched(splash);
  QTest::mouseClick(splash, Qt::LeftButton);
  QApplication::processEvents();
  // Deferred deletes run only when DeferredDelete events are sent, so they are flushed before the
  // QPointer is checked for null.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(watched.isNull());
}

}  // namespace
