/*
 * Drives the preview commands through the main frame's actions and toolbar buttons, then reads the
 * document's frame counter and playing flag and the preview's frame timer. Each test gets a fresh
 * app from the AppTest fixture and looks actions up by command id. The full-screen window is
 * reached through the document's FullScreenWindow pointer.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include "engine/render/render_fixture.h"
#include "studio/preview/widgets/preview_controller.h"
#include "studio/shell/command_ids.h"
#include "studio/shell/widgets/mainframe.h"
#include "widget_fixture.h"

namespace {

class StudioPreviewWiring : public widget_test::AppTest {
protected:
  QAction* action(int id) { return app->mainFrame()->action(id); }
  // dynamic_cast gives null when the pointer is null or not a QWidget, which the full-screen test
  // stops on with ASSERT_NE.
  QWidget* fullScreenWindow() { return dynamic_cast<QWidget*>(app->document().FullScreenWindow); }
};

TEST_F(StudioPreviewWiring, PlayTicksOnTheTimerAndStopEndsIt) {
  CTavrinexDoc& doc = app->document();
  // Stores one cell so the score is not empty before playback starts.
  render_test::storeCell(*doc.engine()->score, 1, render_test::cellOf(1, 500, 10, 10, 4, 4));
  action(command::kPlay)->trigger();
  // The tick interval is 33 ms per unit of the project's speed setting, so speed 2 would tick
  // every 66 ms.
  EXPECT_EQ(app->preview()->frameTimer().interval(), 33 * doc.settings()->speed);
  // The wait must outlast at least one tick for the frame to move; 300 ms does so for any speed up
  // to 9 (9 × 33 = 297 ms).
  QTest::qWait(300);
  EXPECT_GT(doc.CurrentFrame, 0);
  action(command::kStop)->trigger();
  EXPECT_FALSE(app->preview()->frameTimer().isActive());
  const int stoppedAt = doc.CurrentFrame;
  // A further wait after Stop must leave the frame where it stopped, so no tick may still be
  // pending.
  QTest::qWait(100);
  EXPECT_EQ(doc.CurrentFrame, stoppedAt);
}

TEST_F(StudioPreviewWiring, FullScreenButtonShowsItsStateAndAKeyEndsPlayback) {
  CTavrinexDoc& doc = app->document();
  QAction* toggle = action(command::kFullScreen);
  toggle->trigger();
  EXPECT_TRUE(toggle->isChecked());
  // Pressed alone it already plays in full screen.
  QWidget* window = fullScreenWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(doc.IsPlaying, 1);
  action(command::kPlay)->trigger();
  EXPECT_TRUE(window->isVisible());
  QTest::keyClick(window, Qt::Key_Space);
  EXPECT_FALSE(window->isVisible());
  EXPECT_EQ(doc.IsPlaying, 0);
  EXPECT_FALSE(app->preview()->frameTimer().isActive());
  toggle->trigger();
  EXPECT_FALSE(toggle->isChecked());
}

TEST_F(StudioPreviewWiring, SteppingButtonsRepeatWhileHeld) {
  CTavrinexDoc& doc = app->document();
  QToolBar* bar = app->mainFrame()->mainToolBar();
  auto* forward = qobject_cast<QToolButton*>(bar->widgetForAction(action(command::kFrameForward)));
  ASSERT_NE(forward, nullptr);
  QTest::mousePress(forward, Qt::LeftButton);
  // Holding the button for a second must repeat the step, so the frame passes the single step a
  // click gives.
  QTest::qWait(1000);
  QTest::mouseRelease(forward, Qt::LeftButton);
  EXPECT_GE(doc.CurrentFrame, 2);  // more than the one step of a click
  const int held = doc.CurrentFrame;
  QTest::mouseClick(bar->widgetForAction(action(command::kFrameBack)), Qt::LeftButton);
  EXPECT_EQ(doc.CurrentFrame, held - 1);
  action(command::kFirstFrame)->trigger();
  EXPECT_EQ(doc.CurrentFrame, 0);
}

}  // namespace
