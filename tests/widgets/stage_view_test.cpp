/*
 * Widget tests for the stage view inside a started application: the fixture sizes the main window
 * to 900 by 700, and doc() reaches the document. Each test sets document fields such as the back
 * colour, zoom or full-screen flags, pushes them to the views with UpdateAllViews, and checks
 * pixels grabbed from the viewport or the full-screen window. Other tests drop a project file on
 * the main frame, which must leave the document with the file's stage size and path. The last test
 * runs the progress dialog, which saves to and loads from memory files.
 */
#include <gtest/gtest.h>

#include <QMimeData>
#include <QScrollBar>
#include <QTest>
#include <QUrl>

#include "engine/cast/memberdata.h"
#include "engine/codec/container.h"
#include "engine/score/framedata.h"
#include "studio/shell/memory_clipboard.h"
#include "studio/shell/update_hints.h"
#include "studio/shell/widgets/mainframe.h"
#include "studio/shell/widgets/progress_dialog.h"
#include "studio/stage/stage_geometry.h"
#include "studio/stage/widgets/full_screen_window.h"
#include "studio/stage/widgets/tavrinex_view.h"
#include "widget_fixture.h"

namespace {

// Built on AppTest, so each test has its own scratch directory, settings file and started
// application in app.
class StudioStageView : public widget_test::AppTest {
protected:
  void SetUp() override {
    AppTest::SetUp();
    // AppTest::SetUp asserts that the application started, so returning on a fatal failure keeps
    // the resize from touching an app that failed.
    if (HasFatalFailure()) return;
    app->mainFrame()->resize(900, 700);
    // Lets the resize and first layout land before a test reads scroll positions or grabs the
    // viewport.
    QApplication::processEvents();
  }
  CTavrinexDoc& doc() { return app->document(); }
};

TEST_F(StudioStageView, OpensScrolledToTheStageAndShowsItsColours) {
  doc().settings()->backColor = RGB(0, 0, 255);
  // A hint of 0 repaints every view, so the new colour is in the grabbed picture.
  doc().UpdateAllViews(0);
  CTavrinexView* view = app->view();
  const QPoint scroll = view->scrollPosition();
  // A stage that fits the view opens centred in it.
  const QSize page = view->viewport()->size();
  // (On the small test screen it may open fitted to the view.)
  const int zoom = doc().ZoomPercent;
  // The 640 by 480 stage is scaled by the zoom and checked on each axis against the shared
  // initial-scroll rule. The second argument is 400, the same offset that places the stage corner
  // below; at 50 percent the width passed is 320.
  EXPECT_EQ(scroll.x(), studio::initialScroll(640 * zoom / 100, 400, page.width()));
  EXPECT_EQ(scroll.y(), studio::initialScroll(480 * zoom / 100, 400, page.height()));
  const QImage shown = view->viewport()->grab().toImage();
  // The stage's top-left corner is at (400, 400) in the scrolled picture, so subtracting the
  // scroll gives its viewport position: a scroll of (150, 200) puts it at (250, 200).
  const QPoint stageCorner = QPoint(400, 400) - scroll;
  ASSERT_TRUE(shown.rect().contains(stageCorner));
  EXPECT_EQ(QColor(shown.pixel(stageCorner)), QColor(0, 0, 255));
  // One pixel up and left of the corner lies outside the stage, in the grey around it.
  EXPECT_EQ(QColor(shown.pixel(stageCorner - QPoint(1, 1))), QColor(64, 64, 64));
}

// Also run on a doubled screen, where the picture holds twice the pixels.
TEST_F(StudioStageView, PaintsTheStageAtDevicePixels) {
  doc().settings()->backColor = RGB(0, 0, 255);
  doc().UpdateAllViews(0);
  CTavrinexView* view = app->view();
  // 1.0 on an ordinary screen and 2.0 on a doubled one; both buffer sizes below follow it.
  const double ratio = view->viewport()->devicePixelRatioF();
  const CSize logical =
      studio::stageBufferSize(doc().StageSize, doc().ZoomPercent, doc().StageMargin);
  const CSize device =
      studio::deviceBufferSize(doc().StageSize, doc().ZoomPercent, doc().StageMargin, ratio);
  const QImage stage = view->shownStage();
  // The image holds device pixels, so on a doubled screen it is twice the logical buffer in each
  // direction.
  EXPECT_EQ(stage.size(), QSize(device.cx, device.cy));
  EXPECT_EQ(stage.devicePixelRatio(), ratio);
  // Laid out over the view's own picture size, give or take the rounding of a zoom.
  EXPECT_NEAR(stage.deviceIndependentSize().width(), logical.cx, 1.0);
  EXPECT_NEAR(stage.deviceIndependentSize().height(), logical.cy, 1.0);
  // The grabbed view: the stage's corner falls on the device pixel it was composed at.
  const QImage shown = view->viewport()->grab().toImage();
  EXPECT_EQ(shown.size(), view->viewport()->size() * ratio);
  // The corner is found in logical coordinates first and only then scaled: with a ratio of 2 and a
  // scroll of (150, 200) it lands at (500, 400).
  const QPoint corner = (QPointF(400, 400) - QPointF(view->scrollPosition())).toPoint() * ratio;
  ASSERT_TRUE(shown.rect().contains(corner));
  EXPECT_EQ(QColor(shown.pixel(corner)), QColor(0, 0, 255));
  EXPECT_EQ(QColor(shown.pixel(corner - QPoint(1, 1))), QColor(64, 64, 64));
}

TEST_F(StudioStageView, FullScreenPlaybackShowsTheStageFittedOnBlack) {
  doc().settings()->backColor = RGB(255, 0, 0);
  doc().ZoomPercent = 50;
  doc().IsFullScreen = 1;
  doc().IsPlaying = 1;
  // Full-screen mode is expected to give the document a FullScreenWindow; the test stops if the
  // cast finds none.
  auto* window = dynamic_cast<FullScreenWindow*>(doc().FullScreenWindow);
  ASSERT_NE(window, nullptr);
  // A wider screen: the 640 x 480 stage fills the height, 800 x 600 from x = 100.
  window->setGeometry(0, 0, 1000, 600);
  window->show();
  // Repaints with the stage hint so the window shows the red stage before it is grabbed.
  doc().UpdateAllViews(studio::UpdateStage);
  const QImage shown = window->grab().toImage();
  ASSERT_EQ(shown.size(), QSize(1000, 600));
  // Column 99 is the last one of the left black bar, since the fitted stage starts at x = 100.
  EXPECT_EQ(QColor(shown.pixel(99, 300)), QColor(Qt::black));
  // These points lie a few pixels inside the stage's top-left and bottom-right corners.
  EXPECT_EQ(QColor(shown.pixel(102, 2)), QColor(255, 0, 0));
  EXPECT_EQ(QColor(shown.pixel(897, 597)), QColor(255, 0, 0));
  // x = 900 is the first column right of the 800-wide stage, in the right black bar.
  EXPECT_EQ(QColor(shown.pixel(900, 300)), QColor(Qt::black));
  window->hide();
  doc().IsPlaying = 0;
  doc().IsFullScreen = 0;
}

TEST_F(StudioStageView, DroppedFilesOpenLikeTheOpenCommand) {
  CTavEngine engine;
  ProjectSettings settings;
  settings.width = 1000;
  SafeSaveFile out(dir + "/dropped.nap");
  ASSERT_TRUE(out.open());
  // Only the width is changed to 1000; the height keeps the value the check below expects, 480.
  ASSERT_TRUE(codec::writeProject(engine, settings, out.file()));
  // The drop must find a complete file, so the save is committed before any event is sent.
  ASSERT_TRUE(out.commit());

  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(QString::fromStdString(dir + "/dropped.nap"))});
  CMainFrame* frame = app->mainFrame();
  QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(frame, &enter);
  // The frame must accept the drag on enter for the drop to be delivered.
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(frame, &drop);
  // The stage size and path come from the dropped file, as they would from the Open command.
  EXPECT_EQ(doc().StageSize, CSize(1000, 480));
  EXPECT_EQ(doc().pathName(), dir + "/dropped.nap");
  EXPECT_EQ(app->view()->stageBuffer().size(),
            studio::stageBufferSize(CSize(1000, 480), doc().ZoomPercent, doc().StageMargin));
}

