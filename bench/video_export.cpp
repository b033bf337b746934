// Exporting ten seconds of the sample project to MP4 and to GIF, composing
// and encoding on two threads. Real time: the work is spread over threads.

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <filesystem>

#include "engine/codec/project_settings.h"
#include "engine/render/tavengine.h"
#include "tools/sample_project.h"
#include "video/video_export.h"

namespace {

constexpr int kSeconds = 10;

// CPU time of every thread of the process, in seconds: on a shared machine
// the wall clock says more about the neighbours than about the export.
double processCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Arg 0: the stage itself set to 1024 × 768; arg 1: the sample's own
// 640 × 480 stage scaled to 1024 × 768.
void exportSample(benchmark::State& state, const char* extension) {
  CTavEngine engine;
  tool::buildSampleProject(engine);
  video::ExportRequest request;
  if (state.range(0) == 0) {
    engine.settings->width = 1024;
    engine.settings->height = 768;
  } else {
    request.width = 1024;
    request.height = 768;
  }
  std::string error;
  video::PlanRequest plan;
  plan.seconds = kSeconds;
  plan.seed = 1;
  if (!video::planPlayback(engine, plan, request.ticks, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  request.path =
      (std::filesystem::temp_directory_path() / ("tavrin-bench-video." + std::string(extension)))
          .string();
  request.seed = 1;
  const double cpuBefore = processCpuSeconds();
  for (auto _ : state) {
    const auto result = video::exportVideo(engine, request);
    if (result.outcome != video::ExportOutcome::Written) state.SkipWithError(result.error.c_str());
  }
  state.counters["cpu_s_per_export"] =
      (processCpuSeconds() - cpuBefore) / double(state.iterations());
  state.counters["frames"] = double(request.ticks.size());
  state.counters["x_real_time"] = benchmark::Counter(double(kSeconds) * double(state.iterations()),
                                                     benchmark::Counter::kIsRate);
  std::filesystem::remove(request.path);
}

void BM_ExportMp4(benchmark::State& state) { exportSample(state, "mp4"); }
void BM_ExportGif(benchmark::State& state) { exportSample(state, "gif"); }

BENCHMARK(BM_ExportMp4)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();
BENCHMARK(BM_ExportGif)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();

}  // namespace
