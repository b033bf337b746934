// Importing a picture file into the selected cast slot.

#include <string>

#include "engine/cast/memberdata.h"
#include "engine/codec/member_image_file.h"
#include "studio/castedit/member_step.h"
#include "studio/shell/edit.h"
#include "studio/shell/tavrinex_doc.h"
#include "studio/shell/update_hints.h"

int CTavrinexDoc::ImportImage() {
  std::string path =
      m_prompts.chooseFileToOpen("画像イメージ (*.bmp;*.jpg;*.png)|*.bmp; *.jpg; *.png||");
  if (path.empty()) return 0;
  return ImportImageFile(path);
}

int CTavrinexDoc::ImportImageFile(const std::string& path) {
  const auto image = codec::readMemberImageFile(path);
  if (!image) return 0;
  studio::Edit edit(*this, "画像の読みこみ", studio::UpdateStage | studio::UpdateCast);
  studio::keepMember(edit, SelectedMember);
  // A picture that does not decode leaves the slot as it was and says so.
  return codec::putMemberImage(*m_engine->cast, SelectedMember, image->bytes.data(),
                               image->bytes.size(), image->packed);
}
