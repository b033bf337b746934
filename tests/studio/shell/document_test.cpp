/*
 * Tests the document's starting state, DeleteContents, the passing of update hints to views and
 * the hit test, PlaceMember's choice of track and its limits, and how ImportImage reads pictures
 * and reports failures. The fixture stores bitmap members in cast slots and cells whose x is ten
 * times their frame, so a test can tell which cell is still there. Cells name a member by its slot
 * plus one, so slot 4 is member 5.
 */
#include <gtest/gtest.h>

#include "engine/cast/memberdata.h"
#include "engine/score/framedata.h"
#include "studio/shell/export_command.h"
#include "studio/shell/memory_clipboard.h"
#include "studio/shell/picture_failure_texts.h"
#include "studio/shell/tavrinex_doc.h"
#include "studio/shell/update_hints.h"
#include "studio/studio_fixture.h"

namespace {

class StudioDocument : public ::testing::Test {
protected:
  framedata& score() { return *doc.engine()->score; }
  memberdata& cast() { return *doc.engine()->cast; }
  void addBitmapMember(int slot, int width, int height, std::uint32_t rgb) {
    auto bmp = studio_test::solidBmp(width, height, rgb);
    ASSERT_EQ(cast().SetMember(slot, bmp.data(), bmp.size(), 0), 1);
  }
  void storeCell(int track, int frame, int member, int flags = 0) {
    itemdata cell;
    cell.member = member;
    cell.frame = frame;
    // Frame 7 gives x 70, the value the full-track test checks is still there.
    cell.x = 10 * frame;
    cell.y = 5;
    cell.width = 8;
    cell.height = 8;
    cell.flags = flags;
    ASSERT_EQ(score().Set(track, &cell), 1);
  }

