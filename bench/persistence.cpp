// Save and load of a project of 100 members of 1600 x 1200 pixels, half
// photo-like and half flat colours.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/cast/memberdata.h"
#include "engine/codec/byte_io.h"
#include "engine/codec/container.h"
#include "engine/codec/whole_deflate.h"
#include "engine/codec/zlib_stream.h"
#include "engine/render/tavengine.h"

namespace {

constexpr int kWidth = 1600;
constexpr int kHeight = 1200;

// Smooth shapes with fine grain, like a photograph.
void paintPhoto(Bitmap& picture, int seed) {
  std::uint32_t noise = 2463534242u + std::uint32_t(seed);
  for (int y = 0; y < kHeight; ++y) {
    BYTE* row = picture.row(y);
    for (int x = 0; x < kWidth; ++x) {
      noise ^= noise << 13;
      noise ^= noise >> 17;
      noise ^= noise << 5;
      const double wave = std::sin((x + seed * 37) * 0.011) * std::cos(y * 0.007 + seed) * 90;
      const int grain = int(noise & 15) - 8;
      row[3 * x] = BYTE(std::clamp(int(128 + wave + grain), 0, 255));
      row[3 * x + 1] = BYTE(std::clamp(int(100 + wave / 2 + (x >> 4) % 40 + grain), 0, 255));
      row[3 * x + 2] = BYTE(std::clamp(int(90 + (y >> 3) % 60 - wave / 3 + grain), 0, 255));
    }
  }
}

// Large areas of one colour.
void paintFlat(Bitmap& picture, int seed) {
  for (int y = 0; y < kHeight; ++y) {
    BYTE* row = picture.row(y);
    for (int x = 0; x < kWidth; ++x) {
      const int band = (x / 200 + y / 150 + seed) % 5;
      row[3 * x] = BYTE(band * 50);
      row[3 * x + 1] = BYTE(255 - band * 40);
      row[3 * x + 2] = BYTE(seed * 20);
    }
  }
}

CTavEngine& bigProject() {
  static CTavEngine* engine = [] {
    auto* e = new CTavEngine;
    HBITMAP picture = Bitmap::create(kWidth, kHeight, 24);
    for (int slot = 0; slot < memberdata::kSlots; ++slot) {
      if (slot % 2 == 0) {
        paintPhoto(*picture, slot);
      } else {
        paintFlat(*picture, slot);
      }
      CMemFile image;
      memberdata::BMPWrite(&image, picture, nullptr, 0);
      e->cast->SetMember(slot, image.bytes().data(), image.bytes().size(), 0);
    }
    DeleteObject(picture);
    return e;
  }();
  return *engine;
}

// Saving and loading go through a file in the temporary folder, as the
// authoring program saves and opens.
std::string projectPath(const char* name) {
  return (std::filesystem::temp_directory_path() / name).string();
}

bool saveTo(const std::string& path) {
  CFile file;
  if (!file.Open(path, CFile::modeCreate | CFile::modeWrite)) return false;
  return codec::writeProject(bigProject(), *bigProject().settings, file);
}

// The saved project, written once and removed when the benchmark ends.
const std::string& savedProject() {
  struct Saved {
    std::string path = projectPath("bench_persistence_load.nap");
    Saved() { saveTo(path); }
    ~Saved() { std::filesystem::remove(path); }
  };
  static const Saved saved;
  return saved.path;
}

void forgetStreams(CTavEngine& engine) {
  for (int slot = 0; slot < memberdata::kSlots; ++slot) engine.cast->dropSavedStream(slot);
}

// A save that compresses every member, as the first save of new pictures does.
void BM_SaveProject(benchmark::State& state) {
  bigProject();
  const std::string path = projectPath("bench_persistence_save.nap");
  for (auto _ : state) {
    state.PauseTiming();
    forgetStreams(bigProject());
    state.ResumeTiming();
    if (!saveTo(path)) state.SkipWithError("cannot write the project");
  }
  state.counters["fileMB"] = double(std::filesystem::file_size(path)) / 1e6;
  std::filesystem::remove(path);
}
BENCHMARK(BM_SaveProject)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// Ctrl+S after one member got a new picture: the other 99 are written with
// the streams the last save made.
void BM_SaveAfterOneChange(benchmark::State& state) {
  CTavEngine& engine = bigProject();
  const std::string path = projectPath("bench_persistence_save.nap");
  saveTo(path);
  HBITMAP picture = Bitmap::create(kWidth, kHeight, 24);
  int seed = 0;
  for (auto _ : state) {
    state.PauseTiming();
    paintPhoto(*picture, 1000 + seed++);
    CMemFile image;
    memberdata::BMPWrite(&image, picture, nullptr, 0);
    engine.cast->SetMember(0, image.bytes().data(), image.bytes().size(), 0);
    state.ResumeTiming();
    if (!saveTo(path)) state.SkipWithError("cannot write the project");
  }
  DeleteObject(picture);
  std::filesystem::remove(path);
}
BENCHMARK(BM_SaveAfterOneChange)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// Argument: whether the streams are kept with the members, as the authoring
// program keeps them. The CPU column is both threads' time.
void BM_LoadProject(benchmark::State& state) {
  const std::string& path = savedProject();
  for (auto _ : state) {
    CTavEngine engine;
    CFile file;
    file.Open(path, CFile::modeRead);
    codec::ReadOptions options;
    options.keepMemberStreams = state.range(0) != 0;
    benchmark::DoNotOptimize(codec::readContainer(engine, file, options));
  }
}
BENCHMARK(BM_LoadProject)
    ->ArgName("keep")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// The references the save and load are measured against: the same members'
// BMP images deflated, and their streams inflated, one after another on one
// core.
// Argument: 0 zlib at level 9 (what saves used before), 1 the whole-buffer
// compressor at the members' level. The counter is the streams' total size.
void BM_DeflateMembersOneCore(benchmark::State& state) {
  CTavEngine& engine = bigProject();
  std::vector<BYTE> joined, out;
  double bytes = 0;
  for (auto _ : state) {
    bytes = 0;
    for (int slot = 0; slot < memberdata::kSlots; ++slot) {
      CMemFile image;
      memberdata::BMPWrite(&image, engine.cast->slotRecord(slot).source, nullptr, 0);
      const std::vector<BYTE>& b = image.bytes();
      if (state.range(0) == 0) {
        bytes += double(codec::deflateAll(b.data(), b.size()).size());
      } else {
        bytes += double(codec::deflateWhole({{b.data(), b.size()}}, joined, out));
      }
    }
  }
  state.counters["streamMB"] = bytes / 1e6;
}
BENCHMARK(BM_DeflateMembersOneCore)
    ->ArgName("whole")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();

// The member streams of the saved project's "BMPZ" chunk.
std::vector<std::pair<const BYTE*, std::uint32_t>> memberStreams(const std::vector<BYTE>& file) {
  std::vector<std::pair<const BYTE*, std::uint32_t>> streams;
  std::size_t at = 12;
  while (at + 8 <= file.size()) {
    const std::uint32_t length = codec::loadU32(file.data() + at + 4);
    if (std::memcmp(file.data() + at, "BMPZ", 4) == 0) {
      for (std::size_t p = at + 8; p + 6 <= at + 8 + length;) {
        const std::uint32_t size = codec::loadU32(file.data() + p + 2);
        streams.emplace_back(file.data() + p + 6, size);
        p += 6 + size;
      }
    }
    at += 8 + length;
  }
  return streams;
}

void BM_InflateMembersOneCore(benchmark::State& state) {
  CFile file;
  file.Open(savedProject(), CFile::modeRead);
  std::vector<BYTE> bytes(std::size_t(file.GetLength()));
  file.Read(bytes.data(), UINT(bytes.size()));
  const auto streams = memberStreams(bytes);
  std::vector<BYTE> image;
  for (auto _ : state) {
    for (const auto& [data, size] : streams) {
      codec::inflateAll(data, size, std::size_t(1) << 30, image);
      benchmark::DoNotOptimize(image.data());
    }
  }
  state.counters["members"] = double(streams.size());
}
BENCHMARK(BM_InflateMembersOneCore)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

}  // namespace
