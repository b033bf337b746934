#pragma once
// The command that makes a screen saver from the project: a second engine
// holds the config-screen picture, the user picks it and then the file, and
// the progress window writes the runtime for the system chosen with the
// file, followed by the project's data.

#include <memory>
#include <string>
#include <vector>

#include "engine/codec/import/picture_file.h"
#include "engine/render/tavengine.h"
#include "platform/wintypes.h"
#include "saver/embed/runtime_image.h"
#include "studio/shell/user_prompts.h"

namespace studio {

class Profile;

// One filter per runtime, Windows first.
inline constexpr const char* kScreenSaverFilter =
    "Windows 用スクリーンセーバー (*.scr)|*.scr|Linux 用スクリーンセーバー (*.scr)|*.scr||";
inline constexpr const char* kScreenSaverExtension = "scr";
inline constexpr const char* kPictureFilter =
    "画像イメージ (*.bmp;*.jpg;*.png;*.gif;*.webp;*.heic;*.avif;*.tif)|*.bmp; *.jpg; *.jpeg; "
    "*.png; *.gif; *.webp; *.heic; *.heif; *.avif; *.tif; *.tiff||";

// The config-screen picture is reduced to the largest stage a project can
// have, so a photo does not carry its full size into every screen saver.
picture_import::ImportOptions configPictureImportOptions();

// A fresh engine for the config-screen picture.
std::unique_ptr<CTavEngine> makeConfigEngine();

// The config-screen picture dialog: only slot 0 of the config engine's cast is used.
class ConfigPictureModel {
public:
  ConfigPictureModel(CTavEngine& configEngine, const std::vector<unsigned char>& defaultPicture);

  // Puts the default picture into slot 0 (left empty when it does not decode).
  void OnInitDialog();
  // "選択": the chosen picture; false (the old picture kept) for an empty
  // path or a file that does not decode.
  bool OnChoose(const std::string& path);
  // What the user is told about the last chosen file that could not be
  // read; empty when it was read.
  const std::string& failureMessage() const { return m_failureMessage; }
  // What the picture area shows; null when slot 0 is empty.
  HBITMAP picture() const;

private:
  CTavEngine& m_engine;
  const std::vector<unsigned char>& m_default;
  std::string m_failureMessage;
};

// What the export command needs from the program around it.
class ExportSteps {
public:
  virtual ~ExportSteps() = default;
  // Modal; false when the user backed out ("ｷｬﾝｾﾙ"), and nothing is exported.
  virtual bool runConfigPictureDialog(CTavEngine& configEngine) = 0;
  // Writes the file behind the progress window; false with a reason when it failed.
  virtual bool runExportProgress(const std::string& path, CTavEngine& configEngine,
                                 RuntimeTarget target, std::string& error) = 0;
};

// The runtime chosen at the last export, Linux before any.
RuntimeTarget rememberedRuntimeTarget(const Profile& profile);

// The whole command; true when a screen saver was written, which a message
// then names. The file's filter chooses the runtime, which profile keeps
// for the next export.
bool runExportCommand(UserPrompts& prompts, ExportSteps& steps, Profile& profile,
                      const std::string& projectPath = {});

// A save dialog's first name: the project's name (or "無題") with the extension.
std::string suggestedExportName(const std::string& projectPath, const std::string& extension);

}  // namespace studio
