#pragma once
// The questions and messages the document logic puts to the user.

#include <string>
#include <vector>

namespace studio {

enum class MessageIcon { None, Stop, Warning, Information };
enum class SaveAnswer { Save, Discard, Cancel };

class UserPrompts {
public:
  virtual ~UserPrompts() = default;
  virtual void message(const std::string& text, MessageIcon icon) = 0;
  // filter: "name|patterns|name|patterns||"; empty result: cancelled.
  virtual std::string chooseFileToOpen(const std::string& filter) = 0;
  // A picture to import; *keepSize receives the "元のサイズで読み込む" choice.
  virtual std::string choosePictureToOpen(const std::string& filter, bool* keepSize) {
    *keepSize = false;
    return chooseFileToOpen(filter);
  }
  // Pictures to import, several at once; empty: cancelled.
  virtual std::vector<std::string> choosePicturesToOpen(const std::string& filter, bool* keepSize) {
    std::string path = choosePictureToOpen(filter, keepSize);
    if (path.empty()) return {};
    return {path};
  }
  virtual std::string chooseFileToSave(const std::string& filter, const std::string& extension,
                                       const std::string& suggested) = 0;
  // A save chooser whose filters name kinds of file: *filterIndex is the
  // kind offered first and receives the kind chosen.
  virtual std::string chooseFileOfKindToSave(const std::string& filter,
                                             const std::string& extension,
                                             const std::string& suggested, int* filterIndex) {
    (void)filterIndex;
    return chooseFileToSave(filter, extension, suggested);
  }
  virtual SaveAnswer askToSave(const std::string& title) = 0;
  // A yes/no question with a warning; "no" is the default answer, and the
  // answer where nobody can be asked (benchmarks, batch runs).
  virtual bool confirm(const std::string&) { return false; }
};

}  // namespace studio
