#pragma once
// Finds and reads the container of a project file or an exported screen
// saver for the command-line tool.

#include <cstddef>
#include <string>
#include <vector>

#include "engine/codec/container.h"
#include "platform/wintypes.h"

class CTavEngine;

namespace tool {

struct ContainerFile {
  std::vector<BYTE> bytes;
  std::size_t blockOffset = 0;  // where the magic starts
  codec::ContainerKind kind = codec::ContainerKind::Project;
};

// Reads the file and finds its container: a project starts with "VODA_P"; a
// screen saver ends with a "VODA_S21" block whose length reaches the end.
bool openContainerFile(const std::string& path, ContainerFile& out, std::string& error);

// Writes the engine's project to path through a temporary file; false with
// the reason in error.
bool saveProjectFile(const std::string& path, CTavEngine& engine, std::string& error);

// Loads the container into the engine; status, when given, tells what a
// damaged file could not give.
bool loadContainer(const ContainerFile& file, CTavEngine& engine, std::string& error,
                   codec::ReadStatus* status = nullptr);

// One line for a damaged file: what was cut, refused or missing.
std::string damageWarning(const std::string& path, const codec::ReadStatus& status);

// The word for a problem in messages and JSON: "cut", "refused", "missing".
const char* problemName(codec::ChunkProblem problem);

}  // namespace tool
