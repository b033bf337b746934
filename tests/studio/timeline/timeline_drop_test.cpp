/*
 * Checks how dropped text becomes a member slot, and where dropMember places member 0 for each
 * timeline zone it is dropped on.
 */
#include "studio/timeline/timeline_drop.h"

#include "timeline_fixture.h"

namespace {

using studio::TimelineZone;
using timeline_test::TimelineTest;

TEST(TimelineDrop, OnlyPlainSlotNumbersAreAccepted) {
  struct Case {
    const char* text;
    int slot;
  } cases[] = {{"0", 0},   {"7", 7},   {"99", 99}, {"100", -1}, {"", -1},
               {"-1", -1}, {" 5", -1}, {"5x", -1}, {"0007", -1}};
  // Only plain decimal numbers 0 to 99 are slots; leading zeros, spaces, signs, trailing text and
  // empty text give -1.
  for (const Case& c : cases) EXPECT_EQ(studio::parseMemberSlot(c.text), c.slot) << c.text;
}

TEST_F(TimelineTest, DroppedMembersLandCentredAtTheHitFrame) {
  doc.settings()->width = 320;
  doc.settings()->height = 200;
  struct Case {
    TimelineZone zone;
    int row, frame;
    bool placed;
  } cases[] = {
      {TimelineZone::TrackRows, 2, 15, true},      {TimelineZone::ColumnLine, 4, 16, true},
      {TimelineZone::BackgroundRow, -1, 17, true}, {TimelineZone::LabelRow, -2, 18, false},
      {TimelineZone::RowTitles, 3, 19, false},
  };
  for (const Case& c : cases) {
    doc.CurrentFrame = 0;
    // Track rows and column lines place on track row + 1 and the background row on the background;
    // the label row and row titles refuse and leave the current frame at 0; placed cells are
    // centred on the 320 by 200 stage at 160, 100.
    EXPECT_EQ(studio::dropMember(doc, {c.zone, c.frame, c.row}, 0), c.placed) << c.frame;
    EXPECT_EQ(doc.CurrentFrame, c.placed ? c.frame : 0);
  }
  EXPECT_EQ(score().Get(3, 15).x, 160);
  EXPECT_EQ(score().Get(3, 15).y, 100);
  EXPECT_EQ(score().Get(5, 16).member, 1);
  EXPECT_EQ(score().BGGet(17).member, 1);
}

}  // namespace
