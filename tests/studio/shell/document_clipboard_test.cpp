/*
 * Tests how the document copies and pastes score cells and cast members through an in-memory
 * clipboard, with the prompts object recording every message it would show. Each test fills score
 * tracks or cast slots, sets the document's selection fields, calls CopyCells/PasteCells or
 * CopyMember/PasteMember, and then checks the clipboard formats, the stored cells or members, and
 * the undo history. In these tests SelectedTrack is one less than the score track it names:
 * selected track 0 reads and writes score track 1. The fixture declares the clipboard and prompts
 * before the document, so both are built before the document that is constructed with them.
 */
#include <gtest/gtest.h>

#include "engine/cast/memberdata.h"
#include "engine/score/framedata.h"
#include "studio/shell/clipboard.h"
#include "studio/shell/memory_clipboard.h"
#include "studio/shell/tavrinex_doc.h"
#include "studio/studio_fixture.h"

namespace {

class StudioDocumentClipboard : public ::testing::Test {
protected:
  framedata& score() { return *doc.engine()->score; }
  memberdata& cast() { return *doc.engine()->cast; }
  // Stores a 4x4 cell of member 1 at the given frame, with x chosen by the caller so a test can
  // tell cells apart. ASSERT_EQ here ends only this helper, not the calling test.
  void storeCell(int track, int frame, int x, int flags = 0) {
    itemdata cell;
    cell.member = 1;
    cell.frame = frame;
    cell.x = x;
    cell.width = 4;
    cell.height = 4;
    cell.flags = flags;
    ASSERT_EQ(score().Set(track, &cell), 1);
  }
  int storedX(int track, int frame) { return score().Get(track, frame).x; }

