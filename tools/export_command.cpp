// tavrin-tool export IN.nap --out OUT.scr [--config-picture IMAGE]: the same
// screen saver the authoring program's export command writes.

#include <ostream>

#include "engine/codec/member_image_file.h"
#include "engine/render/tavengine.h"
#include "saver/embed/default_config_picture.h"
#include "saver/embed/runtime_image.h"
#include "studio/shell/export_command.h"
#include "tools/arguments.h"
#include "tools/command_registry.h"
#include "tools/project_file.h"

namespace tool {

namespace {

int runExport(const std::vector<std::string>& words, std::ostream&, std::ostream& err) {
  std::string error;
  const auto args = Arguments::parse(words, {"out", "config-picture"}, {}, error);
  if (!args || args->positional().size() != 1 || !args->value("out")) {
    err << "tavrin-tool export: " << (args ? "expected IN and --out OUT.scr" : error) << "\n";
    return kExitBadArguments;
  }
  const std::string& in = args->positional()[0];
  const std::string out = *args->value("out");
  ContainerFile file;
  CTavEngine engine;
  codec::ReadStatus status;
  if (!openContainerFile(in, file, error) || !loadContainer(file, engine, error, &status)) {
    err << "tavrin-tool export: " << in << ": " << error << "\n";
    return kExitBadFile;
  }
  if (!status.complete()) err << "tavrin-tool export: " << damageWarning(in, status) << "\n";

  CTavEngine config;
  config.initialize();
  const std::vector<unsigned char>& picture = defaultConfigPicture();
  codec::putMemberImage(*config.cast, 0, picture.data(), picture.size(), 0);
  if (const auto chosen = args->value("config-picture")) {
    const auto image =
        picture_import::importPictureFile(*chosen, studio::configPictureImportOptions());
    if (!image || !picture_import::putImportedFrame(*config.cast, 0, image->frames.front())) {
      err << "tavrin-tool export: " << *chosen << ": not a picture that can be read\n";
      return kExitBadFile;
    }
  }

  if (!exportScreenSaverFile(out, engine, *engine.settings, *config.cast, {}, &error)) {
    err << "tavrin-tool export: " << out << ": " << error << "\n";
    return kExitBadFile;
  }
  return kExitOk;
}

const CommandRegistration kExport{
    {"export", "export IN.nap --out OUT.scr [--config-picture IMAGE]", runExport}};

}  // namespace

}  // namespace tool
