#include "tools/config_picture.h"

#include "engine/codec/member_image_file.h"
#include "engine/render/tavengine.h"
#include "saver/embed/default_config_picture.h"

namespace tool {

bool loadConfigPicture(CTavEngine& config, const std::optional<std::string>& chosen,
                       std::string& error) {
  config.initialize();
  const std::vector<unsigned char>& picture = defaultConfigPicture();
  codec::putMemberImage(*config.cast, 0, picture.data(), picture.size(), 0);
  if (!chosen) return true;
  const auto image = codec::readMemberImageFile(*chosen);
  if (!image || !codec::putMemberImage(*config.cast, 0, image->bytes.data(), image->bytes.size(),
                                       image->packed)) {
    error = *chosen + ": not a BMP, JPEG or PNG picture that can be read";
    return false;
  }
  return true;
}

}  // namespace tool
