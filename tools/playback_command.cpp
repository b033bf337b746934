// tavrin-tool playback FILE --seed S --ticks N
// Prints the frames the playback visits, one per line: the frames a video
// made with the same seed shows.

#include <ostream>

#include "engine/render/tavengine.h"
#include "tools/command_registry.h"
#include "tools/playback_options.h"
#include "video/playback_plan.h"

namespace tool {

namespace {

constexpr long long kMaxTicks = 10'000'000;

int runPlayback(const std::vector<std::string>& words, std::ostream& out, std::ostream& err) {
  std::string error;
  const auto args = Arguments::parse(words, {"seed", "ticks"}, {}, error);
  auto fail = [&](const std::string& message, int code) {
    err << "tavrin-tool playback: " << message << "\n";
    return code;
  };
  if (!args) return fail(error, kExitBadArguments);
  if (args->positional().size() != 1) return fail("expected one FILE", kExitBadArguments);
  if (!args->has("seed")) return fail("--seed is missing", kExitBadArguments);
  const auto seed = seedOption(*args, error);
  if (!seed) return fail(error, kExitBadArguments);
  const auto ticks = args->integer("ticks", 1, kMaxTicks, error);
  if (!ticks) return fail(error, kExitBadArguments);

  CTavEngine engine;
  if (!loadForPlaying("playback", args->positional()[0], engine, err, error))
    return fail(error, kExitBadFile);
  for (const video::PlaybackTick& tick : video::followPlayback(engine, *seed, int(*ticks))) {
    out << tick.frame << "\n";
  }
  return kExitOk;
}

const CommandRegistration kPlayback{{"playback", "playback FILE --seed S --ticks N", runPlayback}};

}  // namespace

}  // namespace tool
