#include "saver/embed/runtime_image.h"

#include <sys/stat.h>

#include "engine/render/tavengine.h"
#include "platform/file.h"

// The patched runtime, placed by the build's assembler stub.
extern "C" const unsigned char tavrin_runtime_image_begin[];
extern "C" const unsigned char tavrin_runtime_image_end[];

const std::vector<unsigned char>& runtimeImage() {
  static const std::vector<unsigned char> image(tavrin_runtime_image_begin,
                                                tavrin_runtime_image_end);
  return image;
}

bool exportScreenSaverFile(const std::string& path, CTavEngine& engine,
                           const ProjectSettings& settings, memberdata& configCast,
                           const codec::ContainerHooks& hooks, std::string* error) {
  SafeSaveFile save(path);
  bool written =
      save.open() &&
      codec::writeScreenSaver(engine, settings, configCast, runtimeImage(), save.file(), hooks) &&
      ::chmod(save.file().path().c_str(), 0755) == 0 && save.commit();
  if (!written && error) *error = save.error().empty() ? "cannot write " + path : save.error();
  return written;
}
