// A photo slideshow made by `tavrin-tool slideshow` from 13 and 100 photo-like
// JPEG files of 1024 x 768, then started the way the runtime starts it: the
// time to the first frame on a 1920 x 1080 screen (fitted, smooth), and the
// peak memory of a process that plays the show on; members loaded lazily (as
// the runtime does) and, for comparison, whole. Also the command's own time.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "bench/bench_pictures.h"
#include "engine/cast/memberdata.h"
#include "saver/own_image.h"
#include "saver/saver_playback.h"
#include "saver/saver_project.h"
#include "saver/stage_placement.h"
#include "saver/stage_scaler.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr int kScreenWidth = 1920;
constexpr int kScreenHeight = 1080;
// Ticks played after the first frame: a few changes of picture at the speed
// a hundred photos get.
constexpr int kTicksPlayed = 400;

fs::path binDir() { return fs::read_symlink("/proc/self/exe").parent_path(); }

// Runs a program and waits; its exit status and resource use.
int runProgram(std::vector<std::string> args, rusage* usage = nullptr) {
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  pid_t child = 0;
  if (posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  rusage ignored;
  wait4(child, &status, 0, usage ? usage : &ignored);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct Show {
  fs::path folder;
  fs::path saver;
  std::uint32_t blockOffset = 0;  // where the runtime image ends
};

// The own-size record of the runtime image the saver starts with.
std::uint32_t blockOffsetOf(const fs::path& saver) {
  std::FILE* file = std::fopen(saver.c_str(), "rb");
  if (!file) return 0;
  std::vector<BYTE> bytes(std::size_t(fs::file_size(saver)));
  const std::size_t got = std::fread(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
  bytes.resize(got);
  const std::int64_t at = saver::ownSizeRecordOffset(bytes);
  if (at < 0) return 0;
  std::uint32_t size = 0;
  for (int i = 0; i < 4; ++i)
    size |= std::uint32_t(bytes[std::size_t(at) + std::size_t(i)]) << (8 * i);
  return size;
}

// Photos and the saver made from them, once per count.
const Show& show(int count) {
  static std::map<int, Show> shows;
  auto found = shows.find(count);
  if (found != shows.end()) return found->second;
  Show made;
  made.folder = fs::temp_directory_path() / ("tavrin_bench_slideshow_" + std::to_string(count));
  fs::remove_all(made.folder);
  fs::create_directories(made.folder / "photos");
  for (int i = 0; i < count; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "photo%03d.jpg", i);
    bench::writePhotoJpeg((made.folder / "photos" / name).string(), kWidth, kHeight,
                          unsigned(i + 1));
  }
  made.saver = made.folder / "show.scr";
  runProgram({(binDir() / "tavrin-tool").string(), "slideshow", (made.folder / "photos").string(),
              "--out", made.saver.string()});
  made.blockOffset = blockOffsetOf(made.saver);
  return shows.emplace(count, made).first->second;
}

// In a child process: load the block as the runtime does, compose the first
// frame and put it on a screen-size frame, then play on. Writes the time to
// the first frame (ms) into the pipe.
[[noreturn]] void playInChild(const Show& made, saver::MemberLoading loading, int pipe) {
  const auto start = Clock::now();
  saver::SaverProject project;
  if (!saver::loadSaverBlock(project, made.saver.string(), made.blockOffset, loading)) _exit(2);
  saver::SaverPlayback playback(project);
  std::vector<std::uint32_t> screen(std::size_t(kScreenWidth) * kScreenHeight);
  const saver::FrameBuffer frame{reinterpret_cast<std::uint8_t*>(screen.data()), kScreenWidth,
                                 kScreenHeight, kScreenWidth * 4};
  const auto placement = saver::placeStage(
      saver::DisplayMode::Fitted, CSize(kScreenWidth, kScreenHeight), CSize(kWidth, kHeight));
  playback.compose();
  saver::smoothStretch(playback.picture(), frame, placement.target);
  const double firstMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  if (write(pipe, &firstMs, sizeof firstMs) != sizeof firstMs) _exit(3);
  for (int tick = 0; tick < kTicksPlayed; ++tick) {
    playback.advance(std::nullopt, [] { return 0; });
    playback.compose();
  }
  _exit(0);
}

void startShow(benchmark::State& state, saver::MemberLoading loading) {
  const Show& made = show(int(state.range(0)));
  double firstMs = 0;
  long peakKb = 0;
  for (auto _ : state) {
    int pipes[2];
    if (pipe(pipes) != 0) state.SkipWithError("no pipe");
    const pid_t child = fork();
    if (child == 0) {
      close(pipes[0]);
      playInChild(made, loading, pipes[1]);
    }
    close(pipes[1]);
    if (read(pipes[0], &firstMs, sizeof firstMs) != sizeof firstMs) state.SkipWithError("no frame");
    close(pipes[0]);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    peakKb = usage.ru_maxrss;
    state.SetIterationTime(firstMs / 1000.0);
  }
  state.counters["first_frame_ms"] = firstMs;
  state.counters["peak_MB"] = double(peakKb) / 1024.0;
}

void BM_SlideshowStartLazy(benchmark::State& state) {
  startShow(state, saver::MemberLoading::Lazy);
}
BENCHMARK(BM_SlideshowStartLazy)
    ->Arg(13)
    ->Arg(100)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

void BM_SlideshowStartWhole(benchmark::State& state) {
  startShow(state, saver::MemberLoading::Whole);
}
BENCHMARK(BM_SlideshowStartWhole)
    ->Arg(13)
    ->Arg(100)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// `tavrin-tool slideshow` on a folder of photos, to a screen saver.
void BM_SlideshowCommand(benchmark::State& state) {
  const Show& made = show(int(state.range(0)));
  const std::string out = (made.folder / "again.scr").string();
  for (auto _ : state) {
    const auto start = Clock::now();
    const int status = runProgram({(binDir() / "tavrin-tool").string(), "slideshow",
                                   (made.folder / "photos").string(), "--out", out});
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    if (status != 0) state.SkipWithError("tavrin-tool slideshow failed");
  }
}
BENCHMARK(BM_SlideshowCommand)
    ->Arg(100)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
