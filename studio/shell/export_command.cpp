#include "studio/shell/export_command.h"

#include <filesystem>

#include "engine/cast/memberdata.h"
#include "engine/codec/member_image_file.h"
#include "studio/shell/picture_failure_texts.h"
#include "studio/shell/project_settings_model.h"

namespace studio {

picture_import::ImportOptions configPictureImportOptions() {
  picture_import::ImportOptions options;
  options.stageWidth = kFreeWidthRange.high;
  options.stageHeight = kFreeHeightRange.high;
  return options;
}

std::unique_ptr<CTavEngine> makeConfigEngine() { return std::make_unique<CTavEngine>(); }

ConfigPictureModel::ConfigPictureModel(CTavEngine& configEngine,
                                       const std::vector<unsigned char>& defaultPicture)
    : m_engine(configEngine), m_default(defaultPicture) {}

void ConfigPictureModel::OnInitDialog() {
  m_engine.cast->DelMember(0);
  codec::putMemberImage(*m_engine.cast, 0, m_default.data(), m_default.size(), 0);
}

bool ConfigPictureModel::OnChoose(const std::string& path) {
  m_failureMessage.clear();
  if (path.empty()) return false;
  // An animation shows its first frame.
  const auto picture = picture_import::importPictureFile(path, configPictureImportOptions());
  if (!picture) {
    m_failureMessage =
        pictureFailureMessage(std::filesystem::path(path).filename().string(), picture.failure());
    return false;
  }
  return picture_import::putImportedFrame(*m_engine.cast, 0, picture->frames.front());
}

HBITMAP ConfigPictureModel::picture() const { return m_engine.cast->GetMember(0); }

std::string suggestedExportName(const std::string& projectPath, const std::string& extension) {
  const std::string stem = std::filesystem::path(projectPath).stem().string();
  return (stem.empty() ? std::string("無題") : stem) + "." + extension;
}

bool runExportCommand(UserPrompts& prompts, ExportSteps& steps, const std::string& projectPath) {
  std::unique_ptr<CTavEngine> configEngine = makeConfigEngine();
  if (!steps.runConfigPictureDialog(*configEngine)) return false;
  const std::string path =
      prompts.chooseFileToSave(kScreenSaverFilter, kScreenSaverExtension,
                               suggestedExportName(projectPath, kScreenSaverExtension));
  if (path.empty()) return false;
  std::string error;
  if (steps.runExportProgress(path, *configEngine, error)) {
    prompts.message("スクリーンセーバーを作成しました。\n" + path, MessageIcon::Information);
    return true;
  }
  prompts.message(path + " に書き込めませんでした。\n" + error, MessageIcon::Stop);
  return false;
}

}  // namespace studio
