/*
 * Drives runTimelineCommand with a FakeHost and the fixture's recording view, checking for each
 * command what happens to track 1's cells and the selection, which update hints reach the view,
 * what is handed to the host and how undo is recorded. Cells and the selection stored through the
 * fixture are the input, and host fields set before a call play the user's answers in dialogs.
 * Loops over several commands reset the score and document before each one so every undo check
 * sees a single step.
 */
#include "studio/timeline/timeline_commands.h"

#include "studio/shell/command_ids.h"
#include "studio/shell/memory_clipboard.h"
#include "timeline_fixture.h"

namespace {

using timeline_test::FakeHost;
using timeline_test::TimelineTest;
namespace tc = studio::timeline_command;

TEST_F(TimelineTest, InsertFramesAfterTighteningInsertsOneFrame) {
  FakeHost host;
  storeCell(1, 12, 1);
  storeCell(1, 30, 2);
  // The selection 10..14 tightens to its cell at 12, where one frame goes in: 12 moves to 13 and
  // 30 to 31, the selection becomes frame 12 alone, and hint 0x19 reaches the view.
  select(0, 10, 14);
  studio::runTimelineCommand(doc, host, tc::kInsertFrames);
  EXPECT_EQ(storedFrames(1), (std::vector<int>{13, 31}));
  EXPECT_EQ(doc.SelectionStart, 12);
  EXPECT_EQ(doc.SelectionEnd, 12);
  EXPECT_EQ(view.hints, (std::vector<int>{0x19}));
}

TEST_F(TimelineTest, EmptySelectionChangesNothingButUpdates) {
  FakeHost host;
  storeCell(1, 30, 2);
  // No stored cell lies inside 10..14, so each command leaves the cell at 30 and its flags alone
  // yet still sends one update, four in all.
  for (int id : {tc::kInsertFrames, tc::kDeleteFrames, tc::kDelete, tc::kLinkStraight}) {
    select(0, 10, 14);
    studio::runTimelineCommand(doc, host, id);
    EXPECT_EQ(storedFrames(1), (std::vector<int>{30})) << id;
    EXPECT_EQ(score().Get(1, 30).flags, 0) << id;
  }
  EXPECT_EQ(view.hints.size(), 4u);
}

TEST_F(TimelineTest, EditCommandsGoToTheMainWindowAndEnterEscapeAreSwallowed) {
  FakeHost host;
  for (int id : {command::kEditCut, command::kEditCopy, command::kEditPaste, command::kEditUndo,
                 tc::kOk, tc::kCancel}) {
    studio::runTimelineCommand(doc, host, id);
  }
  // Cut, copy, paste and undo reach the host in order; OK and cancel do nothing and send no
  // update.
  EXPECT_EQ(host.forwarded, (std::vector<int>{command::kEditCut, command::kEditCopy,
                                              command::kEditPaste, command::kEditUndo}));
  EXPECT_TRUE(view.hints.empty());
}

TEST_F(TimelineTest, EffectCommandPreselectsAndCancelKeepsTheFlags) {
  FakeHost host;
  storeCell(1, 10, 1, 0x10 | kLinkStraight);
  storeCell(1, 20, 2);
  select(0, 10, 20);
  // An answer of -1 plays a cancelled choice: the offered preselection is 4, from the 0x10 bit,
  // and the flags stay as they were.
  host.answer = -1;
  studio::runTimelineCommand(doc, host, tc::kEffect);
  EXPECT_EQ(host.offered, 4);
  EXPECT_EQ(score().Get(1, 10).flags, 0x10 | kLinkStraight);
  EXPECT_TRUE(view.hints.empty());

  host.answer = 5;
  studio::runTimelineCommand(doc, host, tc::kEffect);
  // Choosing entry 5 swaps the effect bit for 0x80 and keeps the link bit.
  EXPECT_EQ(score().Get(1, 10).flags, 0x80 | kLinkStraight);
  EXPECT_EQ(view.hints, (std::vector<int>{0x19}));
}

TEST_F(TimelineTest, DialogCommandsOpenTheirDialogs) {
  FakeHost host;
  doc.CurrentFrame = 17;
  studio::runTimelineCommand(doc, host, tc::kFrameFunction);
  EXPECT_EQ(host.editedFrame, 17);
  studio::runTimelineCommand(doc, host, tc::kWizard);
  EXPECT_EQ(host.wizardRuns, 1);
  // The frame function dialog gets the current frame and sends 0x18; the wizard run sends 0x19.
  EXPECT_EQ(view.hints, (std::vector<int>{0x18, 0x19}));
}

TEST_F(TimelineTest, EachEditingCommandIsOneUndoStep) {
  FakeHost host;
  struct Case {
    int id;
    const char* step;  // empty: the command changes nothing here
  } cases[] = {
      {tc::kDelete, "削除"},
      {tc::kInsertFrames, "フレーム挿入"},
      {tc::kDeleteFrames, "フレーム削除"},
      {tc::kInsertTrack, "トラック挿入"},
      {tc::kDeleteTrack, "トラック削除"},
      {tc::kLinkStraight, "連結化"},
      {tc::kLinkCurve, "連結化"},
      {tc::kUnlink, ""},
      {tc::kGroupStraight, "グループ化"},
      {tc::kUngroup, ""},
  };
  for (const Case& c : cases) {
    // Clearing the score and starting a new document gives each case an empty undo history.
    score().DeleteFrame();
    doc.OnNewDocument();
    storeCell(1, 10, 1);
    storeCell(1, 14, 2);
    select(0, 10, 14);
    studio::runTimelineCommand(doc, host, c.id);
    EXPECT_EQ(doc.UndoName(), c.step) << c.id;
    // An empty step name means no undo step was made, so there is nothing to undo.
    if (*c.step == 0) continue;
    EXPECT_TRUE(doc.Undo()) << c.id;
    EXPECT_EQ(storedFrames(1), (std::vector<int>{10, 14})) << c.id;
    EXPECT_EQ(score().Get(1, 10).flags, 0) << c.id;
  }
}

}  // namespace

namespace {

TEST_F(TimelineTest, CommandsWithoutASnapshotStillMarkTheProjectModified) {
  FakeHost host;
  storeCell(1, 10, 1);
  storeCell(1, 14, 2);
  select(0, 10, 14);
  doc.SetModifiedFlag(false);
  // Linking marks the project modified even though the flag was just cleared.
  studio::runTimelineCommand(doc, host, tc::kLinkCurve);
  EXPECT_TRUE(doc.IsModified());

  doc.SetModifiedFlag(false);
  studio::runTimelineCommand(doc, host, tc::kWizard);  // a wizard that changed nothing
  EXPECT_FALSE(doc.IsModified());
}

}  // namespace
