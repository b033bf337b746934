// The edit menu's undo and redo: texts naming the step, shortcuts, enabled
// states, the title's modified mark and the windows' keys.

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QWindow>

#include "engine/score/framedata.h"
#include "studio/shell/command_ids.h"
#include "studio/stage/stage_editing.h"
#include "studio/stage/widgets/tavrinex_view.h"
#include "widget_fixture.h"

namespace {

class StudioHistoryWiring : public widget_test::AppTest {
protected:
  // Both actions are looked up by command id, the same actions the menu and the shortcuts trigger.
  QAction* undo() { return app->mainFrame()->action(command::kEditUndo); }
  QAction* redo() { return app->mainFrame()->action(command::kEditRedo); }
  CTavrinexDoc& doc() { return app->document(); }
  void placeAndNudge() {
    itemdata cell = storedCell(1, 0, 100, 100, 40, 30);
    doc().engine()->score->Set(1, &cell);
    doc().SelectedTrack = 0;
    // Selection range and current frame are all 0, so the nudge acts on frame 0 of track 0, which
    // is the score's track 1.
    doc().SelectionStart = doc().SelectionEnd = doc().CurrentFrame = 0;
    // Moves the cell 5 pixels right, from x 100 to 105, as one history step named after moving a
    // cell.
    studio::nudgeSelection(doc(), 5, 0);
    doc().UpdateAllViews(0);  // the stage puts its tracker on the selected cell
  }
};

TEST_F(StudioHistoryWiring, TheEditMenuNamesTheStepAndFollowsTheHistory) {
  // The edit menu is the second entry of the menu bar, and undo and redo are its first two
  // actions.
  QMenu* edit = app->mainFrame()->menuBar()->actions().at(1)->menu();
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->actions().at(0), undo());
  EXPECT_EQ(edit->actions().at(1), redo());
  EXPECT_EQ(undo()->text(), QStringLiteral("元に戻す(&U)"));
  EXPECT_EQ(redo()->text(), QStringLiteral("やり直し(&R)"));
  EXPECT_FALSE(undo()->isEnabled());
  EXPECT_FALSE(redo()->isEnabled());
  EXPECT_EQ(undo()->shortcuts(), (QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_Z),
                                                      QKeySequence(Qt::ALT | Qt::Key_Backspace)}));
  EXPECT_EQ(redo()->shortcuts(),
            (QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_Y),
                                 QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)}));

  placeAndNudge();
  EXPECT_TRUE(undo()->isEnabled());
  EXPECT_EQ(undo()->text(), QStringLiteral("元に戻す: セルの移動(&U)"));
  EXPECT_FALSE(redo()->isEnabled());
  // The asterisk after the untitled name marks unsaved changes.
  EXPECT_TRUE(app->mainFrame()->windowTitle().startsWith(QStringLiteral("無題*")));

  undo()->trigger();
  EXPECT_EQ(doc().engine()->score->Get(1, 0).x, 100);
  EXPECT_FALSE(undo()->isEnabled());
  EXPECT_TRUE(redo()->isEnabled());
  EXPECT_EQ(redo()->text(), QStringLiteral("やり直し: セルの移動(&R)"));
  // Back at the saved state: the title loses its mark.
  EXPECT_EQ(app->mainFrame()->windowTitle(), QStringLiteral("無題 - タヴリン"));

  redo()->trigger();
  EXPECT_EQ(doc().engine()->score->Get(1, 0).x, 105);
  EXPECT_TRUE(app->mainFrame()->windowTitle().startsWith(QStringLiteral("無題*")));
}

TEST_F(StudioHistoryWiring, TheShortcutsReachUndoAndRedoFromTheStage) {
  placeAndNudge();
  app->view()->setFocus();
  app->mainFrame()->activateWindow();
  // Through the window, as the platform delivers keys, so shortcuts apply.
  QWindow* window = app->mainFrame()->windowHandle();
  ASSERT_NE(window, nullptr);
  QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(doc().engine()->score->Get(1, 0).x, 100);
  QTest::keyClick(window, Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(doc().engine()->score->Get(1, 0).x, 105);
  // Alt+Backspace is undo's second shortcut, Ctrl+Shift+Z redo's second one.
  QTest::keyClick(window, Qt::Key_Backspace, Qt::AltModifier);
  EXPECT_EQ(doc().engine()->score->Get(1, 0).x, 100);
  QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(doc().engine()->score->Get(1, 0).x, 105);
}

TEST_F(StudioHistoryWiring, AHeldArrowKeyIsOneStep) {
  placeAndNudge();
  app->view()->setFocus();
  // The press moves x from 105 to 106, and each of the five auto-repeat presses adds one more,
  // ending at 111.
  QTest::keyPress(app->view(), Qt::Key_Right);
  for (int i = 0; i < 5; ++i) {
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(app->view(), &repeat);
  }
  QTest::keyRelease(app->view(), Qt::Key_Right);
  EXPECT_EQ(doc().engine()->score->Get(1, 0).x, 111);
  // Two steps: the nudge from placeAndNudge and the whole held key. Undo therefore goes back to
  // 105, not to 110.
  EXPECT_EQ(doc().history().size(), 2u);
  undo()->trigger();
  EXPECT_EQ(doc().engine()->score->Get(1, 0).x, 105);
}

TEST_F(StudioHistoryWiring, NewStartsAnEmptyHistory) {
  placeAndNudge();
  // With the flag cleared, New replaces a document that counts as unchanged.
  doc().SetModifiedFlag(false);
  app->mainFrame()->action(command::kFileNew)->trigger();
  EXPECT_FALSE(undo()->isEnabled());
  EXPECT_FALSE(redo()->isEnabled());
  // With an empty history, the undo text loses its step name.
  EXPECT_EQ(undo()->text(), QStringLiteral("元に戻す(&U)"));
}

}  // namespace
