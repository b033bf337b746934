// Choosing picture files and importing one into the selected cast slot.

#include <filesystem>
#include <string>
#include <vector>

#include "engine/cast/memberdata.h"
#include "engine/codec/import/picture_members.h"
#include "studio/shell/edit.h"
#include "studio/shell/export_command.h"
#include "studio/shell/member_step.h"
#include "studio/shell/picture_failure_texts.h"
#include "studio/shell/tavrinex_doc.h"
#include "studio/shell/update_hints.h"

std::vector<std::string> CTavrinexDoc::ChooseImageFiles(bool* keepSize) {
  // keepSize is set through the prompt as the user chooses.
  return m_prompts.choosePicturesToOpen(studio::kPictureFilter, keepSize);
}

int CTavrinexDoc::ImportImage() {
  bool keepSize = false;
  const std::string path = m_prompts.choosePictureToOpen(studio::kPictureFilter, &keepSize);
  // An empty path means the chooser was cancelled: 0 with no message.
  if (path.empty()) return 0;
  // A picture that does not decode or fit leaves the slot as it was and says so.
  const std::string name = std::filesystem::path(path).filename().string();
  const auto picture = picture_import::importPictureFile(path, pictureImportOptions(keepSize));
  if (!picture) {
    m_prompts.message(studio::pictureFailureMessage(name, picture.failure()),
                      studio::MessageIcon::Warning);
    return 0;
  }
  const picture_import::StoredPicture stored = StoreImportedPicture(*picture);
  // noRoom means not every frame found a slot; the message names the picture's frame count, but
  // the members stored still count.
  if (stored.noRoom) {
    m_prompts.message(name + " の " + std::to_string(picture->frames.size()) +
                          " 枚のコマを入れる空きメンバーが足りません。",
                      studio::MessageIcon::Warning);
  }
  // 1 when at least one member was stored, even when some frames did not fit.
  return stored.members.empty() ? 0 : 1;
}

picture_import::ImportOptions CTavrinexDoc::pictureImportOptions(bool keepSize) const {
  picture_import::ImportOptions options;
  options.stageWidth = settings()->width;
  options.stageHeight = settings()->height;
  options.keepSize = keepSize;
  options.background = COLORREF(settings()->backColor);
  return options;
}

// Imports without prompts; failure, when not null, receives the outcome's failure value even on
// success.
int CTavrinexDoc::ImportImageFile(const std::string& path, bool keepSize,
                                  codec::PictureFailure* failure) {
  const auto picture = picture_import::importPictureFile(path, pictureImportOptions(keepSize));
  if (failure) *failure = picture.failure();
  if (!picture) return 0;
  return StoreImportedPicture(*picture).members.empty() ? 0 : 1;
}

picture_import::StoredPicture CTavrinexDoc::StoreImportedPicture(
    const picture_import::ImportedPicture& picture) {
  // The edit opens before keepMember records any slot and lasts through the whole store.
  studio::Edit edit(*this, "画像の読みこみ", studio::UpdateStage | studio::UpdateCast);
  // The frames go into the selected slot and the empty ones after it.
  studio::keepMember(edit, SelectedMember);
  // Records every empty slot, so each slot the frames may fill is kept; filled slots other than
  // the selected one are not recorded.
  for (int slot = 0; slot < memberdata::kSlots; ++slot) {
    if (!m_engine->cast->GetMember(slot)) studio::keepMember(edit, slot);
  }
  return picture_import::storePicture(*m_engine->cast, *m_engine->score, SelectedMember, picture);
}
