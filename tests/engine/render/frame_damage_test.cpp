/*
 * Tests frameDamage, which compares two FrameLook snapshots that frameLook takes of score frames
 * and returns the stage rectangles that must be redrawn. fillScore builds one score holding a
 * still cell, moving cells, effects, a member cycle, a background change and a frame that repeats
 * another, so each test can pick a pair of frames. The tests check whether any damage is reported,
 * its exact rectangles in some cases, and finally that composeStageFrame clipped to each damage
 * rectangle over the shown picture reproduces a full redraw.
 */
#include "engine/render/frame_damage.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/render/stage_composer.h"
#include "engine/score/labeldata.h"
#include "render_fixture.h"

namespace {

using namespace render_test;

// Stage size passed to frameDamage; a whole-stage damage is exactly this rectangle.
const CSize kStage(200, 150);

// A still cell on track 1 and a cell moving right on track 2 over frames 0
// to 20, a fade-in on track 3 over 30 to 40, a transition on track 4 over 50
// to 60, a member cycle (1, 1, 2) on track 5 over 70 to 90, the background
// member changing at frame 100; frame 110 looks like frame 5.
void fillScore(framedata& score) {
  storeCell(score, 1, cellOf(1, 0, 20, 20, 10, 10, kLinkStraight));
  storeCell(score, 1, cellOf(1, 20, 20, 20, 10, 10));
  // Track 2 moves 40 pixels over 20 frames, about 2 pixels a frame.
  storeCell(score, 2, cellOf(2, 0, 50, 50, 10, 10, kLinkStraight));
  storeCell(score, 2, cellOf(2, 20, 90, 50, 10, 10));
  storeCell(score, 3, cellOf(1, 30, 100, 100, 20, 20, 4 | kLinkStraight));
  storeCell(score, 3, cellOf(1, 40, 100, 100, 20, 20));
  storeCell(score, 4, cellOf(1, 50, 150, 100, 30, 30, (7 << 8) | kLinkStraight));
  storeCell(score, 4, cellOf(2, 60, 150, 100, 30, 30));
  score.setGroupTable(0, {GroupEntry{1, 0, 16, 16}, GroupEntry{2, 2, 16, 16}});
  itemdata cycle = cellOf(0, 70, 60, 120, 1000, 1000, kLinkStraight);
  // A cell with group 1 takes its member from the group table set just above, not from its own
  // member number of 0.
  cycle.group = 1;
  storeCell(score, 5, cycle);
  cycle.frame = 90;
  cycle.flags = 0;
  storeCell(score, 5, cycle);
  // A background cell is stored for each frame from 95 to 105: member 1 before frame 100 and
  // member 2 from 100 on, so only the step from 99 to 100 changes it.
  for (int frame = 95; frame <= 105; ++frame) {
    itemdata background = cellOf(frame < 100 ? 1 : 2, frame, 0, 0, 0, 0);
    score.BGSet(&background);
  }
  // The visible state of tracks 1 and 2 at frame 5 is copied to frame 110 without the link flag,
  // so frame 110 looks like frame 5.
  for (int track : {1, 2}) {
    itemdata copy = visibleCell(score, track, 5);
    copy.frame = 110;
    copy.flags = 0;
    storeCell(score, track, copy);
  }
}

// One row of the table: the frame on screen, the frame about to be shown, and whether any damage
// is expected.
struct Situation {
  const char* name;
  int shown;
  int next;
  bool draws;
};

TEST(FrameDamage, ScoreSituationsToDrawAndToSkip) {
  CTavEngine engine;
  fillScore(*engine.score);
  // A dissolve on track 6 over 120 to 130, and a still cell beside it.
  storeCell(*engine.score, 6, cellOf(1, 120, 30, 30, 10, 10, 16 | kLinkStraight));
  storeCell(*engine.score, 6, cellOf(1, 130, 30, 30, 10, 10));
  // Frame 23 starts a sound; nothing is drawn over 21 to 29.
  labeldata sound;
  sound.frame = 23;
  sound.sound = 1;
  engine.score->LabelSet(&sound);
  // The 140 to 141 row lies past every key cell, and the table expects no damage there.
  const Situation situations[] = {
      {"a still cell (and a moving one elsewhere)", 5, 5, false},
      {"a moving cell", 5, 6, true},
      {"the fade's first step", 30, 31, true},
      {"the fade under way", 34, 35, true},
      {"the transition under way", 54, 55, true},
      {"the cycle keeping its member", 70, 71, false},
      {"the cycle changing its member", 71, 72, true},
      {"the cycle starting again", 72, 73, true},
      {"the background member the same", 96, 97, false},
      {"the background member changing", 99, 100, true},
      {"a frame with a sound", 22, 23, false},
      {"a jump to a frame that looks the same", 5, 110, false},
      {"a jump to a frame that looks different", 5, 55, true},
      {"a wrap to the first frame", 20, 0, true},
      {"a dissolve, the same step again", 125, 125, true},
      {"an empty score", 140, 141, false},
  };
  for (const Situation& s : situations) {
    SCOPED_TRACE(s.name);
    // Only whether the damage list is empty is checked here.
    const auto damage = frameDamage(frameLook(engine, s.shown), frameLook(engine, s.next), kStage);
    EXPECT_EQ(!damage.empty(), s.draws);
  }
}

TEST(FrameDamage, ASoundOrAJumpOnTheFrameAloneChangesNothing) {
  CTavEngine engine;
  fillScore(*engine.score);
  // The look is taken before the label is stored; labels are not part of the look, so the sound
  // and jump give no damage.
  const FrameLook before = frameLook(engine, 5);
  labeldata record;
  record.frame = 5;
  record.sound = 1;
  record.jump[0] = 110;
  engine.score->LabelSet(&record);
  EXPECT_TRUE(frameDamage(before, frameLook(engine, 5), kStage).empty());
}

TEST(FrameDamage, AMovingCellDamagesWhereItWasAndWhereItGoes) {
  CTavEngine engine;
  fillScore(*engine.score);
  // Track 2 moves right by about 2 pixels a frame, 10 pixels square.
  const int before = visibleCell(*engine.score, 2, 5).x;
  const int after = visibleCell(*engine.score, 2, 6).x;
  ASSERT_GT(after, before);
  const auto damage = frameDamage(frameLook(engine, 5), frameLook(engine, 6), kStage);
  ASSERT_EQ(damage.size(), 1u);
  // A single rectangle joins both positions. If x went from 60 to 62 with width 10, it would be
  // (55, 45, 67, 55); the top 45 and bottom 55 come from centre y 50 and height 10.
  EXPECT_EQ(damage[0], CRect(before - 5, 45, after + 5, 55));
}

TEST(FrameDamage, TheBackgroundChangingDamagesTheWholeStage) {
  CTavEngine engine;
  fillScore(*engine.score);
  const auto damage = frameDamage(frameLook(engine, 99), frameLook(engine, 100), kStage);
  ASSERT_EQ(damage.size(), 1u);
  // When the background member changes, frameDamage returns one rectangle, the whole stage.
  EXPECT_EQ(damage[0], CRect(0, 0, kStage.cx, kStage.cy));
}

TEST(FrameDamage, AnEffectCellReachedByAChangeIsDamagedWhole) {
  CTavEngine engine;
  framedata& score = *engine.score;
  // A half transparency over 0 to 10 at (100, 100), 40 wide, the same at
  // every step; a cell crossing its left edge moves by one pixel; one far
  // away moves too.
  storeCell(score, 1, cellOf(1, 0, 80, 100, 10, 10, kLinkStraight));
  storeCell(score, 1, cellOf(1, 10, 90, 100, 10, 10));
  // The 23 << 8 cell spans 80 to 120 on both axes. Track 1 moves from 80 to 90, crossing its left
  // edge; track 3 moves from 10 to 20, far from both.
  storeCell(score, 2, cellOf(1, 0, 100, 100, 40, 40, (23 << 8) | kLinkStraight));
  storeCell(score, 2, cellOf(1, 10, 100, 100, 40, 40));
  storeCell(score, 3, cellOf(1, 0, 10, 10, 4, 4, kLinkStraight));
  storeCell(score, 3, cellOf(1, 10, 20, 10, 4, 4));
  // The effect cell's own look is unchanged between frames 3 and 4, so any damage on it comes only
  // from the crossing cell.
  EXPECT_EQ(frameLook(engine, 3).cells[1], frameLook(engine, 4).cells[1]);
  const auto damage = frameDamage(frameLook(engine, 3), frameLook(engine, 4), kStage);
  ASSERT_EQ(damage.size(), 2u);
  for (const CRect& area : damage) {
    // One rectangle must hold the whole effect cell and the other must lie left of x 30, around
    // track 3.
    const bool blend = area.left <= 80 && area.right >= 120 && area.top <= 80 && area.bottom >= 120;
    const bool far = area.right <= 30;
    EXPECT_TRUE(blend || far) << area.left << "," << area.top << "," << area.right << ","
                              << area.bottom;
  }
}

// Composing each damaged rectangle over the shown picture gives the next
// picture exactly, for every step of the score, mirrored cells included.
TEST(FrameDamage, ComposingTheDamageOverTheShownPictureGivesTheNextPicture) {
  CTavEngine engine;
  // The stage is set to kStage, so whole-stage compositions and damage rectangles use the same
  // coordinates.
  engine.settings->width = kStage.cx;
  engine.settings->height = kStage.cy;
  engine.settings->backColor = 0x204060;
  engine.settings->backMode = 2;
  putMember(*engine.cast, 0,
            makePattern(12, 9, [](int x, int y) { return DWORD(x * 20 + y * 0x1100); }));
  putMember(*engine.cast, 1,
            makePattern(7, 11, [](int x, int y) { return DWORD(0xFF0000 - x * y * 0x30); }),
            [](int x, int y) { return (x + y) % 3 == 0; });
  fillScore(*engine.score);
  // Track 7 runs from frame 0 to 120 and moves across the stage, so it overlaps other tracks'
  // damage at many steps.
  storeCell(*engine.score, 7, cellOf(2, 0, 45, 52, 30, 30, 4 | kLinkStraight, 1));
  storeCell(*engine.score, 7, cellOf(2, 120, 170, 70, 60, 30, 0, 1));
  Canvas shown(kStage.cx, kStage.cy);
  Canvas whole(kStage.cx, kStage.cy);
  StageFrame request;
  // shown starts as one full composition and look starts at frame 0; the loop keeps look in step
  // with what shown holds.
  composeStageFrame(engine, &shown.dc, request);
  FrameLook look = frameLook(engine, 0);
  int drawn = 0;
  for (int frame :
       {1, 2, 3, 5, 6, 20, 21, 30, 31, 35, 50, 55, 60, 61, 71, 72, 73, 99, 100, 101, 110, 5, 0}) {
    SCOPED_TRACE(frame);
    request.frame = frame;
    const FrameLook next = frameLook(engine, frame);
    for (const CRect& area : frameDamage(look, next, kStage)) {
      // The clip limits the redraw to the damaged rectangle; it is cleared afterwards so shown is
      // left unclipped.
      shown.dc.SetClipRect(&area);
      composeStageFrame(engine, &shown.dc, request);
      shown.dc.SetClipRect(nullptr);
      ++drawn;
    }
    // look is advanced only after the damage is drawn, so the next step is compared with what
    // shown now holds.
    look = next;
    // The reference is a full unclipped composition of the same frame into a separate canvas.
    composeStageFrame(engine, &whole.dc, request);
    ASSERT_TRUE(samePixels(*shown.picture, *whole.picture));
  }
  // More than 10 clipped redraws shows that the pixel match did not come from drawing almost
  // nothing.
  EXPECT_GT(drawn, 10);
}

}  // namespace
