/*
 * Widget tests for the timeline window inside a started application: the fixture shows and sizes
 * it, then keeps its timeline view, whose layout turns frames and rows into pixel positions. The
 * tests drive the view with mouse, key, wheel and drop events and through its popup menu. They
 * then check the document's selection, current frame and play state, and the score's cells. The
 * popup's undo and redo entries are compared with the main frame's edit actions, and Ctrl+Z must
 * reach the main frame's undo command.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTest>

#include "engine/score/framedata.h"
#include "studio/shell/command_ids.h"
#include "studio/shell/edit.h"
#include "studio/shell/widgets/mainframe.h"
#include "studio/stage/widgets/tavrinex_view.h"
#include "studio/timeline/timeline_drop.h"
#include "studio/timeline/widgets/timeline_menu.h"
#include "studio/timeline/widgets/timeline_window.h"
#include "widget_fixture.h"

namespace {

class TimelineWindowTest : public widget_test::AppTest {
protected:
  void SetUp() override {
    AppTest::SetUp();
    if (HasFatalFailure()) return;
    // The window is shown and resized before events are processed, so the layout has its real size
    // when cell points are computed.
    app->view()->timelineWindow()->show();
    app->view()->timelineWindow()->resize(700, 400);
    QApplication::processEvents();
    timeline = app->view()->timelineView();
    // Every test uses timeline, so a missing view stops the test here.
    ASSERT_NE(timeline, nullptr);
  }
  CTavrinexDoc& doc() { return app->document(); }
  framedata& score() { return *doc().engine()->score; }
  // The middle of a frame's cell in a timeline row.
  QPoint cellPoint(int frame, int row) const {
    const studio::TimelineLayout& layout = timeline->layout();
    // A cell's centre is its column's left edge plus half the column width, and its row's top plus
    // half the row height: columnLeft 40 and width 8 give x = 44.
    return QPoint(layout.columnLeft(frame) + layout.columnWidth / 2,
                  layout.rowTop(row) + layout.rowHeight / 2);
  }
  // Stores a 10 by 10 cell showing member on track at frame.
  void storeCell(int track, int frame, int member) {
    itemdata cell;
    cell.member = member;
    cell.frame = frame;
    cell.width = cell.height = 10;
    score().Set(track, &cell);
  }
  // Finds an action by its text, going one submenu deeper when path1 is given; returns nullptr
  // when no top-level text matches.
  QAction* menuAction(QMenu* menu, const char* path0, const char* path1 = nullptr) {
    for (QAction* action : menu->actions()) {
      if (action->text() != QString::fromUtf8(path0)) continue;
      if (!path1) return action;
      return menuAction(action->menu(), path1);
    }
    return nullptr;
  }

  TimelineWindow* timeline = nullptr;
};

TEST_F(TimelineWindowTest, PopupUndoAndRedoAreNamedAndEnabledAsInTheEditMenu) {
  // The menu is built with a handler that ignores commands; the test owns it and deletes it at the
  // end.
  QMenu* menu = buildTimelineMenu(timeline, [](int) {});
  auto entry = [menu](int id) -> QAction* {
    for (QAction* action : menu->actions()) {
      if (action->data().toInt() == id) return action;
    }
    return nullptr;
  };
  auto expectAsEditMenu = [&](bool canUndo, bool canRedo) {
    // refreshTimelineMenu sets the entries' texts and enabled states from the document before each
    // check.
    refreshTimelineMenu(menu, doc());
    for (const auto& [id, enabled] :
         {std::pair{command::kEditUndo, canUndo}, std::pair{command::kEditRedo, canRedo}}) {
      QAction* popup = entry(id);
      ASSERT_NE(popup, nullptr);
      EXPECT_EQ(popup->isEnabled(), enabled) << id;
      // The popup's text must equal the main frame's action of the same id, so both show the same
      // undo name.
      EXPECT_EQ(popup->text(), app->mainFrame()->action(id)->text()) << id;
    }
  };
  expectAsEditMenu(false, false);
  {
    studio::Edit edit(doc(), "セルの削除");
    storeCell(3, 2, 1);
  }
  expectAsEditMenu(true, false);
  EXPECT_TRUE(entry(command::kEditUndo)->text().contains(QStringLiteral("セルの削除")));
  // After Undo the step can only be redone.
  doc().Undo();
  expectAsEditMenu(false, true);
  delete menu;
}

TEST_F(TimelineWindowTest, DraggingInTheTrackAreaSelects) {
  // SelectedTrack counts rows from 0, while the score's tracks in these tests are one higher: row
  // 3 is score track 4.
  QTest::mousePress(timeline, Qt::LeftButton, {}, cellPoint(2, 1));
  QTest::mouseMove(timeline, cellPoint(5, 1));
  // The release point, not the last move, ends the selection: 6, not 5. The current frame is set
  // where the press was.
  QTest::mouseRelease(timeline, Qt::LeftButton, {}, cellPoint(6, 1));
  EXPECT_EQ(doc().SelectedTrack, 1);
  EXPECT_EQ(doc().SelectionStart, 2);
  EXPECT_EQ(doc().SelectionEnd, 6);
  EXPECT_EQ(doc().CurrentFrame, 2);
}

TEST_F(TimelineWindowTest, ContextMenuLinksTheSelection) {
  storeCell(2, 3, 1);
  storeCell(2, 8, 2);
  // Selected row 1 is score track 2, where both cells were stored.
  doc().SelectedTrack = 1;
  doc().SelectionStart = 0;
  doc().SelectionEnd = 10;
  QAction* straight = menuAction(timeline->contextMenu(), "連結化", "直線");
  ASSERT_NE(straight, nullptr);
  straight->trigger();
  // The first cell gets the straight-link flag, and frame 5, between 3 and 8, becomes an
  // interpolated cell.
  EXPECT_EQ(score().Get(2, 3).flags, kLinkStraight);
  EXPECT_EQ(score().Get(2, 5).interpolated, 1);
  EXPECT_EQ(doc().SelectionStart, 3);  // tightened first
  EXPECT_EQ(doc().SelectionEnd, 8);
  EXPECT_TRUE(doc().IsModified());
}

TEST_F(TimelineWindowTest, MenuEntriesInTheirOrder) {
  QStringList texts;
  for (QAction* action : timeline->contextMenu()->actions()) {
    // Separators are written as "-" so that order and grouping are checked in one string.
    texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
  }
  EXPECT_EQ(
      texts.join(' ').toStdString(),
      "切り取り コピー 貼り付け 削除 - 元に戻す やり直し - フレーム挿入 フレーム削除 トラック挿入 "
      "トラック削除 - 連結化 連結解除 - グループ化 グループ解除 - エフェクト効果 "
      "フレームファンクション ステージに合わせる - 自動作成");
}

TEST_F(TimelineWindowTest, DeleteKeyErasesAndCtrlZGoesToTheMainWindow) {
  storeCell(1, 4, 1);
  doc().SelectedTrack = 0;
  doc().SelectionStart = doc().SelectionEnd = 4;
  QTest::keyClick(timeline, Qt::Key_Delete);
  // Delete clears the selected cell: row 0 at frame 4 is score track 1.
  EXPECT_EQ(score().Get(1, 4).member, 0);

  int undone = 0;
  // Hooks a counter to the main frame's undo command, so the test sees the command arrive.
  app->mainFrame()->onCommand(command::kEditUndo, [&undone] { ++undone; });
  QTest::keyClick(timeline, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(undone, 1);
  QTest::keyClick(timeline, Qt::Key_Z);  // without Ctrl nothing is sent
  EXPECT_EQ(undone, 1);
}

TEST_F(TimelineWindowTest, CastMemberDropsPlaceACellAtTheFrame) {
  QMimeData data;
  // The cast-member format carries "0", the first member, which lands in the score as member 1.
  data.setData(QString::fromLatin1(studio::kCastMemberMime), "0");
  const QPoint target = cellPoint(7, 3);
  QDragEnterEvent enter(target, Qt::CopyAction, &data, Qt::LeftButton, {});
  QApplication::sendEvent(timeline, &enter);
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(target), Qt::CopyAction, &data, Qt::LeftButton, {});
  QApplication::sendEvent(timeline, &drop);
  EXPECT_EQ(score().Get(4, 7).member, 1);
  // The drop also moves the current frame to the drop column.
  EXPECT_EQ(doc().CurrentFrame, 7);

  QMimeData other;
  other.setText(QStringLiteral("0"));
  QDragEnterEvent refused(target, Qt::CopyAction, &other, Qt::LeftButton, {});
  QApplication::sendEvent(timeline, &refused);
  // Plain text is refused on enter, so no drop would be delivered.
  EXPECT_FALSE(refused.isAccepted());
}

TEST_F(TimelineWindowTest, ButtonsAndWheelChangeColumnsAndScroll) {
  const int width = timeline->layout().columnWidth;
  QPushButton* narrower = nullptr;
  for (auto* button : timeline->findChildren<QPushButton*>()) {
    if (button->text() == QStringLiteral("-")) narrower = button;
  }
  ASSERT_NE(narrower, nullptr);
  // The "-" button narrows the columns by one pixel.
  narrower->click();
  EXPECT_EQ(timeline->layout().columnWidth, width - 1);

  // One wheel step down (-120) scrolls the rows by one track.
  QWheelEvent down(QPointF(300, 100), timeline->mapToGlobal(QPointF(300, 100)), {}, {0, -120},
                   Qt::NoButton, {}, Qt::NoScrollPhase, false);
  QApplication::sendEvent(timeline, &down);
  EXPECT_EQ(timeline->layout().firstTrack, 1);
  // With Ctrl held, one wheel step up widens the columns by one, back to the starting width.
  QWheelEvent wider(QPointF(300, 100), timeline->mapToGlobal(QPointF(300, 100)), {}, {0, 120},
                    Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(timeline, &wider);
  EXPECT_EQ(timeline->layout().columnWidth, width);
}

}  // namespace

namespace {

TEST_F(TimelineWindowTest, PlaybackKeysStepPlayAndGoBackToTheStart) {
  // A length of 200 leaves room to step forward from frame 5.
  doc().settings()->length = 200;
  doc().CurrentFrame = 5;
  QTest::keyClick(timeline, Qt::Key_Right);
  QTest::keyClick(timeline, Qt::Key_Right);
  EXPECT_EQ(doc().CurrentFrame, 7);
  QTest::keyClick(timeline, Qt::Key_Left);
  EXPECT_EQ(doc().CurrentFrame, 6);
  QTest::keyClick(timeline, Qt::Key_Space);
  EXPECT_EQ(doc().IsPlaying, 1);
  QTest::keyClick(timeline, Qt::Key_Space);
  EXPECT_EQ(doc().IsPlaying, 0);
  QTest::keyClick(timeline, Qt::Key_Home);
  EXPECT_EQ(doc().CurrentFrame, 0);
  // The stage takes the same keys while no cell is selected there.
  doc().CurrentFrame = 3;
  doc().SelectedTrack = -1;
  // With SelectedTrack at -1 the stage view takes the arrow and Home keys as the timeline does.
  QTest::keyClick(app->view(), Qt::Key_Right);
  EXPECT_EQ(doc().CurrentFrame, 4);
  QTest::keyClick(app->view(), Qt::Key_Home);
  EXPECT_EQ(doc().CurrentFrame, 0);
}

}  // namespace
