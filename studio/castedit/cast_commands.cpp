/*
 * Runs the cast window's member commands on the document's selected slot and imports picture files
 * into free slots. Each command that changes the cast opens an Edit and calls keepMember on the
 * slot before touching the cast, then refreshes the views. Import walks upward from a start slot
 * past the taken ones and gathers the files it could not place or read, which droppedFilesMessage
 * turns into one text.
 */
#include "studio/castedit/cast_commands.h"

#include <filesystem>

#include "engine/cast/memberdata.h"
#include "studio/castedit/cast_grid.h"
#include "studio/shell/edit.h"
#include "studio/shell/member_step.h"
#include "studio/shell/picture_failure_texts.h"
#include "studio/shell/tavrinex_doc.h"
#include "studio/shell/update_hints.h"
#include "studio/stage/fit_to_stage.h"

namespace studio {
namespace {

// Members show on the stage too, so a changed member redraws both.
constexpr int kHintMembers = UpdateStage | UpdateCast;
constexpr int kHintPlaced = UpdateStage | UpdateTimelinePicture | UpdateTimelineWindow;  // 25

memberdata& castOf(CTavrinexDoc& doc) { return *doc.engine()->cast; }

bool occupied(const CTavrinexDoc& doc, int slot) {
  return memberKind(doc, slot) != MemberKind::Empty;
}

bool changed(CTavrinexDoc& doc) {
  doc.UpdateAllViews(kHintMembers);
  return true;
}

std::string fileName(const std::string& path) {
  return std::filesystem::path(path).filename().string();
}

}  // namespace

// Empty covers no engine, a slot outside 0..99 and a slot without a member picture; member type 1
// counts as text, any other type as an image.
MemberKind memberKind(const CTavrinexDoc& doc, int slot) {
  if (!doc.engine() || slot < 0 || slot >= kCastSlots) return MemberKind::Empty;
  const memberdata& cast = *doc.engine()->cast;
  if (!cast.GetMember(slot)) return MemberKind::Empty;
  return cast.GetMemberType(slot) == 1 ? MemberKind::Text : MemberKind::Image;
}

DroppedFiles importIntoSelectedSlot(CTavrinexDoc& doc) {
  bool keepSize = false;
  const std::vector<std::string> paths = doc.ChooseImageFiles(&keepSize);
  // An empty list is the cancelled dialog; chosen=false tells it apart from a pick that imported
  // nothing.
  if (paths.empty()) {
    DroppedFiles cancelled;
    cancelled.chosen = false;
    return cancelled;
  }
  return importDroppedFiles(doc, doc.SelectedMember, paths, keepSize);
}

bool deleteSelectedMember(CTavrinexDoc& doc) {
  if (!occupied(doc, doc.SelectedMember)) return false;
  // keepMember runs before DelMember, so the slot is recorded while it still holds the member.
  Edit edit(doc, "メンバーの削除", kHintMembers);
  keepMember(edit, doc.SelectedMember);
  castOf(doc).DelMember(doc.SelectedMember);
  return changed(doc);
}

bool cutSelectedMember(CTavrinexDoc& doc) {
  if (!occupied(doc, doc.SelectedMember)) return false;
  doc.CopyMember();
  Edit edit(doc, "メンバーの切り取り", kHintMembers);
  keepMember(edit, doc.SelectedMember);
  castOf(doc).DelMember(doc.SelectedMember);
  return changed(doc);
}

bool copySelectedMember(CTavrinexDoc& doc) {
  if (!occupied(doc, doc.SelectedMember)) return false;
  doc.CopyMember();
  doc.UpdateAllViews(UpdateCast);
  return true;
}

bool pasteIntoSelectedSlot(CTavrinexDoc& doc) {
  if (!doc.engine()) return false;
  Edit edit(doc, "メンバーの貼り付け", kHintMembers);
  keepMember(edit, doc.SelectedMember);
  // The old member is deleted before pasting; keepMember above has already recorded it.
  if (occupied(doc, doc.SelectedMember)) castOf(doc).DelMember(doc.SelectedMember);
  doc.PasteMember();
  return changed(doc);
}

bool dropMemberOnStage(CTavrinexDoc& doc, CPoint stagePoint) {
  if (!occupied(doc, doc.SelectedMember)) return false;
  // Placing and fitting undo as one.
  Edit edit(doc, "メンバーの配置", kHintPlaced);
  if (!doc.PlaceMember(doc.SelectedTrack, doc.CurrentFrame, doc.SelectedMember, stagePoint.x,
                       stagePoint.y)) {
    return false;
  }
  fitPlacedCellIfLarger(doc, doc.SelectedTrack + 1, doc.CurrentFrame);
  doc.UpdateAllViews(kHintPlaced);
  return true;
}

DroppedFiles importDroppedFiles(CTavrinexDoc& doc, int slot, const std::vector<std::string>& paths,
                                bool keepSize) {
  DroppedFiles result;
  // Every file of one drop undoes as one step.
  Edit edit(doc, "画像の読みこみ", kHintMembers);
  int next = std::max(slot, 0);
  // next never moves back, so the files fill free slots in order: from slot 5 with 5 and 6 taken,
  // the first file goes to 7, and the next search starts at 7 and skips it once filled.
  for (const std::string& path : paths) {
    while (next < kCastSlots && occupied(doc, next)) ++next;
    if (next >= kCastSlots) {
      result.noRoom.push_back(path);
      continue;
    }
    // The import call is given no slot, so SelectedMember is pointed at each target first.
    doc.SelectedMember = next;
    codec::PictureFailure failure = codec::PictureFailure::None;
    // A file counts only if the slot then holds a member; otherwise the path keeps whatever
    // failure the import reported, or None when it set none.
    if (doc.ImportImageFile(path, keepSize, &failure) && occupied(doc, next)) {
      ++result.imported;
    } else {
      result.unreadable.push_back({path, failure});
    }
  }
  if (result.imported > 0) changed(doc);
  return result;
}

std::string droppedFilesMessage(const DroppedFiles& result) {
  std::string text;
  if (!result.unreadable.empty()) {
    text += "次のファイルは画像として読みこめませんでした。\n";
    for (const UnreadableFile& file : result.unreadable) {
      text += fileName(file.path) + "\n　" + pictureFailureReason(file.failure) + "\n";
    }
  }
  if (!result.noRoom.empty()) {
    if (!text.empty()) text += "\n";
    text += "空いているメンバーがないため、次のファイルは読みこめませんでした。\n";
    for (const std::string& path : result.noRoom) text += fileName(path) + "\n";
  }
  return text;
}

}  // namespace studio
