/*
 * Reads a project file into this engine: 1 when loaded, 0 for a null file or a wrong magic.
 */
#include "engine/codec/container.h"
#include "engine/render/tavengine.h"

int CTavEngine::Read(CFile* file) {
  if (!file) return 0;
  codec::ReadOptions options;
  options.kind = codec::ContainerKind::Project;
  return codec::readContainer(*this, *file, options) == codec::ReadOutcome::Loaded ? 1 : 0;
}
