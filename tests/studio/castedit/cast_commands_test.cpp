/*
 * Tests the studio's cast commands on a ViewedDocument fixture. Its prompts supply the paths an
 * open dialog returns, and its view records update hints. The tests cover importing files into
 * empty slots, clipboard commands, member kinds, drops on the stage and timeline, reports of
 * unreadable or unplaced files, and remaking thumbnails only for changed members. Slots run from 0
 * to 99, and cells name members one above their slot.
 */
#include <gtest/gtest.h>

#include "engine/cast/memberdata.h"
#include "engine/score/framedata.h"
#include "studio/castedit/cast_commands.h"
#include "studio/castedit/cast_thumbnails.h"
#include "studio/shell/export_command.h"
#include "studio/shell/memory_clipboard.h"
#include "studio/shell/picture_failure_texts.h"
#include "studio/shell/tavrinex_doc.h"
#include "studio/shell/update_hints.h"
#include "studio/studio_fixture.h"
#include "studio/timeline/timeline_drop.h"
#include "studio/viewed_document.h"

namespace {

using studio::MemberKind;

class StudioCastCommands : public studio_test::ViewedDocument {
protected:
  // Used to tell which file or member ended up in a slot.
  CSize sizeOf(int slot) { return cast().GetMemberSize(slot); }
};

TEST_F(StudioCastCommands, ImportFillsEmptySlotsFromTheSelectedOneOnward) {
  const std::string dir = studio_test::scratchDir("cast-import");
  for (int i = 0; i < 10; ++i) {
    prompts.openPaths.push_back(dir + "/photo" + std::to_string(i) + ".png");
    // Picture i is 12 + i by 7 pixels, so each slot's width shows which file landed there.
    studio_test::writeFile(prompts.openPaths.back(), studio_test::solidPng(12 + i, 7, 0xFF0000));
  }
  addMember(3, 5, 5);
  addMember(6, 5, 5);

  // Onto a taken slot: the files go to the next empty ones, skipping taken slots.
  doc.SelectedMember = 3;
  // Slots 3 and 6 are taken, so the ten files go to 4, 5 and 7 to 14. photo0 lands in 4 and photo9
  // (21 wide) in 14, which becomes selected.
  const studio::DroppedFiles result = studio::importIntoSelectedSlot(doc);
  EXPECT_TRUE(result.chosen);
  EXPECT_EQ(result.imported, 10);
  EXPECT_EQ(sizeOf(3), CSize(5, 5));
  EXPECT_EQ(sizeOf(4), CSize(12, 7));
  EXPECT_EQ(sizeOf(5), CSize(13, 7));
  EXPECT_EQ(sizeOf(6), CSize(5, 5));
  EXPECT_EQ(sizeOf(7), CSize(14, 7));
  EXPECT_EQ(sizeOf(14), CSize(21, 7));
  EXPECT_EQ(doc.SelectedMember, 14);
  EXPECT_EQ(studio::memberKind(doc, 4), MemberKind::Image);
  EXPECT_EQ(prompts.lastFilter, studio::kPictureFilter);
  EXPECT_EQ(view.hints.back(), studio::UpdateStage | studio::UpdateCast);
  EXPECT_TRUE(doc.IsModified());

  // Near the end of the cast: what does not fit is named in the message.
  doc.SelectedMember = 96;
  // From 96 only slots 96 to 99 remain: photo0 to photo3 fit, and the six others, photo9 among
  // them, are listed as having no room.
  const studio::DroppedFiles full = studio::importIntoSelectedSlot(doc);
  EXPECT_EQ(full.imported, 4);
  EXPECT_EQ(full.noRoom.size(), 6u);
  EXPECT_NE(studio::droppedFilesMessage(full).find("photo9.png"), std::string::npos);
  EXPECT_NE(studio::droppedFilesMessage(full).find("空いているメンバーがない"), std::string::npos);

  // A cancelled dialog changes nothing.
  prompts.openPaths.clear();
  view.hints.clear();
  doc.SelectedMember = 20;
  EXPECT_FALSE(studio::importIntoSelectedSlot(doc).chosen);
  EXPECT_EQ(studio::memberKind(doc, 20), MemberKind::Empty);
  EXPECT_TRUE(view.hints.empty());
}

TEST_F(StudioCastCommands, DeleteCutCopyAndPasteReplacingAMember) {
  addMember(0, 10, 20);
  addMember(1, 30, 40);
  doc.SelectedMember = 0;
  EXPECT_TRUE(studio::copySelectedMember(doc));
  doc.SelectedMember = 1;
  // Pasting replaces the 30x40 member in slot 1 with the copied 10x20 one.
  EXPECT_TRUE(studio::pasteIntoSelectedSlot(doc));  // over the occupied slot
  EXPECT_EQ(sizeOf(1), CSize(10, 20));

  // Cut empties the slot but leaves the member on the clipboard, as the paste into 7 shows.
  EXPECT_TRUE(studio::cutSelectedMember(doc));
  EXPECT_EQ(studio::memberKind(doc, 1), MemberKind::Empty);
  doc.SelectedMember = 7;
  EXPECT_TRUE(studio::pasteIntoSelectedSlot(doc));
  EXPECT_EQ(sizeOf(7), CSize(10, 20));

  EXPECT_TRUE(studio::deleteSelectedMember(doc));
  EXPECT_EQ(studio::memberKind(doc, 7), MemberKind::Empty);
  // Commands needing a member do nothing on an empty slot.
  view.hints.clear();
  EXPECT_FALSE(studio::deleteSelectedMember(doc));
  EXPECT_FALSE(studio::cutSelectedMember(doc));
  EXPECT_FALSE(studio::copySelectedMember(doc));
  EXPECT_TRUE(view.hints.empty());
  EXPECT_EQ(studio::memberKind(doc, 0), MemberKind::Image);
}

TEST_F(StudioCastCommands, TextMembersAreTold) {
  ASSERT_EQ(cast().NewText(5), 1);
  cast().SetTextValue(5, "abc");
  cast().MakeTextBitmap2(5);
  EXPECT_EQ(studio::memberKind(doc, 5), MemberKind::Text);
  EXPECT_EQ(studio::memberKind(doc, 6), MemberKind::Empty);
  // Slot 100 is past the last slot and reads as empty.
  EXPECT_EQ(studio::memberKind(doc, 100), MemberKind::Empty);
}

TEST_F(StudioCastCommands, DroppedMembersArePlacedOnTheStageAndTheTimeline) {
  addMember(2, 30, 20);
  doc.SelectedMember = 2;
  doc.SelectedTrack = 0;
  doc.CurrentFrame = 4;
  ASSERT_TRUE(studio::dropMemberOnStage(doc, CPoint(70, -5)));
  // Track 0 is channel 1 and slot 2 is member 3. The cell keeps the drop point, even a negative y,
  // and the member's own width.
  itemdata cell = doc.engine()->score->Get(1, 4);
  EXPECT_EQ(cell.member, 3);
  EXPECT_EQ(cell.x, 70);
  EXPECT_EQ(cell.y, -5);
  EXPECT_EQ(cell.width, 30);
  EXPECT_EQ(view.hints.back(), 25);

  doc.settings()->width = 801;
  doc.settings()->height = 600;
  doc.refreshStageSize();
  // A timeline drop puts the member at the stage centre: 801 / 2 = 400 by integer division and 600
  // / 2 = 300. It lands in channel 6 for track 5 at frame 9, and the current frame and track move
  // there.
  ASSERT_TRUE(studio::dropMember(doc, {studio::TimelineZone::TrackRows, 9, 5}, doc.SelectedMember));
  cell = doc.engine()->score->Get(6, 9);
  EXPECT_EQ(cell.x, 400);
  EXPECT_EQ(cell.y, 300);
  EXPECT_EQ(doc.CurrentFrame, 9);
  EXPECT_EQ(doc.SelectedTrack, 5);

  // An empty slot or a frame past the project places nothing.
  doc.SelectedMember = 3;
  EXPECT_FALSE(studio::dropMemberOnStage(doc, CPoint(0, 0)));
  doc.SelectedMember = 2;
  EXPECT_FALSE(studio::dropMember(doc, {studio::TimelineZone::TrackRows, doc.settings()->length, 0},
                                  doc.SelectedMember));
  EXPECT_EQ(doc.CurrentFrame, 9);
}

TEST_F(StudioCastCommands, DroppedFilesFillEmptySlotsAndNameTheUnreadable) {
  const std::string dir = studio_test::scratchDir("cast-drop");
  const std::vector<std::string> paths = {dir + "/one.bmp", dir + "/broken.png", dir + "/two.JPEG",
                                          dir + "/three.png"};
  studio_test::writeFile(paths[0], studio_test::solidBmp(4, 3, 0x00FF00));
  // Four bytes that no decoder recognises give UnknownKind; two.JPEG is never written, giving
  // NoFile.
  studio_test::writeFile(paths[1], {1, 2, 3, 4});
  studio_test::writeFile(paths[3], studio_test::solidPng(6, 5, 0x0000FF));
  // A JPEG made from the PNG would need an encoder: a missing file stands in.
  addMember(10, 1, 1);
  addMember(12, 1, 1);

  const studio::DroppedFiles result = studio::importDroppedFiles(doc, 10, paths);
  EXPECT_EQ(result.imported, 2);
  ASSERT_EQ(result.unreadable.size(), 2u);
  EXPECT_EQ(result.unreadable[0].path, paths[1]);
  EXPECT_EQ(result.unreadable[1].path, paths[2]);
  EXPECT_EQ(result.unreadable[0].failure, codec::PictureFailure::UnknownKind);
  EXPECT_EQ(result.unreadable[1].failure, codec::PictureFailure::NoFile);
  EXPECT_TRUE(result.noRoom.empty());
  EXPECT_EQ(sizeOf(11), CSize(4, 3));  // 10 is taken: the next empty slot
  EXPECT_EQ(sizeOf(13), CSize(6, 5));  // past the taken 12; failures take no slot
  EXPECT_EQ(doc.SelectedMember, 13);
  const std::string message = studio::droppedFilesMessage(result);
  EXPECT_NE(message.find("broken.png"), std::string::npos);
  EXPECT_NE(message.find("two.JPEG"), std::string::npos);
  EXPECT_EQ(message.find("one.bmp"), std::string::npos);
  // Each file with what is wrong with it.
  EXPECT_LT(message.find("broken.png"),
            message.find(studio::pictureFailureReason(codec::PictureFailure::UnknownKind)));
  EXPECT_LT(message.find("two.JPEG"),
            message.find(studio::pictureFailureReason(codec::PictureFailure::NoFile)));

  // A full cast leaves the rest unimported and says so.
  for (int slot = 0; slot < 100; ++slot) {
    // Every slot from 0 to 99 is now filled, so the import finds no room.
    if (studio::memberKind(doc, slot) == MemberKind::Empty) addMember(slot, 1, 1);
  }
  const studio::DroppedFiles full = studio::importDroppedFiles(doc, 50, {paths[0]});
  EXPECT_EQ(full.imported, 0);
  EXPECT_EQ(full.noRoom, std::vector<std::string>{paths[0]});
  EXPECT_NE(studio::droppedFilesMessage(full).find("one.bmp"), std::string::npos);
  // A result with nothing imported, failed or unplaced gives no message.
  EXPECT_TRUE(studio::droppedFilesMessage(studio::DroppedFiles{}).empty());
}

TEST_F(StudioCastCommands, ThumbnailsAreRemadeOnlyForChangedMembers) {
  addMember(0, 160, 120, 0xFF0000);
  addMember(1, 30, 60, 0x00FF00);
  studio::CastThumbnails thumbnails;
  // refresh returns how many thumbnails it remade: both at first, none when nothing has changed.
  EXPECT_EQ(thumbnails.refresh(cast()), 2);
  EXPECT_EQ(thumbnails.refresh(cast()), 0);
  const HBITMAP wide = thumbnails.thumbnail(0);
  ASSERT_NE(wide, nullptr);
  EXPECT_EQ(wide->width(), 114);
  EXPECT_EQ(wide->height(), 85);
  EXPECT_EQ(thumbnails.thumbnail(1)->width(), 48);
  EXPECT_EQ(thumbnails.thumbnail(1)->height(), 97);
  // An empty slot has no thumbnail.
  EXPECT_EQ(thumbnails.thumbnail(2), nullptr);
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  dc.SelectObject(wide);
  // The centre (57, 40) of the 114x85 thumbnail has the member's red.
  EXPECT_EQ(dc.GetPixel(57, 40), RGB(255, 0, 0));

  // The same size in another colour is still a change.
  cast().DelMember(0);
  addMember(0, 160, 120, 0x0000FF);
  cast().DelMember(1);
  // Only slot 0 is remade, for its new colour, as the blue pixel below shows; the deleted slot 1
  // just loses its thumbnail.
  EXPECT_EQ(thumbnails.refresh(cast()), 1);
  EXPECT_EQ(thumbnails.thumbnail(1), nullptr);
  dc.SelectObject(thumbnails.thumbnail(0));
  EXPECT_EQ(dc.GetPixel(57, 40), RGB(0, 0, 255));
}

}  // namespace
