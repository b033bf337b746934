// tavrin-tool sample OUT.nap: writes the sample project that ships with the
// program, the same bytes every time.

#include <ostream>

#include "engine/render/tavengine.h"
#include "tools/arguments.h"
#include "tools/command_registry.h"
#include "tools/project_file.h"
#include "tools/sample_project.h"

namespace tool {

namespace {

int runSample(const std::vector<std::string>& words, std::ostream&, std::ostream& err) {
  std::string error;
  const auto args = Arguments::parse(words, {}, {}, error);
  if (!args || args->positional().size() != 1) {
    err << "tavrin-tool sample: " << (args ? "expected OUT.nap" : error) << "\n";
    return kExitBadArguments;
  }
  const std::string& out = args->positional()[0];
  CTavEngine engine;
  buildSampleProject(engine);
  if (!saveProjectFile(out, engine, error)) {
    err << "tavrin-tool sample: " << out << ": " << error << "\n";
    return kExitBadFile;
  }
  return kExitOk;
}

const CommandRegistration kSample{{"sample", "sample OUT.nap", runSample}};

}  // namespace

}  // namespace tool
