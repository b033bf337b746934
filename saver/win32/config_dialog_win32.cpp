/*
 * Runs configure mode. It draws the project's config picture into a bitmap sized to the dialog's
 * picture control and turns the stored settings into dialog choices. It then shows the dialog, and
 * on OK turns the choices back into settings and writes them.
 */
#include "saver/win32/config_dialog_win32.h"

#include <memory>

#include "engine/render/tavengine.h"
#include "platform/dc.h"
#include "saver/config_dialog_model.h"
#include "saver/message_box.h"
#include "saver/saver_project.h"
#include "saver/win32/config_window.h"
#include "saver/win32/registry_settings.h"
#include "saver/win32/resource_ids.h"

namespace saver::win32 {

namespace {

// The dialog's control IDs must equal the model's, so one placement ID serves both as a model
// choice and as the radio button to check.
static_assert(IDC_CONFIG_CENTRED == ConfigDialogModel::kCentred &&
              IDC_CONFIG_FITTED == ConfigDialogModel::kFitted &&
              IDC_CONFIG_STRETCHED == ConfigDialogModel::kFullscreen &&
              IDC_CONFIG_MOUSE == ConfigDialogModel::kMouse &&
              IDC_CONFIG_PICTURE == ConfigDialogModel::kPicture &&
              IDC_CONFIG_PRIMARY_ONLY == ConfigDialogModel::kPrimaryOnly);

constexpr int kPlacements[] = {ConfigDialogModel::kCentred, ConfigDialogModel::kFitted,
                               ConfigDialogModel::kFullscreen};

ConfigChoices choicesOf(const RuntimeSettings& settings) {
  const ConfigDialogModel model(settings);
  ConfigChoices choices;
  // If several placements read as checked, the last in this list wins; if none does, the default
  // placement stays.
  for (int id : kPlacements)
    if (model.checked(id)) choices.placement = id;
  choices.mouse = model.checked(ConfigDialogModel::kMouse);
  choices.primaryOnly = settings.primaryOnly;
  return choices;
}

RuntimeSettings settingsOf(const ConfigChoices& choices) {
  RuntimeSettings settings;
  // Any placement other than stretched or fitted is stored as centred.
  settings.fullscreen = choices.placement == ConfigDialogModel::kFullscreen ? kShowStretched
                        : choices.placement == ConfigDialogModel::kFitted   ? kShowFitted
                                                                            : kShowCentred;
  settings.mouse = choices.mouse ? 1 : 0;
  settings.primaryOnly = choices.primaryOnly;
  return settings;
}

}  // namespace

int runConfigDialog(const std::string& exePath, std::uint32_t offset, std::uintptr_t owner) {
  CTavEngine pictureEngine;
  // A picture that fails to load is reported, yet the dialog still opens.
  if (!loadConfigPicture(*pictureEngine.cast, exePath, offset))
    showMessage("このファイルは不正です。", true);
  // The picture as the Linux dialog draws it, scaled by the dialog to its box.
  const CRect box = ConfigDialogModel::controlRect(ConfigDialogModel::kPicture);
  std::unique_ptr<Bitmap> picture(Bitmap::create(box.Width(), box.Height(), 32));
  FrameBuffer pixels;
  if (picture) {
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    dc.SelectObject(picture.get());
    // The background is filled before the engine draws item 0 over it. The bitmap is deselected
    // before the DC goes out of scope.
    dc.FillSolidRect(CRect(0, 0, box.Width(), box.Height()), 0xF0F0F0);
    pictureEngine.ItemDraw(&dc, 0, CRect(0, 0, box.Width(), box.Height()));
    dc.SelectObject(HBITMAP(nullptr));
    pixels = {picture->bits(), picture->width(), picture->height(), picture->stride()};
  }
  // If the bitmap could not be created, pixels keep null bits and the dialog paints only its
  // background.
  const auto chosen = runConfigWindow(choicesOf(readRegistrySettings()), pixels, owner);
  if (chosen && !writeRegistrySettings(settingsOf(*chosen)))
    showMessage("cannot write the settings", true);
  return 0;
}

}  // namespace saver::win32
