// Importing a picture file into the selected cast slot.

#include <filesystem>
#include <string>

#include "engine/cast/memberdata.h"
#include "engine/codec/import/picture_members.h"
#include "studio/shell/export_command.h"
#include "studio/shell/tavrinex_doc.h"

int CTavrinexDoc::ImportImage() {
  bool keepSize = false;
  const std::string path = m_prompts.choosePictureToOpen(studio::kPictureFilter, &keepSize);
  if (path.empty()) return 0;
  // A picture that does not decode or fit leaves the slot as it was and says so.
  const std::string name = std::filesystem::path(path).filename().string();
  const auto picture = picture_import::importPictureFile(path, pictureImportOptions(keepSize));
  if (!picture) {
    m_prompts.message(name + " は画像として読みこめませんでした。", studio::MessageIcon::Warning);
    return 0;
  }
  const picture_import::StoredPicture stored = StoreImportedPicture(*picture);
  if (stored.noRoom) {
    m_prompts.message(name + " の " + std::to_string(picture->frames.size()) +
                          " 枚のコマを入れる空きメンバーが足りません。",
                      studio::MessageIcon::Warning);
  }
  return stored.slots.empty() ? 0 : 1;
}

picture_import::ImportOptions CTavrinexDoc::pictureImportOptions(bool keepSize) const {
  picture_import::ImportOptions options;
  options.stageWidth = m_settings->width;
  options.stageHeight = m_settings->height;
  options.keepSize = keepSize;
  options.background = COLORREF(m_settings->backColor);
  return options;
}

int CTavrinexDoc::ImportImageFile(const std::string& path, bool keepSize) {
  const auto picture = picture_import::importPictureFile(path, pictureImportOptions(keepSize));
  if (!picture) return 0;
  return StoreImportedPicture(*picture).slots.empty() ? 0 : 1;
}

picture_import::StoredPicture CTavrinexDoc::StoreImportedPicture(
    const picture_import::ImportedPicture& picture) {
  return picture_import::storePicture(*m_engine->cast, *m_engine->score, SelectedMember, picture);
}
