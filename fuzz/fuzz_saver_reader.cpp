// Screen-saver data blocks as the runtime reads them, with their links and
// the config-screen picture.
#include <string>
#include <vector>

#include "engine/cast/memberdata.h"
#include "engine/codec/container.h"
#include "engine/render/tavengine.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  static CTavEngine engine;
  CMemFile file(data, size);
  std::vector<std::string> links;
  codec::ReadOptions options;
  options.kind = codec::ContainerKind::ScreenSaver;
  // The damage report is part of what a reader does with the bytes.
  codec::ReadStatus status;
  options.status = &status;
  options.links = &links;
  codec::readContainer(engine, file, options);
  memberdata config;
  file.SeekToBegin();
  codec::readConfigPicture(config, file);
  return 0;
}
