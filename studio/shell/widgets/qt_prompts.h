#pragma once
// Message boxes and file choosers for the document logic.

#include <QPointer>
#include <QWidget>

#include "studio/shell/user_prompts.h"

namespace studio {
class Profile;
}

class QtPrompts : public studio::UserPrompts {
public:
  void setParentWindow(QWidget* parent) { m_parent = parent; }
  // Where the picture dialog's check box is remembered; none: not remembered.
  void setProfile(studio::Profile* profile) { m_profile = profile; }

  void message(const std::string& text, studio::MessageIcon icon) override;
  std::string chooseFileToOpen(const std::string& filter) override;
  std::string choosePictureToOpen(const std::string& filter, bool* keepSize) override;
  std::vector<std::string> choosePicturesToOpen(const std::string& filter, bool* keepSize) override;
  std::string chooseFileToSave(const std::string& filter, const std::string& extension,
                               const std::string& suggested) override;
  std::string chooseFileOfKindToSave(const std::string& filter, const std::string& extension,
                                     const std::string& suggested, int* filterIndex) override;
  studio::SaveAnswer askToSave(const std::string& title) override;
  bool confirm(const std::string& text) override;

private:
  // The picture import dialog with its "元のサイズで読み込む" box.
  std::vector<std::string> pictureDialog(const std::string& filter, bool* keepSize, bool several);
  QPointer<QWidget> m_parent;
  studio::Profile* m_profile = nullptr;
};

// The text of the picture dialog's check box.
inline constexpr const char* kKeepSizeText = "元のサイズで読み込む";

// "name|patterns|name|patterns||" as a Qt filter list. Patterns also match
// upper-case names, since extensions are compared without regard to case.
QString qtFileFilter(const std::string& filter);
