/*
 * Tests fitting score cells to the stage. fittedToStage scales a cell to the largest size with its
 * aspect that fits the stage and centres it, keeping member and flip. fitSelectionToStage applies
 * that to the stored cells of the selected row and frames as one undo step. Dropping a cast member
 * larger than the stage, on the stage or on the timeline, places it already fitted.
 */
#include "studio/stage/fit_to_stage.h"

#include <gtest/gtest.h>

#include "engine/cast/memberdata.h"
#include "engine/score/framedata.h"
#include "studio/castedit/cast_commands.h"
#include "studio/shell/memory_clipboard.h"
#include "studio/shell/tavrinex_doc.h"
#include "studio/shell/update_hints.h"
#include "studio/studio_fixture.h"
#include "studio/timeline/timeline_drop.h"
#include "studio/viewed_document.h"

namespace {

class StudioFitToStage : public studio_test::ViewedDocument {
protected:
  // Stores a member-1 cell straight into the score and fails the test if Set does not report 1.
  void store(int track, int frame, int x, int y, int w, int h) {
    itemdata cell = storedCell(1, frame, x, y, w, h);
    ASSERT_EQ(score().Set(track, &cell), 1);
  }
};

}  // namespace

TEST(StudioFitToStageSize, KeepsTheAspectAndCentres) {
  const CSize stage(640, 480);
  const struct {
    const char* what;
    int width, height;
    int fittedWidth, fittedHeight;
  } cases[] = {
      {"wide photo", 4000, 1000, 640, 160},
      {"tall photo", 1000, 4000, 120, 480},
      {"same aspect", 1600, 1200, 640, 480},
      {"small grows", 64, 48, 640, 480},
      {"a little wider than the stage's aspect", 641, 480, 640, 479},
      {"negative sizes count by their extent", -200, 100, 640, 320},
      {"a thin line keeps a pixel", 100000, 1, 640, 1},
      {"no size", 0, 30, 0, 30},
  };
  for (const auto& c : cases) {
    itemdata cell = storedCell(2, 5, 17, 900, c.width, c.height);
    cell.flip = 3;
    // 4000 x 1000 is 4:1, so width 640 gives height 160; 641 x 480 gives 480 * 640 / 641 = 479.25,
    // kept as 479; a zero width stays unscaled.
    const itemdata fitted = studio::fittedToStage(cell, stage);
    EXPECT_EQ(fitted.width, c.fittedWidth) << c.what;
    EXPECT_EQ(fitted.height, c.fittedHeight) << c.what;
    EXPECT_EQ(fitted.x, 320) << c.what;
    EXPECT_EQ(fitted.y, 240) << c.what;
    EXPECT_EQ(fitted.flip, 3) << c.what;
    EXPECT_EQ(fitted.member, 2) << c.what;
  }
}

TEST_F(StudioFitToStage, FitsTheSelectionAsOneUndoableStep) {
  store(3, 2, 10, 10, 1000, 500);
  store(3, 8, 600, 400, 50, 100);
  store(4, 2, 10, 10, 30, 30);
  // One frame: that cell only.
  doc.SelectedTrack = 2;
  doc.SelectionStart = doc.SelectionEnd = 2;
  ASSERT_TRUE(studio::fitSelectionToStage(doc));
  // 1000 x 500 becomes 640 x 320; the cell at frame 8 and the one on track 4 lie outside the
  // selection.
  EXPECT_EQ(score().Get(3, 2).width, 640);
  EXPECT_EQ(score().Get(3, 2).height, 320);
  EXPECT_EQ(score().Get(3, 8).width, 50);
  EXPECT_EQ(score().Get(4, 2).width, 30);
  EXPECT_TRUE(doc.IsModified());
  EXPECT_EQ(view.hints.back(),
            studio::UpdateStage | studio::UpdateTimelinePicture | studio::UpdateTimelineWindow);
  // Fitting again changes nothing and takes no step.
  view.hints.clear();
  // An already fitted cell gives false and sends no hints.
  EXPECT_FALSE(studio::fitSelectionToStage(doc));
  EXPECT_TRUE(view.hints.empty());

  // Several frames: every stored cell of the stretch, undone in one go.
  doc.SelectionStart = 0;
  doc.SelectionEnd = 10;
  ASSERT_TRUE(studio::fitSelectionToStage(doc));
  // 50 x 100 is tall, so height 480 gives width 240, centred at x 320.
  EXPECT_EQ(score().Get(3, 8).width, 240);
  EXPECT_EQ(score().Get(3, 8).height, 480);
  EXPECT_EQ(score().Get(3, 8).x, 320);
  // One Undo reverts the multi-frame fit and leaves the earlier one-frame fit in place.
  EXPECT_TRUE(doc.Undo());
  EXPECT_EQ(score().Get(3, 8).width, 50);
  EXPECT_EQ(score().Get(3, 2).width, 640);

  // The background row and an empty selection fit nothing.
  doc.SelectedTrack = -1;
  EXPECT_FALSE(studio::fitSelectionToStage(doc));
  doc.SelectedTrack = 2;
  doc.SelectionStart = 5;
  doc.SelectionEnd = 4;
  EXPECT_FALSE(studio::fitSelectionToStage(doc));
}

TEST_F(StudioFitToStage, APictureLargerThanTheStageLandsFitted) {
  addMember(0, 1600, 1200);  // larger than 640 x 480
  addMember(1, 300, 200);
  // Dropped on the stage.
  doc.SelectedMember = 0;
  doc.SelectedTrack = 0;
  doc.CurrentFrame = 3;
  // Member slot 0 lands as cell member 1 on track 1; 1600 x 1200 has the stage's 4:3 aspect, so it
  // fills 640 x 480 centred at (320, 240).
  ASSERT_TRUE(studio::dropMemberOnStage(doc, CPoint(100, 100)));
  itemdata cell = score().Get(1, 3);
  EXPECT_EQ(cell.member, 1);
  EXPECT_EQ(cell.width, 640);
  EXPECT_EQ(cell.height, 480);
  EXPECT_EQ(cell.x, 320);
  EXPECT_EQ(cell.y, 240);
  // Dropped on the timeline.
  ASSERT_TRUE(studio::dropMember(doc, {studio::TimelineZone::TrackRows, 6, 4}, 0));
  cell = score().Get(5, 6);
  EXPECT_EQ(cell.width, 640);
  EXPECT_EQ(cell.height, 480);
  // A picture that fits keeps its size and place.
  doc.SelectedMember = 1;
  doc.SelectedTrack = 7;
  ASSERT_TRUE(studio::dropMemberOnStage(doc, CPoint(100, 100)));
  // The cell is read at frame 6, so the current frame was 6 by then; 300 x 200 fits and keeps its
  // drop point.
  cell = score().Get(8, 6);
  EXPECT_EQ(cell.width, 300);
  EXPECT_EQ(cell.x, 100);
}