  studio::MemoryClipboard clipboard;
  studio_test::FakePrompts prompts;
  CTavrinexDoc doc{clipboard, prompts};
};

TEST_F(StudioDocument, StartsWithTheInitialEditingStateAndNewProjectSettings) {
  EXPECT_EQ(doc.CurrentFrame, 0);
  EXPECT_EQ(doc.SelectedTrack, 0);
  EXPECT_EQ(doc.SelectionStart, 0);
  EXPECT_EQ(doc.SelectionEnd, 0);
  EXPECT_EQ(doc.SelectedMember, 0);
  EXPECT_EQ(doc.ZoomPercent, 100);
  EXPECT_EQ(doc.StageMargin, CSize(400, 400));
  EXPECT_EQ(doc.StageSize, CSize(640, 480));
  EXPECT_EQ(doc.CastCellSize, CSize(120, 125));
  EXPECT_EQ(doc.IsPlaying, 0);
  EXPECT_EQ(doc.IsFullScreen, 0);
  const ProjectSettings& s = *doc.settings();
  // A new project has 1000 frames at 640x480 with speed 1 and background mode 1.
  EXPECT_EQ(s.length, 1000);
  EXPECT_EQ(s.width, 640);
  EXPECT_EQ(s.height, 480);
  EXPECT_EQ(s.backColor, 0);
  EXPECT_EQ(s.backMode, 1);
  EXPECT_EQ(s.speed, 1);
  EXPECT_FALSE(doc.IsModified());
  EXPECT_EQ(doc.title(), "無題");
}

TEST_F(StudioDocument, DeleteContentsMakesAFreshProjectButKeepsTheEditingState) {
  storeCell(1, 3, 1);
  doc.settings()->width = 800;
  doc.refreshStageSize();
  doc.CurrentFrame = 17;
  doc.ZoomPercent = 150;
  // Only the project data is reset; the current frame and zoom stay as they were.
  doc.DeleteContents();
  EXPECT_EQ(score().Get(1, 3).member, 0);
  EXPECT_EQ(doc.settings()->width, 640);
  EXPECT_EQ(doc.StageSize, CSize(640, 480));
  EXPECT_EQ(doc.CurrentFrame, 17);
  EXPECT_EQ(doc.ZoomPercent, 150);
}

TEST_F(StudioDocument, UpdatesReachEveryViewAndHitTestAsksThem) {
  int castWindow = 0;
  studio_test::RecordingView first(&castWindow);
  studio_test::RecordingView second;
  doc.addView(&first);
  doc.addView(&second);
  // Adding the same view twice still gives it one hint per update.
  doc.addView(&first);
  doc.UpdateAllViews(studio::UpdateStage | studio::UpdateCast);
  doc.UpdateAllViews(0);
  // UpdateStage | UpdateCast arrives as the hint 5, and a zero hint is passed on as well.
  EXPECT_EQ(first.hints, (std::vector<int>{5, 0}));
  EXPECT_EQ(second.hints, (std::vector<int>{5, 0}));
  EXPECT_EQ(doc.HitTestWindow(&second), 0);
  EXPECT_EQ(doc.HitTestWindow(&castWindow), 1);
  // A pointer that belongs to no view gives -1.
  EXPECT_EQ(doc.HitTestWindow(&prompts), -1);
  doc.removeView(&first);
  doc.UpdateAllViews(1);
  // A removed view gets no more hints and is no longer found by the hit test.
  EXPECT_EQ(first.hints.size(), 2u);
  EXPECT_EQ(doc.HitTestWindow(&castWindow), -1);
}

TEST_F(StudioDocument, PlaceMemberTakesTheFirstFreeTrackFromTheRow) {
  addBitmapMember(4, 30, 20, 0xFF0000);
  storeCell(3, 10, 1);
  // Row 2 starts at score track 3, which is taken at frame 10, so the member goes to track 4. It
  // is member 5 because it comes from slot 4.
  EXPECT_EQ(doc.PlaceMember(2, 10, 4, 100, 60), 1);
  const itemdata placed = score().Get(4, 10);
  EXPECT_EQ(placed.member, 5);
  EXPECT_EQ(placed.x, 100);
  EXPECT_EQ(placed.y, 60);
  // The cell takes the member's own 30x20 size.
  EXPECT_EQ(placed.width, 30);
  EXPECT_EQ(placed.height, 20);
  EXPECT_EQ(placed.flags, 0);
  // The selection moves to the new cell: track 4 as selected track 3, at frame 10.
  EXPECT_EQ(doc.SelectedTrack, 3);
  EXPECT_EQ(doc.SelectionStart, 10);
  EXPECT_EQ(doc.SelectionEnd, 10);
}

TEST_F(StudioDocument, PlaceMemberRefusesWhenNoTrackIsFree) {
  addBitmapMember(0, 4, 4, 0x00FF00);
  storeCell(49, 7, 1);
  storeCell(50, 7, 1);
  doc.SelectedTrack = 5;
  // Row 48 starts at track 49, and tracks 49 and 50, the last one, are both taken at frame 7, so
  // the place is refused.
  EXPECT_EQ(doc.PlaceMember(48, 7, 0, 1, 1), 0);
  EXPECT_EQ(score().Get(49, 7).x, 70);
  EXPECT_EQ(score().Get(50, 7).x, 70);
  // A refused place leaves the selection alone.
  EXPECT_EQ(doc.SelectedTrack, 5);
}

TEST_F(StudioDocument, PlaceMemberOnTheBackgroundRowWritesOnlyTheBackground) {
  addBitmapMember(2, 4, 4, 0x0000FF);
  // Row -1 is the background row, and the position given is not used.
  EXPECT_EQ(doc.PlaceMember(-1, 12, 2, 99, 99), 1);
  const itemdata background = score().BGGet(12);
  EXPECT_EQ(background.member, 3);
  // The background cell gets flag 1, position 0 and size 0, while all 50 tracks stay empty at that
  // frame.
  EXPECT_EQ(background.flags, 1);
  EXPECT_EQ(background.x, 0);
  EXPECT_EQ(background.width, 0);
  for (int track = 1; track <= 50; ++track) EXPECT_EQ(score().Get(track, 12).member, 0);
}

TEST_F(StudioDocument, PlaceMemberOutsideTheProjectLengthDoesNothing) {
  addBitmapMember(0, 4, 4, 0x0000FF);
  // Frames below 0 and from the project's length on are refused.
  for (int frame : {-1, doc.settings()->length, doc.settings()->length + 5}) {
    EXPECT_EQ(doc.PlaceMember(0, frame, 0, 1, 1), 0) << frame;
  }
  EXPECT_EQ(score().GetUsedFrame(0), 0u);
  // The last frame, length - 1, is accepted.
  EXPECT_EQ(doc.PlaceMember(0, doc.settings()->length - 1, 0, 1, 1), 1);
}

TEST_F(StudioDocument, ImportImageSaysWhyAPictureCannotBeRead) {
  const std::string dir = studio_test::scratchDir("import-failures");
  const std::vector<BYTE> png = studio_test::solidPng(40, 30, 0x445566);
  // Cutting the last 20 bytes off the PNG makes it truncated.
  studio_test::writeFile(dir + "/cut.png", std::vector<BYTE>(png.begin(), png.end() - 20));
  std::vector<BYTE> wide = studio_test::solidBmp(6, 3, 0x112233);
  // The BMP's width is a little-endian value at byte 18 of the file; writing 0x20 and 0x4E there
  // gives 0x4E20.
  wide[18] = 0x20;  // 20000 pixels wide
  wide[19] = 0x4E;
  studio_test::writeFile(dir + "/wide.bmp", wide);
  studio_test::writeFile(dir + "/notes.png", {'n', 'o', 't', 'e', 's'});
  const struct {
    const char* file;
    codec::PictureFailure failure;
  } cases[] = {
      {"cut.png", codec::PictureFailure::Truncated},
      {"wide.bmp", codec::PictureFailure::TooLarge},
      {"notes.png", codec::PictureFailure::UnknownKind},
      {"missing.png", codec::PictureFailure::NoFile},
  };
  for (const auto& c : cases) {
    prompts.openPath = dir + "/" + c.file;
    prompts.messages.clear();
    // Each failure returns 0 with one warning whose text matches pictureFailureMessage for that
    // file and failure.
    EXPECT_EQ(doc.ImportImage(), 0) << c.file;
    ASSERT_EQ(prompts.messages.size(), 1u) << c.file;
    EXPECT_EQ(prompts.messages[0].text, studio::pictureFailureMessage(c.file, c.failure));
    EXPECT_EQ(prompts.messages[0].icon, studio::MessageIcon::Warning);
  }
}

TEST_F(StudioDocument, ImportImageReadsPicturesByContent) {
  const std::string dir = studio_test::scratchDir("import");
  studio_test::writeFile(dir + "/a.BMP", studio_test::solidBmp(6, 3, 0x112233));
  studio_test::writeFile(dir + "/b.Png", studio_test::solidPng(5, 2, 0x445566));
  // A PNG saved as .jpeg still imports, because the kind comes from the bytes and not from the
  // name.
  studio_test::writeFile(dir + "/c.jpeg", studio_test::solidPng(5, 2, 0x445566));
  studio_test::writeFile(dir + "/d.png", {1, 2, 3});
  struct Case {
    std::string file;
    int slot;
    int result;
    CSize size;
  } cases[] = {
      {"a.BMP", 0, 1, CSize(6, 3)}, {"b.Png", 1, 1, CSize(5, 2)},   {"c.jpeg", 2, 1, CSize(5, 2)},
      {"d.png", 3, 0, CSize()},     {"missing.bmp", 4, 0, CSize()},
  };
  for (const Case& c : cases) {
    doc.SelectedMember = c.slot;
    prompts.openPath = dir + "/" + c.file;
    prompts.messages.clear();
    EXPECT_EQ(doc.ImportImage(), c.result) << c.file;
    EXPECT_EQ(cast().GetMemberSize(c.slot), c.size) << c.file;
    // A picture that does not decode is named.
    ASSERT_EQ(prompts.messages.size(), c.result ? 0u : 1u) << c.file;
    if (!c.result) {
      EXPECT_NE(prompts.messages[0].text.find(c.file), std::string::npos);
    }
  }
  EXPECT_EQ(prompts.lastFilter, studio::kPictureFilter);
  prompts.openPath.clear();
  // An empty open path is a cancelled dialog, so nothing is imported.
  EXPECT_EQ(doc.ImportImage(), 0);
  bool keepSize = true;
  prompts.openPaths = {dir + "/a.BMP", dir + "/b.Png"};
  // ChooseImageFiles returns the chosen paths and clears keepSize.
  EXPECT_EQ(doc.ChooseImageFiles(&keepSize), prompts.openPaths);
  EXPECT_FALSE(keepSize);
  prompts.openPaths.clear();
  // Cancelling the multiple choice returns an empty list.
  EXPECT_TRUE(doc.ChooseImageFiles(&keepSize).empty());
}

}  // namespace
