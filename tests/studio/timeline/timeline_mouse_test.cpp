/*
 * Tests the timeline's mouse handling against the layout's hit test. The fixture sets up a 625 by
 * 400 window, turns a frame and row into the centre point of that cell, hit-tests the point and
 * passes the result to a TimelineMouse acting on the document. Tests then check the drag mode,
 * selection, current frame, stored cells and labels, undo history, scroll position and the last
 * hint the view recorded. A drag gets the layout itself, not a hit, so a drag past an edge can
 * change the layout's first frame.
 */
#include "studio/timeline/timeline_mouse.h"

#include "studio/shell/memory_clipboard.h"
#include "timeline_fixture.h"

namespace {

using studio::DragMode;
using studio::TimelineZone;

class TimelineMouseTest : public timeline_test::TimelineTest {
protected:
  TimelineMouseTest() {
    layout.client = CSize(625, 400);  // 25 columns of 20 pixels, 16-pixel bars
    layout.barSize = 16;
    doc.settings()->length = 200;
  }
  // The centre of a frame's cell in a row (-1 the background, -2 the label row).
  CPoint at(int frame, int row) const {
    // Rows are counted from the grid, so the two rows above it come first: row -2 lands in window
    // row 0 and row 0 in window row 2.
    return CPoint(layout.columnLeft(frame) + layout.columnWidth / 2,
                  (row + 2) * layout.rowHeight + layout.rowHeight / 2);
  }
  studio::TimelineHit hit(CPoint point) const { return studio::hitTest(layout, point); }
  void press(CPoint point, bool shift = false) { mouse.press(doc, hit(point), shift); }
  // Always passes the button as held, so every call scrolls and extends like a real drag; hovering
  // is tested by calling move directly.
  void drag(CPoint point) { mouse.move(doc, layout, point, true); }
  void release(CPoint point) { mouse.release(doc, hit(point)); }