// No started application: a bare document built on a memory clipboard and prompts that answer
// nothing.
TEST(StudioProgressDialog, ShowsEachStepAndClosesWhenTheWorkerIsDone) {
  widget_test::application();
  studio::MemoryClipboard clipboard;
  // Prompts that show nothing and answer with empty paths or Cancel, so no question can block
  // exec().
  class NoPrompts : public studio::UserPrompts {
    void message(const std::string&, studio::MessageIcon) override {}
    std::string chooseFileToOpen(const std::string&) override { return {}; }
    std::string chooseFileToSave(const std::string&, const std::string&,
                                 const std::string&) override {
      return {};
    }
    studio::SaveAnswer askToSave(const std::string&) override { return studio::SaveAnswer::Cancel; }
  } prompts;
  CTavrinexDoc doc(clipboard, prompts);
  CMemFile file;
  ProgressDialog dialog(doc, studio::ProgressMode::Save, file, nullptr);
  // exec() returns Accepted once the save worker has finished, with no button pressed.
  EXPECT_EQ(dialog.exec(), QDialog::Accepted);
  EXPECT_TRUE(dialog.saved());
  EXPECT_EQ(dialog.windowTitle(),
            QStringLiteral("現在プロジェクトを保存しています。しばらくお待ちください。"));
  EXPECT_EQ(dialog.statusText(), QStringLiteral("ラベル情報を書き込んでいます。"));
  // A saved project is longer than 12 bytes, the size of the non-project buffer below.
  EXPECT_GT(file.GetLength(), 12);

  // Twelve bytes that are not a project's header; the load still ends with the dialog accepted,
  // and the outcome names the reason.
  CMemFile notAProject(std::vector<BYTE>{'n', 'o', 't', ' ', 'a', ' ', 'p', 'r', 'o', 'j', 0, 0});
  ProgressDialog load(doc, studio::ProgressMode::Load, notAProject, nullptr);
  EXPECT_EQ(load.exec(), QDialog::Accepted);
  EXPECT_EQ(load.outcome(), codec::ReadOutcome::WrongMagic);
}

}  // namespace
