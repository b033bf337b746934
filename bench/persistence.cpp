// Save and load of a project of 100 members of 1600 x 1200 pixels, half
// photo-like and half flat colours.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/cast/memberdata.h"
#include "engine/codec/container.h"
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

std::vector<BYTE>& savedProject() {
  static std::vector<BYTE> bytes;
  if (bytes.empty()) {
    CMemFile file;
    codec::writeProject(bigProject(), *bigProject().settings, file);
    bytes = file.bytes();
  }
  return bytes;
}

void BM_SaveProject(benchmark::State& state) {
  CTavEngine& engine = bigProject();
  std::size_t size = 0;
  for (auto _ : state) {
    CMemFile file;
    codec::writeProject(engine, *engine.settings, file);
    size = file.bytes().size();
  }
  state.counters["fileMB"] = double(size) / 1e6;
}
BENCHMARK(BM_SaveProject)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void BM_LoadProject(benchmark::State& state) {
  const std::vector<BYTE>& bytes = savedProject();
  for (auto _ : state) {
    CTavEngine engine;
    CMemFile file(bytes);
    codec::ReadOptions options;
    benchmark::DoNotOptimize(codec::readContainer(engine, file, options));
  }
}
BENCHMARK(BM_LoadProject)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

}  // namespace
