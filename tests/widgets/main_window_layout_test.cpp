/*
 * Tests the main window's layout and zoom. The cast, timeline and information panels must start
 * docked left, bottom and right around the central stage without overlapping, float and dock
 * again, and come back as they were at the next start. The reset restores the default docks, and a
 * saved position off every screen also gives them. restart() closes the frame and builds a new
 * application on the same settings file. Further tests check fit-to-window, zooming in about the
 * view's centre or about the mouse with Ctrl and the wheel, the status bar's zoom label, and
 * projects that open fitted when too large.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QStatusBar>
#include <QWheelEvent>

#include "engine/codec/container.h"
#include "engine/render/tavengine.h"
#include "platform/file.h"
#include "studio/shell/command_ids.h"
#include "studio/shell/profile.h"
#include "studio/shell/widgets/mainframe.h"
#include "studio/shell/widgets/tool_window.h"
#include "studio/stage/widgets/tavrinex_view.h"
#include "widget_fixture.h"

namespace {

class StudioMainWindowLayout : public widget_test::AppTest {
protected:
  QAction* action(int id) { return app->mainFrame()->action(id); }
  std::vector<ToolWindow*> panels() {
    return {app->view()->castWindow(), app->view()->timelineWindow(),
            app->view()->informationWindow()};
  }
  // A second start of the program on the same settings file.
  void restart() {
    // Clearing the flag lets close() succeed without asking about unsaved changes.
    app->document().SetModifiedFlag(false);
    ASSERT_TRUE(app->mainFrame()->close());
    app.reset();
    // The new instance reads the same settings file the closing one wrote its layout to.
    app = std::make_unique<CTavrinexApp>(dir + "/tavrin.ini");
    ASSERT_TRUE(app->InitInstance({}, false));
    QApplication::processEvents();
  }
  void expectDefaultDocks() {
    CMainFrame* frame = app->mainFrame();
    EXPECT_EQ(frame->dockWidgetArea(app->view()->castWindow()), Qt::LeftDockWidgetArea);
    EXPECT_EQ(frame->dockWidgetArea(app->view()->informationWindow()), Qt::RightDockWidgetArea);
    EXPECT_EQ(frame->dockWidgetArea(app->view()->timelineWindow()), Qt::BottomDockWidgetArea);
    for (ToolWindow* panel : panels()) {
      EXPECT_FALSE(panel->isFloating()) << panel->windowTitle().toStdString();
      EXPECT_TRUE(panel->isVisible()) << panel->windowTitle().toStdString();
    }
  }
  QString zoomText() {
    for (QLabel* label : app->mainFrame()->statusBar()->findChildren<QLabel*>()) {
      // The label is found by its accessible name, because its text changes with the zoom.
      if (label->accessibleName() == QStringLiteral("表示倍率")) return label->text();
    }
    // With no such label an empty string comes back, and every comparison with it fails.
    return QString();
  }
};

TEST_F(StudioMainWindowLayout, PanelsStartDockedAroundTheStageClearOfEachOther) {
  QApplication::processEvents();
  expectDefaultDocks();
  CMainFrame* frame = app->mainFrame();
  EXPECT_EQ(frame->centralWidget(), app->view());
  const QStringList titles{QStringLiteral("登録メンバー"), QStringLiteral("タイムライン"),
                           QStringLiteral("インフォメーション")};
  std::vector<QRect> areas{app->view()->geometry()};
  for (ToolWindow* panel : panels()) {
    EXPECT_TRUE(titles.contains(panel->windowTitle()));
    areas.push_back(panel->geometry());
  }
  // Each pair of areas is compared once. Empty areas fail too, since an empty area would never
  // intersect anything.
  for (std::size_t i = 0; i < areas.size(); ++i) {
    EXPECT_FALSE(areas[i].isEmpty());
    for (std::size_t j = i + 1; j < areas.size(); ++j) {
      EXPECT_FALSE(areas[i].intersects(areas[j])) << i << " and " << j;
    }
  }
}

TEST_F(StudioMainWindowLayout, APanelFloatsAndDocksAgain) {
  ToolWindow* cast = app->view()->castWindow();
  cast->setFloating(true);
  EXPECT_TRUE(cast->isFloating());
  EXPECT_TRUE(cast->isVisible());
  EXPECT_TRUE(cast->isWindow());
  cast->setFloating(false);
  EXPECT_FALSE(cast->isWindow());
  EXPECT_EQ(app->mainFrame()->dockWidgetArea(cast), Qt::LeftDockWidgetArea);
}

TEST_F(StudioMainWindowLayout, TheLayoutComesBackAtTheNextStart) {
  app->view()->castWindow()->placeAt(CRect(100, 60, 400, 500));
  app->view()->informationWindow()->hide();
  app->mainFrame()->addDockWidget(Qt::TopDockWidgetArea, app->view()->timelineWindow());
  QApplication::processEvents();
  restart();
  ToolWindow* cast = app->view()->castWindow();
  EXPECT_TRUE(cast->isFloating());
  EXPECT_EQ(cast->screenRect(), CRect(100, 60, 400, 500));
  EXPECT_FALSE(app->view()->informationWindow()->isVisible());
  // The menu's check mark follows the hidden panel.
  EXPECT_FALSE(action(command::kInformationWindow)->isChecked());
  EXPECT_EQ(app->mainFrame()->dockWidgetArea(app->view()->timelineWindow()), Qt::TopDockWidgetArea);

  // The reset brings back the default docks.
  action(command::kResetWindowLayout)->trigger();
  QApplication::processEvents();
  expectDefaultDocks();
}

TEST_F(StudioMainWindowLayout, ALayoutSavedForAScreenThatIsGoneGivesTheDefault) {
  app->view()->castWindow()->placeAt(CRect(100, 60, 400, 500));
  QApplication::processEvents();
  ASSERT_TRUE(app->mainFrame()->close());
  {
    // The floating cast was on a monitor at the right that is gone now.
    studio::Profile settings(dir + "/tavrin.ini");
    settings.writeInt("MemberDlgPos", "x", 5000);
    settings.writeInt("MemberDlgPos", "w", 5300);
  }
  // The settings are edited after the close, so the layout written on closing does not overwrite
  // the edited values before the new instance reads them.
  app.reset();
  app = std::make_unique<CTavrinexApp>(dir + "/tavrin.ini");
  ASSERT_TRUE(app->InitInstance({}, false));
  QApplication::processEvents();
  expectDefaultDocks();
}

TEST_F(StudioMainWindowLayout, ZoomFitsTheStageAndShowsInTheStatusBar) {
  CTavrinexView* view = app->view();
  CTavrinexDoc& doc = app->document();
  QApplication::processEvents();
  const QSize page = view->viewport()->size();
  ASSERT_GT(page.width(), 100);
  EXPECT_EQ(zoomText(), QStringLiteral("表示倍率 %1%").arg(doc.ZoomPercent));

  QAction* fit = action(command::kZoomFit);
  ASSERT_NE(fit, nullptr);
  EXPECT_EQ(fit->text(), QStringLiteral("ウィンドウに合わせる"));
  EXPECT_EQ(fit->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_0));
  fit->trigger();
  const int fitted = doc.ZoomPercent;
  EXPECT_EQ(zoomText(), QStringLiteral("表示倍率 %1%").arg(fitted));
  // The whole stage is in the view, and the stage's corners are on screen.
  const QPoint origin = view->scrollPosition();
  // The stage rectangle in viewport coordinates is the margin minus the scroll, with the stage
  // size scaled by the zoom: a 640×480 stage at 50 % is 320×240.
  const QRect stage(QPoint(doc.StageMargin.cx, doc.StageMargin.cy) - origin,
                    QSize(doc.StageSize.cx * fitted / 100, doc.StageSize.cy * fitted / 100));
  EXPECT_TRUE(view->viewport()->rect().contains(stage)) << fitted;

  // Zooming in keeps the view's centre on the same stage point.
  auto stagePointAtCentre = [&] {
    // Maps the viewport centre back to stage pixels. For example, picture x 600 with a margin of
    // 400 at 200 % gives (600 − 400) × 100 / 200 = 100.
    const QPoint centre = view->viewport()->rect().center() + view->scrollPosition();
    return QPointF(double(centre.x() - doc.StageMargin.cx) * 100 / doc.ZoomPercent,
                   double(centre.y() - doc.StageMargin.cy) * 100 / doc.ZoomPercent);
  };
  const QPointF before = stagePointAtCentre();
  action(command::kZoomIn)->trigger();
  EXPECT_GT(doc.ZoomPercent, fitted);
  const QPointF after = stagePointAtCentre();
  // A tolerance of two stage pixels allows for whole-pixel scroll positions.
  EXPECT_NEAR(after.x(), before.x(), 2.0);
  EXPECT_NEAR(after.y(), before.y(), 2.0);

  // Ctrl and the wheel zoom about the point under the mouse.
  const QPoint mouse(30, 40);
  auto stagePointAt = [&](QPoint point) {
    const QPoint picture = point + view->scrollPosition();
    return QPointF(double(picture.x() - doc.StageMargin.cx) * 100 / doc.ZoomPercent,
                   double(picture.y() - doc.StageMargin.cy) * 100 / doc.ZoomPercent);
  };
  const QPointF underMouse = stagePointAt(mouse);
  const int zoomBefore = doc.ZoomPercent;
  // An angle delta of 120 is one wheel notch away from the user; with Ctrl held it zooms in.
  QWheelEvent wheel(mouse, view->viewport()->mapToGlobal(mouse), QPoint(), QPoint(0, 120),
                    Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(view->viewport(), &wheel);
  EXPECT_GT(doc.ZoomPercent, zoomBefore);
  EXPECT_NEAR(stagePointAt(mouse).x(), underMouse.x(), 2.0);
  EXPECT_NEAR(stagePointAt(mouse).y(), underMouse.y(), 2.0);
  EXPECT_EQ(zoomText(), QStringLiteral("表示倍率 %1%").arg(doc.ZoomPercent));
}

TEST_F(StudioMainWindowLayout, AProjectTooLargeForTheViewOpensFitted) {
  const struct {
    int width;
    int height;
  } projects[] = {{1600, 1200}, {320, 240}};
  for (const auto& project : projects) {
    // The same path is used for both projects, and each write replaces the one before.
    const std::string path = dir + "/stage.nap";
    {
      CTavEngine engine;
      ProjectSettings settings;
      settings.width = project.width;
      settings.height = project.height;
      SafeSaveFile out(path);
      ASSERT_TRUE(out.open());
      ASSERT_TRUE(codec::writeProject(engine, settings, out.file()));
      ASSERT_TRUE(out.commit());
    }
    ASSERT_TRUE(app->files().openDocument(path));
    QApplication::processEvents();
    CTavrinexDoc& doc = app->document();
    const QSize page = app->view()->viewport()->size();
    // Fitting leaves 8 pixels of room on every side.
    const bool fitsAt100 =
        project.width + 16 <= page.width() && project.height + 16 <= page.height();
    if (fitsAt100) {
      EXPECT_EQ(doc.ZoomPercent, 100);
    } else {
      EXPECT_LT(doc.ZoomPercent, 100);
      // A fitted stage, scaled by the zoom, is no larger than the page on either axis.
      EXPECT_LE(project.width * doc.ZoomPercent / 100, page.width());
      EXPECT_LE(project.height * doc.ZoomPercent / 100, page.height());
    }
    EXPECT_EQ(zoomText(), QStringLiteral("表示倍率 %1%").arg(doc.ZoomPercent));
  }
}

}  // namespace
