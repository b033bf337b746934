// Project files as the authoring program and the engine read them.
#include "engine/codec/container.h"
#include "engine/render/tavengine.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  static CTavEngine engine;
  CMemFile file(data, size);
  codec::ReadOptions options;
  options.kind = codec::ContainerKind::Project;
  // As the authoring program reads: the member streams are kept as well.
  options.keepMemberStreams = true;
  // The damage report is part of what a reader does with the bytes.
  codec::ReadStatus status;
  options.status = &status;
  codec::readContainer(engine, file, options);
  return 0;
}