  studio::TimelineLayout layout;
  studio::TimelineMouse mouse;
};

// The release point, not the last drag point, sets the end, so the end is 8 although the drag
// stopped at 7. The current frame stays at the pressed frame, 3. A shift press then moves only the
// end, from 8 to 12, and takes the current frame with it.
TEST_F(TimelineMouseTest, DraggingSelectsAndShiftExtends) {
  press(at(3, 2));
  EXPECT_EQ(mouse.dragMode(), DragMode::Selecting);
  drag(at(7, 4));  // the row stays the pressed one
  release(at(8, 4));
  EXPECT_EQ(doc.SelectedTrack, 2);
  EXPECT_EQ(doc.SelectionStart, 3);
  EXPECT_EQ(doc.SelectionEnd, 8);
  EXPECT_EQ(doc.CurrentFrame, 3);
  EXPECT_EQ(mouse.dragMode(), DragMode::None);
  EXPECT_EQ(view.hints.back(), 0x19);

  press(at(12, 2), true);
  release(at(12, 2));
  EXPECT_EQ(doc.SelectionStart, 3);
  EXPECT_EQ(doc.SelectionEnd, 12);
  EXPECT_EQ(doc.CurrentFrame, 12);
}

// With cells at 4 and 6 and the selection 4..6, a press at frame 5 keeps an anchor of 1, its
// offset into the selection. A drag to 9 puts the start at 9 - 1 = 8, so the cells land on 8 and
// 10, and the release at 11 puts them on 10 and 12. Nothing is recorded at the press, yet the
// whole drag becomes one history entry.
TEST_F(TimelineMouseTest, PressInsideTheSelectionMovesItsCells) {
  storeCell(3, 4, 1);
  storeCell(3, 6, 2);
  select(2, 4, 6);
  press(at(5, 2));
  EXPECT_EQ(mouse.dragMode(), DragMode::MovingCells);
  EXPECT_EQ(mouse.anchor(), 1);
  EXPECT_FALSE(doc.CanUndo());
  drag(at(9, 2));
  EXPECT_EQ(storedFrames(3), (std::vector<int>{8, 10}));
  release(at(11, 2));
  EXPECT_EQ(storedFrames(3), (std::vector<int>{10, 12}));
  EXPECT_EQ(doc.SelectionStart, 10);
  EXPECT_EQ(doc.SelectionEnd, 12);
  EXPECT_EQ(doc.CurrentFrame, 11);
  // The whole drag undoes as one step, selection and all.
  EXPECT_EQ(doc.history().size(), 1u);
  EXPECT_TRUE(doc.Undo());
  EXPECT_EQ(storedFrames(3), (std::vector<int>{4, 6}));
  EXPECT_EQ(doc.SelectionStart, 4);
}

// x = 10 falls in the track titles, so the press picks the row and clears the selection. A press
// exactly on a column's left line counts as that column's frame, 6.
TEST_F(TimelineMouseTest, RowTitlesAndColumnLines) {
  press(CPoint(10, at(0, 4).y));
  EXPECT_EQ(doc.SelectedTrack, 4);
  EXPECT_EQ(doc.SelectionStart, -1);
  EXPECT_EQ(doc.SelectionEnd, -1);
  EXPECT_EQ(view.hints.back(), 0x10);
  release(CPoint(10, at(0, 4).y));

  press(CPoint(layout.columnLeft(6), at(0, 1).y));  // exactly on a column line
  EXPECT_EQ(hit(CPoint(layout.columnLeft(6), at(0, 1).y)).zone, TimelineZone::ColumnLine);
  EXPECT_EQ(doc.SelectionStart, 6);
  EXPECT_EQ(doc.CurrentFrame, 6);
  EXPECT_EQ(doc.SelectedTrack, 1);
  EXPECT_EQ(view.hints.back(), 0x18);
}

// The drop onto frame 9, which already holds label B, leaves A where it was. Only the later drag
// to the free frame 11 moves it, and the move undoes as one named step.
TEST_F(TimelineMouseTest, LabelRowDragMovesTheLabelAsOneStep) {
  storeLabel(4, "A");
  storeLabel(9, "B");
  press(at(4, -2));
  EXPECT_EQ(mouse.dragMode(), DragMode::MovingLabel);
  EXPECT_EQ(doc.CurrentFrame, 4);
  EXPECT_EQ(view.hints.back(), 0x11);
  drag(at(9, -2));  // occupied: stays
  EXPECT_STREQ(score().LabelGet(4).name, "A");
  drag(at(11, -2));
  release(at(11, -2));
  EXPECT_STREQ(score().LabelGet(11).name, "A");
  EXPECT_FALSE(score().LabelGet(4).hasName());
  EXPECT_STREQ(score().LabelGet(9).name, "B");
  EXPECT_EQ(doc.history().size(), 1u);
  EXPECT_EQ(doc.UndoName(), "ラベルの移動");
  EXPECT_TRUE(doc.Undo());
  EXPECT_STREQ(score().LabelGet(4).name, "A");
  EXPECT_FALSE(score().LabelGet(11).hasName());
}

// A double click on a title selects the whole project, 0..200, since the fixture sets the length
// to 200. A double click on frame 15 of row 1 selects 10..20, the linked run between the cells
// stored at 10 and 20 on track 2. On the label row it asks for the frame function editor instead.
TEST_F(TimelineMouseTest, DoubleClicksSelectRowsAndRuns) {
  storeCell(2, 10, 1, kLinkStraight);
  storeCell(2, 20, 2);
  EXPECT_EQ(mouse.doubleClick(doc, hit(CPoint(10, at(0, 5).y))), studio::DoubleClickAction::None);
  EXPECT_EQ(doc.SelectedTrack, 5);
  EXPECT_EQ(doc.SelectionStart, 0);
  EXPECT_EQ(doc.SelectionEnd, 200);

  mouse.doubleClick(doc, hit(at(15, 1)));
  EXPECT_EQ(doc.SelectedTrack, 1);
  EXPECT_EQ(doc.SelectionStart, 10);
  EXPECT_EQ(doc.SelectionEnd, 20);

  EXPECT_EQ(mouse.doubleClick(doc, hit(at(3, -2))), studio::DoubleClickAction::EditFrameFunction);
}

TEST_F(TimelineMouseTest, RightPressOnTheLabelRowMovesTheCurrentFrame) {
  mouse.rightPress(doc, hit(at(7, -2)));
  EXPECT_EQ(doc.CurrentFrame, 7);
  EXPECT_EQ(doc.SelectedTrack, 0);
}

// The first right press makes a one-frame selection at 9. Inside the later selection 4..12, a
// right press at 6 changes neither the selection nor the current frame, which stays 9.
TEST_F(TimelineMouseTest, RightPressOnACellSelectsItUnlessItIsSelectedAlready) {
  mouse.rightPress(doc, hit(at(9, 3)));
  EXPECT_EQ(doc.CurrentFrame, 9);
  EXPECT_EQ(doc.SelectedTrack, 3);
  EXPECT_EQ(doc.SelectionStart, 9);
  EXPECT_EQ(doc.SelectionEnd, 9);
  // A stretch stays selected when the press falls inside it.
  doc.SelectionStart = 4;
  doc.SelectionEnd = 12;
  mouse.rightPress(doc, hit(at(6, 3)));
  EXPECT_EQ(doc.SelectionStart, 4);
  EXPECT_EQ(doc.SelectionEnd, 12);
  EXPECT_EQ(doc.CurrentFrame, 9);
  // The background row is a row like the others.
  mouse.rightPress(doc, hit(at(2, -1)));
  EXPECT_EQ(doc.SelectedTrack, -1);
  EXPECT_EQ(doc.SelectionStart, 2);
}

// The first frame starts at 50 so a drag to the left has room to scroll.
TEST_F(TimelineMouseTest, DraggingPastTheEdgesScrolls) {
  layout.firstFrame = 50;
  press(at(55, 0));
  // Right of the window: the frame under the pointer becomes the last whole column.
  const CPoint right(layout.client.cx + 45, at(0, 0).y);
  const int pointed = hit(right).frame;
  drag(right);
  // Whole columns on a page: the window width less the 16-pixel bar and a 125-pixel header, in
  // 20-pixel columns, gives (625 - 16 - 125) / 20 = 24.
  const int page = (625 - 16 - 125) / 20;
  EXPECT_EQ(layout.firstFrame, pointed - page + 1);
  EXPECT_EQ(doc.SelectionEnd, pointed);
  // Left of the grid: the pointer's frame becomes the first.
  const CPoint left(layout.headerWidth - 70, at(0, 0).y);
  const int before = layout.firstFrame;
  drag(left);
  // A point 70 pixels left of the grid, with 20-pixel columns, is expected to move the first frame
  // back by 3, not 4.
  EXPECT_EQ(layout.firstFrame, before - 3);
  release(left);

  // Hovering over the titles without a button scrolls nothing.
  const int now = layout.firstFrame;
  mouse.move(doc, layout, CPoint(0, at(0, 0).y), false);
  EXPECT_EQ(layout.firstFrame, now);
}

}  // namespace
