/*
 * Tests editing score cells from the stage view. A CellTracker drag around the selected cell is
 * converted back into the score at each zoom, arrow-key nudges and flips change the selected cells
 * with undo, and a press on the stage selects the highest track under it, follows a label jump
 * during playback, or jumps to a path marker. Stage copy, cut and paste go through the clipboard.
 * The fixture stores cells directly, sets the document's selection fields and reads cells back,
 * while view.hints records the update hints each edit sends.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/render/render_fixture.h"
#include "engine/score/framedata.h"
#include "studio/shell/memory_clipboard.h"
#include "studio/shell/tavrinex_doc.h"
#include "studio/shell/update_hints.h"
#include "studio/stage/animation_path.h"
#include "studio/stage/cell_tracker.h"
#include "studio/stage/stage_editing.h"
#include "studio/studio_fixture.h"
#include "studio/viewed_document.h"

namespace {

// Scroll offset shared by every conversion between client and stage points.
const CPoint kScroll(350, 350);

class StudioStageEditing : public studio_test::ViewedDocument {
protected:
  // A grouped cell stores member 0 and refers to its group instead.
  void storeCell(int track, int frame, int x, int y, int w, int h, int flags = 0, int group = 0) {
    itemdata cell = storedCell(group ? 0 : 1, frame, x, y, w, h, flags);
    cell.group = group;
    ASSERT_EQ(score().Set(track, &cell), 1);
  }
  // Row 0 is score track 1 and -1 is the background row.
  void select(int row, int start, int end, int current) {
    doc.SelectedTrack = row;
    doc.SelectionStart = start;
    doc.SelectionEnd = end;
    doc.CurrentFrame = current;
  }
  // The tracker around the selected cell, dragged from its centre by (dx, dy).
  void dragTracker(int hit, int dx, int dy) {
    CRect start;
    ASSERT_TRUE(studio::selectedCellClientRect(doc, kScroll, &start));
    studio::CellTracker tracker(start);
    const CPoint press((start.left + start.right) / 2, (start.top + start.bottom) / 2);
    tracker.beginDrag(hit, press, false);
    tracker.dragTo(CPoint(press.x + dx, press.y + dy), false);
    // The tracked client rectangle is converted back through zoom and scroll into the selected
    // cell.
    studio::applyTrackedRect(doc, tracker.rect(), kScroll);
  }
  std::vector<int> position(int track, int frame) {
    const itemdata cell = score().Get(track, frame);
    return {cell.x, cell.y};
  }
  std::vector<int> placed(int track, int frame) {
    const itemdata cell = score().Get(track, frame);
    return {cell.x, cell.y, cell.width, cell.height};
  }
};

TEST_F(StudioStageEditing, TrackerMovesAndResizesTheCellAtEachZoom) {
  struct Case {
    int zoom;
    int hit;
    int dx, dy;
    std::vector<int> expected;  // x, y, width, height
  } cases[] = {
      {100, studio::kHitMiddle, 10, 5, {110, 55, 40, 20}},
      {100, studio::kHitBottomRight, 20, 10, {110, 55, 60, 30}},
      // At 50 % one pixel of the picture is two stage pixels.
      {50, studio::kHitMiddle, 1, 0, {102, 50, 40, 20}},
      {200, studio::kHitMiddle, 4, 6, {102, 53, 40, 20}},
  };
  for (const Case& c : cases) {
    // DeleteFrame is called so each case starts from the same 40 x 20 cell centred at (100, 50).
    score().DeleteFrame();
    storeCell(1, 0, 100, 50, 40, 20);
    select(0, 0, 0, 0);
    doc.ZoomPercent = c.zoom;
    view.hints.clear();
    dragTracker(c.hit, c.dx, c.dy);
    // At 50 % a 1-pixel drag moves x by 2; at 200 % a drag of (4, 6) moves it by (2, 3).
    EXPECT_EQ(placed(1, 0), c.expected) << c.zoom << " " << c.hit;
    // Each drag sends exactly one update, with hint value 25.
    EXPECT_EQ(view.hints, std::vector<int>{25});
  }
}

TEST_F(StudioStageEditing, GroupCellsStoreThousandthsOfTheirGroupFrame) {
  addMember(0, 30, 40);
  storeCell(3, 5, 0, 0, 30, 40);
  const int group = score().SetGroup(3, 5, 1);
  ASSERT_GT(group, 0);
  // The group cell's 1000 x 1000 is thousandths of the 30 x 40 group frame, so it is drawn 30 x
  // 40.
  storeCell(2, 0, 100, 100, 1000, 1000, 0, group);
  select(1, 0, 0, 0);
  CRect drawn;
  ASSERT_TRUE(studio::selectedCellClientRect(doc, kScroll, &drawn));
  EXPECT_EQ(drawn.Width(), 30);
  EXPECT_EQ(drawn.Height(), 40);

  dragTracker(studio::kHitMiddle, 5, 0);  // drawn at its natural size
  EXPECT_EQ(placed(2, 0), (std::vector<int>{105, 100, 1000, 1000}));
  // Widening the 30-pixel drawing by 30 doubles the width to 2000, and x goes from 105 to 120
  // because the centre moves by half the growth.
  dragTracker(studio::kHitRight, 30, 0);  // twice as wide
  EXPECT_EQ(placed(2, 0), (std::vector<int>{120, 100, 2000, 1000}));
}

TEST_F(StudioStageEditing, SeveralFramesMoveEveryStoredCellAndInterpolationFollows) {
  storeCell(1, 0, 0, 100, 40, 20, kLinkStraight);
  storeCell(1, 10, 100, 100, 40, 20);
  select(0, 0, 10, 5);
  const int between = score().Get(1, 5).x;
  dragTracker(studio::kHitRight, 4, 0);  // centre +2, width +4
  // Both stored ends of the selected 0..10 stretch move and widen alike, so frame 5, still
  // interpolated, follows by the same 2.
  EXPECT_EQ(placed(1, 0), (std::vector<int>{2, 100, 44, 20}));
  EXPECT_EQ(placed(1, 10), (std::vector<int>{102, 100, 44, 20}));
  EXPECT_EQ(placed(1, 5), (std::vector<int>{between + 2, 100, 44, 20}));
  EXPECT_EQ(score().Get(1, 5).interpolated, 1);
}

TEST_F(StudioStageEditing, AReversedSelectionChangesNoCell) {
  storeCell(1, 0, 0, 100, 40, 20, kLinkStraight);
  storeCell(1, 10, 100, 100, 40, 20);
  select(0, 10, 0, 0);
  // Start 10 and end 0 make a reversed selection, so neither the drag nor the nudge touches any
  // cell.
  dragTracker(studio::kHitMiddle, 10, 10);
  studio::nudgeSelection(doc, 8, 0);
  EXPECT_EQ(placed(1, 0), (std::vector<int>{0, 100, 40, 20}));
  EXPECT_EQ(placed(1, 10), (std::vector<int>{100, 100, 40, 20}));
}

TEST_F(StudioStageEditing, ArrowKeysNudgeWithAnUndoSnapshot) {
  struct Case {
    int dx, dy;
    int start, end;
    std::vector<int> first, last;  // x, y of the cells at 0 and 10
  } cases[] = {
      {-1, 0, 0, 0, {-1, 100}, {100, 100}},
      {0, 8, 0, 0, {0, 108}, {100, 100}},
      {8, -8, 0, 10, {8, 92}, {108, 92}},
      {0, -1, 10, 10, {0, 100}, {100, 99}},
  };
  for (const Case& c : cases) {
    score().DeleteFrame();
    storeCell(1, 0, 0, 100, 40, 20, kLinkStraight);
    storeCell(1, 10, 100, 100, 40, 20);
    select(0, c.start, c.end, c.start);
    view.hints.clear();
    // A single-frame selection moves only its cell, while 0..10 moves both stored cells; one
    // UpdateStage hint follows, and one Undo restores both.
    studio::nudgeSelection(doc, c.dx, c.dy);
    EXPECT_EQ(position(1, 0), c.first);
    EXPECT_EQ(position(1, 10), c.last);
    EXPECT_EQ(view.hints, std::vector<int>{studio::UpdateStage});
    EXPECT_TRUE(doc.Undo());
    EXPECT_EQ(placed(1, 0), (std::vector<int>{0, 100, 40, 20}));
    EXPECT_EQ(placed(1, 10), (std::vector<int>{100, 100, 40, 20}));
  }
}

TEST_F(StudioStageEditing, FlipsMapTheirValuesAndAreUndoable) {
  struct Case {
    bool topToBottom;
    int from, to;
  } cases[] = {
      {true, 0, 2},  {true, 1, 3},  {true, 2, 0},  {true, 3, 1},
      {false, 0, 1}, {false, 1, 0}, {false, 2, 3}, {false, 3, 2},
  };
  for (const Case& c : cases) {
    score().DeleteFrame();
    itemdata cell;
    cell.member = 1;
    cell.frame = 4;
    cell.width = cell.height = 10;
    cell.flip = c.from;
    ASSERT_EQ(score().Set(1, &cell), 1);
    select(0, 0, 9, 4);
    // A top-to-bottom flip swaps 0 with 2 and 1 with 3; a side-to-side flip swaps 0 with 1 and 2
    // with 3. The selection then shrinks to the current frame 4.
    studio::flipCurrentCell(doc, c.topToBottom);
    EXPECT_EQ(score().Get(1, 4).flip, c.to) << c.topToBottom << " " << c.from;
    EXPECT_EQ(doc.SelectionStart, 4);
    EXPECT_EQ(doc.SelectionEnd, 4);
  }
  EXPECT_EQ(doc.UndoName(), "左右反転");
  // The last case turned 3 into 2 with a side-to-side flip, so its undo brings back 3.
  EXPECT_TRUE(doc.Undo());
  EXPECT_EQ(score().Get(1, 4).flip, 3);
}

TEST_F(StudioStageEditing, TheBackgroundRowIsNeitherNudgedNorFlipped) {
  storeCell(1, 0, 10, 10, 8, 8);
  itemdata background;
  background.member = 1;
  background.flags = 1;
  ASSERT_EQ(score().BGSet(&background), 1);
  select(-1, 0, 0, 0);
  // With the background row selected, nudge and flip change neither the track cell nor the
  // background, and there is no tracker rectangle.
  studio::nudgeSelection(doc, 8, 8);
  studio::flipCurrentCell(doc, true);
  EXPECT_EQ(placed(1, 0), (std::vector<int>{10, 10, 8, 8}));
  EXPECT_EQ(score().BGGet(0).flip, 0);
  CRect unused;
  EXPECT_FALSE(studio::selectedCellClientRect(doc, kScroll, &unused));
}

TEST_F(StudioStageEditing, AClickSelectsTheHighestTrackUnderIt) {
  storeCell(2, 3, 100, 100, 40, 40);  // 80..119
  storeCell(5, 3, 130, 100, 40, 40);  // 110..149
  select(0, 0, 0, 3);
  struct Case {
    int stageX;
    int row;
  } cases[] = {{115, 4}, {90, 1}, {145, 4}};
  // Stage x 115 lies in both cells, so the higher track 5 (row 4) wins; 90 hits only track 2, and
  // 145 only track 5.
  for (const Case& c : cases) {
    view.hints.clear();
    // A client point is the stage point plus 400 minus the scroll.
    const CPoint client(400 + c.stageX - kScroll.x, 400 + 100 - kScroll.y);
    EXPECT_TRUE(studio::pressOnStage(doc, {}, client, kScroll));
    EXPECT_EQ(doc.SelectedTrack, c.row) << c.stageX;
    EXPECT_EQ(view.hints, std::vector<int>{25});
  }
  // Empty stage: the selection stays.
  EXPECT_FALSE(studio::pressOnStage(doc, {}, CPoint(400 + 300 - 350, 50), kScroll));
  EXPECT_EQ(doc.SelectedTrack, 4);
  EXPECT_EQ(doc.SelectionStart, 3);
}

TEST_F(StudioStageEditing, AtHalfZoomClicksFindCellsAtTheirDrawnPlace) {
  storeCell(7, 0, 200, 200, 40, 40);  // drawn at 90..110 of the picture past the margin
  select(0, 0, 0, 0);
  doc.ZoomPercent = 50;
  // Client 150 with scroll 350 is 100 past the margin, inside the drawn 90..110.
  EXPECT_TRUE(studio::pressOnStage(doc, {}, CPoint(400 + 100 - 350, 400 + 100 - 350), kScroll));
  EXPECT_EQ(doc.SelectedTrack, 6);
}

TEST_F(StudioStageEditing, DuringPlaybackOnlyOpaquePixelsFollowTheLabelJump) {
  // 10 x 10, left half transparent through its mask; jumps to the label at 40.
  render_test::putMember(*doc.engine()->cast, 0, render_test::makePicture(10, 10, 0xFF0000),
                         [](int x, int) { return x < 5; });
  doc.engine()->cast->SetLabeldata(0, 0);
  labeldata mark;
  std::strcpy(mark.name, "B");
  mark.frame = 40;
  ASSERT_EQ(score().LabelSet(&mark), 1);
  storeCell(1, 0, 50, 50, 20, 20);  // stage 40..59
  select(0, 0, 0, 0);
  // With playback on, the press is tested against the member's mask rather than the whole cell
  // rectangle.
  doc.IsPlaying = 1;
  const auto client = [](int stageX) { return CPoint(400 + stageX - 350, 400 + 50 - 350); };

  EXPECT_FALSE(studio::pressOnStage(doc, {}, client(45), kScroll));  // transparent
  EXPECT_EQ(doc.CurrentFrame, 0);
  EXPECT_TRUE(studio::pressOnStage(doc, {}, client(55), kScroll));  // opaque
  EXPECT_EQ(doc.CurrentFrame, 40);
  EXPECT_EQ(doc.SelectedTrack, 0);
}

TEST_F(StudioStageEditing, PathMarkersMoveToTheirFrame) {
  storeCell(1, 0, 0, 100, 40, 20, kLinkStraight);
  storeCell(1, 10, 100, 100, 40, 20);
  select(0, 0, 0, 0);
  const studio::AnimationPath path =
      studio::animationPath(score(), 1, 0, doc.ZoomPercent, doc.StageMargin);
  // The straight link from frame 0 to frame 10 gives one marker, for frame 10.
  ASSERT_EQ(path.markers.size(), 1u);
  // Within ten pixels of the marker at stage (100, 100), both edges included.
  for (const CPoint& near : {CPoint(500, 500), CPoint(510, 490), CPoint(490, 510)}) {
    select(0, 0, 0, 0);
    // (510, 490) is over 14 pixels from the marker yet still hits, so the ten-pixel test is made
    // per axis.
    EXPECT_EQ(studio::pathMarkerFrameAt(path.markers, CPoint(near.x - 350, near.y - 350), kScroll,
                                        100, doc.StageMargin),
              10);
  }
  // One pixel further right, x 511, misses and gives -1.
  EXPECT_EQ(studio::pathMarkerFrameAt(path.markers, CPoint(511 - 350, 500 - 350), kScroll, 100,
                                      doc.StageMargin),
            -1);
  // Client (150, 150) plus the scroll is the marker at 500, so the press jumps to frame 10 and
  // collapses the selection there.
  EXPECT_TRUE(studio::pressOnStage(doc, path.markers, CPoint(150, 150), kScroll));
  EXPECT_EQ(doc.CurrentFrame, 10);
  EXPECT_EQ(doc.SelectionStart, 10);
  EXPECT_EQ(doc.SelectionEnd, 10);
}

TEST_F(StudioStageEditing, EditCommandsCopyCutPasteAndUndoWithTheirHints) {
  storeCell(1, 2, 10, 10, 8, 8);
  select(0, 2, 2, 2);
  view.hints.clear();
  studio::stageCut(doc);
  // Cut empties the cell, puts a frame on the clipboard and sends hint 9 among others, ending with
  // 25.
  EXPECT_EQ(score().Get(1, 2).member, 0);
  EXPECT_TRUE(clipboard.has(studio::kFormatFrame));
  EXPECT_EQ(view.hints.back(), 25);
  EXPECT_NE(std::find(view.hints.begin(), view.hints.end(), 9), view.hints.end());

  select(0, 6, 6, 6);
  studio::stagePaste(doc);
  EXPECT_EQ(placed(1, 6), (std::vector<int>{10, 10, 8, 8}));
  studio::stageUndo(doc);  // back to before the paste
  EXPECT_EQ(score().Get(1, 6).member, 0);

  select(0, 2, 2, 2);
  view.hints.clear();
  studio::stageCopy(doc);  // nothing there any more: the clipboard keeps the cut cell
  EXPECT_EQ(view.hints, std::vector<int>{25});
  select(0, 7, 7, 7);
  studio::stagePaste(doc);
  // Pasting at frame 7 still uses the cut cell, so member 1 appears there.
  EXPECT_EQ(score().Get(1, 7).member, 1);
  EXPECT_TRUE(doc.IsModified());
}

}  // namespace
