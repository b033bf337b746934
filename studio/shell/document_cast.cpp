// Choosing picture files and importing one into the selected cast slot.

#include <string>
#include <vector>

#include "engine/cast/memberdata.h"
#include "engine/codec/member_image_file.h"
#include "studio/shell/tavrinex_doc.h"

std::vector<std::string> CTavrinexDoc::ChooseImageFiles() {
  return m_prompts.chooseFilesToOpen("画像イメージ (*.bmp;*.jpg;*.png)|*.bmp; *.jpg; *.png||");
}

int CTavrinexDoc::ImportImageFile(const std::string& path) {
  const auto image = codec::readMemberImageFile(path);
  // A picture that does not decode leaves the slot as it was and says so.
  return image && codec::putMemberImage(*m_engine->cast, SelectedMember, image->bytes.data(),
                                        image->bytes.size(), image->packed);
}
