// tavrin-tool export IN.nap --out OUT.scr [--config-picture IMAGE]
// [--for windows|linux]: the same screen saver the authoring program's export
// command writes.

#include <ostream>

#include "engine/render/tavengine.h"
#include "saver/embed/runtime_image.h"
#include "tools/arguments.h"
#include "tools/command_registry.h"
#include "tools/config_picture.h"
#include "tools/project_file.h"
#include "tools/runtime_target_option.h"

namespace tool {

namespace {

int runExport(const std::vector<std::string>& words, std::ostream&, std::ostream& err) {
  std::string error;
  const auto args = Arguments::parse(words, {"out", "config-picture", "for"}, {}, error);
  // A parser failure prints the parser's error, while a word list that parses but lacks IN or
  // --out prints the fixed expected-usage text.
  if (!args || args->positional().size() != 1 || !args->value("out")) {
    err << "tavrin-tool export: " << (args ? "expected IN and --out OUT.scr" : error) << "\n";
    return kExitBadArguments;
  }
  // Reads --for into a runtime target; an unknown value is a usage error (exit 2) rather than a
  // file error.
  const auto target = runtimeTargetOption(*args, error);
  if (!target) {
    err << "tavrin-tool export: " << error << "\n";
    return kExitBadArguments;
  }
  const std::string& in = args->positional()[0];
  const std::string out = *args->value("out");
  ContainerFile file;
  CTavEngine engine;
  codec::ReadStatus status;
  // Only an open or load failure stops the export with exit 1; a damaged file that still loads
  // sets status instead.
  if (!openContainerFile(in, file, error) || !loadContainer(file, engine, error, &status)) {
    err << "tavrin-tool export: " << in << ": " << error << "\n";
    return kExitBadFile;
  }
  // A partly read project gives a warning only, and the export goes on with whatever was read.
  if (!status.complete()) err << "tavrin-tool export: " << damageWarning(in, status) << "\n";

  // A second engine holds only the config picture's cast, so the project engine's cast is left
  // unchanged.
  CTavEngine config;
  if (!loadConfigPicture(config, args->value("config-picture"), error)) {
    err << "tavrin-tool export: " << error << "\n";
    return kExitBadFile;
  }

  // Writes the screen saver from the project engine, its settings and the config cast for the
  // chosen target; a failure is reported against the output path.
  if (!exportScreenSaverFile(out, engine, *engine.settings, *config.cast, {}, &error, *target)) {
    err << "tavrin-tool export: " << out << ": " << error << "\n";
    return kExitBadFile;
  }
  return kExitOk;
}

const CommandRegistration kExport{
    {"export", "export IN.nap --out OUT.scr [--config-picture IMAGE] [--for windows|linux]",
     runExport}};

}  // namespace

}  // namespace tool
