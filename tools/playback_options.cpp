/*
 * Loads a project for playing and picks the seed of its random jumps; a damaged file still loads
 * with a warning on err, and an unreadable one fails with the path put before the message.
 */
#include "tools/playback_options.h"

#include <ostream>

#include "engine/render/tavengine.h"
#include "tools/project_file.h"
#include "video/playback_plan.h"

namespace tool {

bool loadForPlaying(const std::string& command, const std::string& path, CTavEngine& engine,
                    std::ostream& err, std::string& error) {
  ContainerFile file;
  codec::ReadStatus status;
  if (!openContainerFile(path, file, error) || !loadContainer(file, engine, error, &status)) {
    error = path + ": " + error;
    return false;
  }
  if (!status.complete())
    err << "tavrin-tool " << command << ": " << damageWarning(path, status) << "\n";
  return true;
}

std::optional<std::uint32_t> seedOption(const Arguments& args, std::string& error) {
  if (!args.has("seed")) return video::clockSeed();
  // The range stops at 0xFFFFFFFF, so the cast to uint32_t never wraps.
  const auto seed = args.integer("seed", 0, 0xFFFFFFFFll, error);
  if (!seed) return std::nullopt;
  return std::uint32_t(*seed);
}

}  // namespace tool
