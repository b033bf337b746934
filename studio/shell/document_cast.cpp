// Importing a picture file into the selected cast slot.

#include <string>

#include "engine/cast/memberdata.h"
#include "engine/codec/member_image_file.h"
#include "studio/shell/tavrinex_doc.h"

int CTavrinexDoc::ImportImage() {
  std::string path =
      m_prompts.chooseFileToOpen("画像イメージ (*.bmp;*.jpg;*.png)|*.bmp; *.jpg; *.png||");
  if (path.empty()) return 0;
  return ImportImageFile(path);
}

int CTavrinexDoc::ImportImageFile(const std::string& path) {
  const auto image = codec::readMemberImageFile(path);
  // A picture that does not decode leaves the slot as it was and says so.
  return image && codec::putMemberImage(*m_engine->cast, SelectedMember, image->bytes.data(),
                                        image->bytes.size(), image->packed);
}