  studio::MemoryClipboard clipboard;
  studio_test::FakePrompts prompts;
  CTavrinexDoc doc{clipboard, prompts};
};

TEST_F(StudioDocumentClipboard, CopyingAMemberKeepsTheHistory) {
  auto bmp = studio_test::solidBmp(3, 2, 0xABCDEF);
  // Slot 0 holds the member that cells call member 1.
  ASSERT_EQ(cast().SetMember(0, bmp.data(), bmp.size(), 0), 1);
  storeCell(1, 0, 10);
  doc.SelectionStart = doc.SelectionEnd = 0;
  doc.SelectedTrack = 0;
  // Selected track 0 with the selection at frame 0 copies the cell stored on score track 1.
  ASSERT_EQ(doc.CopyCells(), 1);
  doc.SelectedTrack = 1;
  // Pasting with track 1 selected writes to score track 2 at the same frame.
  EXPECT_EQ(doc.PasteCells(), 1);
  EXPECT_EQ(storedX(2, 0), 10);
  EXPECT_EQ(doc.CopyMember(), 1);
  // Copying a member drops the cell data from the clipboard, yet the paste stays undoable below.
  EXPECT_FALSE(clipboard.has(studio::kFormatFrame));
  EXPECT_TRUE(doc.Undo());
  // Member 0 marks an empty cell, so the undo removed the pasted cell.
  EXPECT_EQ(score().Get(2, 0).member, 0);
}

TEST_F(StudioDocumentClipboard, CellFormatsLiveBesideOtherFormats) {
  // A format that has nothing to do with cells is put on the clipboard first, and CopyCells must
  // leave it there.
  clipboard.setData("text", {'h', 'i'});
  storeCell(3, 2, 10);
  doc.SelectedTrack = 2;
  doc.SelectionStart = 0;
  // A selection on frames 0 to 5 of score track 3 takes in the cell at frame 2.
  doc.SelectionEnd = 5;
  EXPECT_EQ(doc.CopyCells(), 1);
  EXPECT_TRUE(clipboard.has("text"));
  EXPECT_TRUE(clipboard.has(studio::kFormatFrame));
}

TEST_F(StudioDocumentClipboard, CopyAndPasteCellsToAnotherTrack) {
  // Flag 1 on the first cell and a plain cell two frames later make a linked pair on score track
  // 3.
  storeCell(3, 2, 10, 1);
  storeCell(3, 4, 40);
  doc.SelectedTrack = 2;
  doc.SelectionStart = 2;
  doc.SelectionEnd = 4;
  ASSERT_EQ(doc.CopyCells(), 1);
  doc.SelectedTrack = 6;
  doc.SelectionStart = 20;
  // Only SelectionStart is set for the paste, so the pasted block starts at frame 20 and keeps its
  // spacing: frames 2 and 4 land on 20 and 22 of score track 7.
  EXPECT_EQ(doc.PasteCells(), 1);
  EXPECT_EQ(storedX(7, 20), 10);
  EXPECT_EQ(storedX(7, 22), 40);
  EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(StudioDocumentClipboard, NothingToCopyOrPaste) {
  doc.SelectionStart = 0;
  doc.SelectionEnd = 9;
  // Nothing is stored on track 1 in frames 0 to 9, so the copy reports 0 and puts no cell format
  // on the clipboard.
  EXPECT_EQ(doc.CopyCells(), 0);
  EXPECT_FALSE(clipboard.has(studio::kFormatFrame));
  EXPECT_EQ(doc.PasteCells(), 0);
  // A cell format with no bytes is refused the same way as a missing one, without any message.
  clipboard.setData(studio::kFormatFrame, {});
  EXPECT_EQ(doc.PasteCells(), 0);
  EXPECT_TRUE(prompts.messages.empty());
  // Every failed path has closed the clipboard again.
  EXPECT_FALSE(clipboard.isOpen());
}

TEST_F(StudioDocumentClipboard, PasteOverALinkedRunIsRefusedWithAMessage) {
  storeCell(1, 0, 10);
  doc.SelectedTrack = 0;
  doc.SelectionStart = doc.SelectionEnd = 0;
  ASSERT_EQ(doc.CopyCells(), 1);
  // Frame 10 (flag 1) and frame 20 make a linked run on score track 2, and frame 15 lies inside
  // it.
  storeCell(2, 10, 100, 1);
  storeCell(2, 20, 200);
  doc.SelectedTrack = 1;
  doc.SelectionStart = 15;
  // PasteCells still returns 1 here; the refusal shows only in the Stop message and the unchanged
  // score.
  EXPECT_EQ(doc.PasteCells(), 1);
  ASSERT_EQ(prompts.messages.size(), 1u);
  EXPECT_EQ(prompts.messages[0].text, "この場所にはコピーできません。");
  EXPECT_EQ(prompts.messages[0].icon, studio::MessageIcon::Stop);
  // Frame 15 is still a computed in-between frame of the run, and both ends keep their x.
  EXPECT_EQ(score().Get(2, 15).interpolated, 1);
  EXPECT_EQ(storedX(2, 10), 100);
  EXPECT_EQ(storedX(2, 20), 200);
  // A refused paste changed nothing, so there is nothing to undo.
  EXPECT_FALSE(doc.CanUndo());
}

TEST_F(StudioDocumentClipboard, AHeldClipboardCopiesNothing) {
  storeCell(1, 0, 10);
  auto bmp = studio_test::solidBmp(3, 2, 0xABCDEF);
  ASSERT_EQ(cast().SetMember(0, bmp.data(), bmp.size(), 0), 1);
  // While another program holds the clipboard, every copy and paste returns 0 and leaves the
  // document unmodified.
  clipboard.setHeldElsewhere(true);
  EXPECT_EQ(doc.CopyCells(), 0);
  EXPECT_EQ(doc.CopyMember(), 0);
  EXPECT_EQ(doc.PasteMember(), 0);
  EXPECT_FALSE(doc.IsModified());
  clipboard.setHeldElsewhere(false);
  // After the hold is released, the clipboard still has no picture, so nothing was written while
  // it was held.
  EXPECT_FALSE(clipboard.has(studio::kFormatDib));
}

TEST_F(StudioDocumentClipboard, MemberCopiedFromOneSlotPastesIntoAnother) {
  auto bmp = studio_test::solidBmp(7, 5, 0x20A040);
  ASSERT_EQ(cast().SetMember(3, bmp.data(), bmp.size(), 0), 1);
  // Rotation 90, a transparent colour and label data 2 are set on slot 3 so the paste can show
  // they travel with the member.
  ASSERT_EQ(cast().SetMemberInfo(3, 90, RGB(1, 2, 3)), 1);
  cast().SetLabeldata(3, 2);
  doc.SelectedMember = 3;
  ASSERT_EQ(doc.CopyMember(), 1);
  // A member copy writes the studio's own member format and a packed DIB that other programs can
  // read.
  EXPECT_TRUE(clipboard.has(studio::kFormatMember));
  EXPECT_TRUE(clipboard.has(studio::kFormatDib));
  doc.SelectedMember = 9;
  EXPECT_EQ(doc.PasteMember(), 1);
  const CSize size = cast().GetMemberSize(3);
  EXPECT_EQ(cast().GetMemberSize(9), size);
  int rotation = 0;
  COLORREF transparent = 0;
  ASSERT_EQ(cast().GetMemberInfo(9, &rotation, &transparent), 1);
  EXPECT_EQ(rotation, 90);
  EXPECT_EQ(transparent, RGB(1, 2, 3));
  EXPECT_EQ(cast().GetLabeldata(9), 2);
  ASSERT_NE(cast().GetMember(9), nullptr);
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  dc.SelectObject(cast().GetMember(9));
  // solidBmp takes its colour as 0xRRGGBB, so 0x20A040 reads back as RGB(0x20, 0xA0, 0x40) at the
  // centre pixel.
  EXPECT_EQ(dc.GetPixel(size.cx / 2, size.cy / 2), RGB(0x20, 0xA0, 0x40));
  // Selecting a null bitmap takes the member's bitmap back out of the memory DC before the DC goes
  // away.
  dc.SelectObject(static_cast<HBITMAP>(nullptr));
}

TEST_F(StudioDocumentClipboard, APictureFromAnotherProgramPastesAsAMember) {
  auto bmp = studio_test::solidBmp(2, 2, 0x0000FF);
  // A packed DIB is the BMP file without its 14-byte file header.
  clipboard.setData(studio::kFormatDib, std::vector<BYTE>(bmp.begin() + 14, bmp.end()));
  doc.SelectedMember = 1;
  EXPECT_EQ(doc.PasteMember(), 1);
  EXPECT_EQ(cast().GetMemberSize(1), CSize(2, 2));
  // Three bytes are no DIB, so the paste returns 0 and slot 2 stays empty.
  clipboard.setData(studio::kFormatDib, {1, 2, 3});
  doc.SelectedMember = 2;
  EXPECT_EQ(doc.PasteMember(), 0);
  EXPECT_EQ(cast().GetMember(2), nullptr);
}

}  // namespace
