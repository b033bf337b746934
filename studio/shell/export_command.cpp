#include "studio/shell/export_command.h"

#include "engine/cast/memberdata.h"
#include "engine/codec/member_image_file.h"

namespace studio {

std::unique_ptr<CTavEngine> makeConfigEngine() {
  auto engine = std::make_unique<CTavEngine>();
  engine->initialize();
  return engine;
}

ConfigPictureModel::ConfigPictureModel(CTavEngine& configEngine,
                                       const std::vector<unsigned char>& defaultPicture)
    : m_engine(configEngine), m_default(defaultPicture) {}

void ConfigPictureModel::OnInitDialog() {
  m_engine.cast->DelMember(0);
  codec::putMemberImage(*m_engine.cast, 0, m_default.data(), m_default.size(), 0);
}

bool ConfigPictureModel::OnChoose(const std::string& path) {
  if (path.empty()) return false;
  const auto image = codec::readMemberImageFile(path);
  return image && codec::putMemberImage(*m_engine.cast, 0, image->bytes.data(), image->bytes.size(),
                                        image->packed);
}

HBITMAP ConfigPictureModel::picture() const { return m_engine.cast->GetMember(0); }

bool runExportCommand(UserPrompts& prompts, ExportSteps& steps) {
  std::unique_ptr<CTavEngine> configEngine = makeConfigEngine();
  if (!steps.runConfigPictureDialog(*configEngine)) return false;
  const std::string path = prompts.chooseFileToSave(kScreenSaverFilter, kScreenSaverExtension, {});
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
