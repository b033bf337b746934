// Importing a picture file into the selected cast slot.

#include <string>

#include "studio/shell/picture_import.h"
#include "studio/shell/tavrinex_doc.h"


int CTavrinexDoc::ImportImage() {
  std::string path =
      m_prompts.chooseFileToOpen("画像イメージ (*.bmp;*.jpg;*.png)|*.bmp; *.jpg; *.png||");
  if (path.empty()) return 0;
  return studio::importPictureFile(*m_engine->cast, SelectedMember, path);
}
