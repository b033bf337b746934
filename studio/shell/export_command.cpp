/*
 * Runs the screen-saver export: a fresh config engine goes to the picture dialog, the save chooser
 * returns a path and a filter that picks the runtime, the choice goes to the profile, and the
 * progress step writes the file, with a message either way. ConfigPictureModel drives the picture
 * dialog on slot 0 of that engine's cast.
 */
#include "studio/shell/export_command.h"

#include <filesystem>
#include <iterator>

#include "engine/cast/memberdata.h"
#include "engine/codec/member_image_file.h"
#include "studio/shell/picture_failure_texts.h"
#include "studio/shell/profile.h"
#include "studio/shell/project_settings_model.h"

namespace studio {

namespace {

// The runtimes in the order of the file filters.
constexpr RuntimeTarget kFilterTargets[] = {RuntimeTarget::Windows, RuntimeTarget::Linux};
constexpr const char* kExportSection = "Export";
constexpr const char* kTargetKey = "ScreenSaverFor";

// Every target but Windows maps to 1; the indexes must follow the order of kFilterTargets.
int filterIndexOf(RuntimeTarget target) { return target == RuntimeTarget::Windows ? 0 : 1; }

}  // namespace

picture_import::ImportOptions configPictureImportOptions() {
  picture_import::ImportOptions options;
  // The largest free stage size bounds the imported picture.
  options.stageWidth = kFreeWidthRange.high;
  options.stageHeight = kFreeHeightRange.high;
  return options;
}

std::unique_ptr<CTavEngine> makeConfigEngine() { return std::make_unique<CTavEngine>(); }

ConfigPictureModel::ConfigPictureModel(CTavEngine& configEngine,
                                       const std::vector<unsigned char>& defaultPicture)
    : m_engine(configEngine), m_default(defaultPicture) {}

void ConfigPictureModel::OnInitDialog() {
  // Slot 0 is emptied first, so a default that does not decode leaves nothing rather than an older
  // picture.
  m_engine.cast->DelMember(0);
  codec::putMemberImage(*m_engine.cast, 0, m_default.data(), m_default.size(), 0);
}

bool ConfigPictureModel::OnChoose(const std::string& path) {
  // Cleared first, so the message only ever tells of the latest choice.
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
  // A project at "work/clip.tav" with "scr" gives "clip.scr"; an empty project path has no stem
  // and gives the untitled name.
  return (stem.empty() ? std::string("無題") : stem) + "." + extension;
}

RuntimeTarget rememberedRuntimeTarget(const Profile& profile) {
  // Any stored value but "windows", a missing one included, gives Linux.
  return profile.getString(kExportSection, kTargetKey) == "windows" ? RuntimeTarget::Windows
                                                                    : RuntimeTarget::Linux;
}

bool runExportCommand(UserPrompts& prompts, ExportSteps& steps, Profile& profile,
                      const std::string& projectPath) {
  std::unique_ptr<CTavEngine> configEngine = makeConfigEngine();
  if (!steps.runConfigPictureDialog(*configEngine)) return false;
  // Passed in and out: the chooser starts on the remembered runtime's filter and returns the one
  // picked.
  int filter = filterIndexOf(rememberedRuntimeTarget(profile));
  const std::string path = prompts.chooseFileOfKindToSave(
      kScreenSaverFilter, kScreenSaverExtension,
      suggestedExportName(projectPath, kScreenSaverExtension), &filter);
  if (path.empty()) return false;
  // A chooser that names no filter keeps the remembered one.
  if (filter < 0 || filter >= int(std::size(kFilterTargets)))
    filter = filterIndexOf(rememberedRuntimeTarget(profile));
  const RuntimeTarget target = kFilterTargets[filter];
  // The target is kept before the file is written, so a failed export still remembers the choice.
  profile.writeString(kExportSection, kTargetKey,
                      target == RuntimeTarget::Windows ? "windows" : "linux");
  std::string error;
  if (steps.runExportProgress(path, *configEngine, target, error)) {
    prompts.message("スクリーンセーバーを作成しました。\n" + path, MessageIcon::Information);
    return true;
  }
  // The reason from the progress step follows the path on its own line.
  prompts.message(path + " に書き込めませんでした。\n" + error, MessageIcon::Stop);
  return false;
}

}  // namespace studio
