// Importing a picture file into the selected cast slot.

#include <string>

#include "engine/cast/memberdata.h"
#include "engine/codec/member_image_file.h"
#include "studio/shell/tavrinex_doc.h"

int CTavrinexDoc::ImportImage() {
  std::string path =
      m_prompts.chooseFileToOpen("画像イメージ (*.bmp;*.jpg;*.png)|*.bmp; *.jpg; *.png||");
  if (path.empty()) return 0;
  const auto image = codec::readMemberImageFile(path);
  if (!image) return 0;
  const int put = m_engine->cast->SetMember(SelectedMember, image->bytes.data(),
                                            image->bytes.size(), image->packed);
  // A BMP file counts as imported even when it did not decode.
  return image->packed ? put : 1;
}
