/*
 * Fills cast slot 0 of a freshly initialized engine with the default config picture, then, when a
 * file is chosen, replaces it with the first frame of that file.
 */
#include "tools/config_picture.h"

#include "engine/codec/import/picture_members.h"
#include "engine/codec/member_image_file.h"
#include "engine/render/tavengine.h"
#include "saver/embed/default_config_picture.h"
#include "studio/shell/export_command.h"
#include "tools/picture_failure_words.h"

namespace tool {

bool loadConfigPicture(CTavEngine& config, const std::optional<std::string>& chosen,
                       std::string& error) {
  config.initialize();
  const std::vector<unsigned char>& picture = defaultConfigPicture();
  // The default is stored before the chosen file is read, so a file that fails to import leaves
  // the default picture in slot 0.
  codec::putMemberImage(*config.cast, 0, picture.data(), picture.size(), 0);
  if (!chosen) return true;
  const auto image =
      picture_import::importPictureFile(*chosen, studio::configPictureImportOptions());
  if (!image) {
    error = *chosen + ": " + pictureFailureWords(image.failure());
    return false;
  }
  // Only the first frame is used, so an animated file contributes just its first picture.
  if (!picture_import::putImportedFrame(*config.cast, 0, image->frames.front())) {
    error = *chosen + ": not a picture that can be read";
    return false;
  }
  return true;
}

}  // namespace tool
