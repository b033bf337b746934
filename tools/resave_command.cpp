// tavrin-tool resave IN OUT.nap [--force]: reads with the shared reader and
// writes with the project writer.

#include <filesystem>
#include <ostream>

#include "engine/render/tavengine.h"
#include "tools/arguments.h"
#include "tools/command_registry.h"
#include "tools/project_file.h"

namespace tool {

namespace {

int runResave(const std::vector<std::string>& words, std::ostream&, std::ostream& err) {
  std::string error;
  const auto args = Arguments::parse(words, {}, {"force"}, error);
  if (!args || args->positional().size() != 2) {
    err << "tavrin-tool resave: " << (args ? "expected IN and OUT.nap" : error) << "\n";
    return kExitBadArguments;
  }
  const std::string& in = args->positional()[0];
  const std::string& out = args->positional()[1];
  ContainerFile file;
  CTavEngine engine;
  codec::ReadStatus status;
  if (!openContainerFile(in, file, error) || !loadContainer(file, engine, error, &status)) {
    err << "tavrin-tool resave: " << in << ": " << error << "\n";
    return kExitBadFile;
  }
  if (!status.complete()) {
    err << "tavrin-tool resave: " << damageWarning(in, status) << "\n";
    // Writing a damaged file over itself would throw away what could not be read.
    std::error_code ignored;
    if (!args->has("force") && std::filesystem::equivalent(in, out, ignored)) {
      err << "tavrin-tool resave: " << out
          << ": refusing to write the readable part over the damaged file (use --force)\n";
      return kExitBadFile;
    }
  }
  if (!saveProjectFile(out, engine, error)) {
    err << "tavrin-tool resave: " << out << ": " << error << "\n";
    return kExitBadFile;
  }
  return kExitOk;
}

const CommandRegistration kResave{{"resave", "resave IN OUT.nap [--force]", runResave}};

}  // namespace

}  // namespace tool
