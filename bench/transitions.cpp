// The transition routines over stage-sized pictures, one call per iteration
// at a step part way through a run.

#include <benchmark/benchmark.h>

#include <vector>

#include "bench/stage_scene.h"
#include "engine/render/tavengine.h"

namespace {

using Routine = void (CTavEngine::*)(BITMAP, BITMAP, CRect*, int, int, const DWORD*);

// Argument n selects entry n - 1, so the 39 entries match the numbers 1 to 39 that allRoutines
// registers.
const Routine kRoutines[] = {
    &CTavEngine::Tran_1,  &CTavEngine::Tran_2,  &CTavEngine::Tran_3,  &CTavEngine::Tran_4,
    &CTavEngine::Tran_5,  &CTavEngine::Tran_6,  &CTavEngine::Tran_7,  &CTavEngine::Tran_8,
    &CTavEngine::Tran_9,  &CTavEngine::Tran_10, &CTavEngine::Tran_11, &CTavEngine::Tran_12,
    &CTavEngine::Tran_13, &CTavEngine::Tran_14, &CTavEngine::Tran_15, &CTavEngine::Tran_16,
    &CTavEngine::Tran_17, &CTavEngine::Tran_18, &CTavEngine::Tran_19, &CTavEngine::Tran_20,
    &CTavEngine::Tran_21, &CTavEngine::Tran_22, &CTavEngine::Tran_23, &CTavEngine::Tran_24,
    &CTavEngine::Tran_25, &CTavEngine::Tran_26, &CTavEngine::Tran_27, &CTavEngine::Tran_28,
    &CTavEngine::Tran_29, &CTavEngine::Tran_30, &CTavEngine::Tran_31, &CTavEngine::Tran_32,
    &CTavEngine::Tran_33, &CTavEngine::Tran_34, &CTavEngine::Tran_35, &CTavEngine::Tran_36,
    &CTavEngine::Tran_37, &CTavEngine::Tran_38, &CTavEngine::Tran_39,
};

// Two row-major 32-bit pictures of the same size, used as the two inputs of a transition.
struct Pictures {
  int width, height;
  std::vector<DWORD> a, b;
  Pictures(int w, int h) : width(w), height(h), a(std::size_t(w) * h), b(std::size_t(w) * h) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        // Both pictures vary with x and y so no routine meets a flat picture; at (10, 20), for
        // example, a is 70 << 16 | 60 << 8 | 40 and b is 245 << 8 | 30.
        a[std::size_t(y) * w + x] = DWORD((x * 7) & 0xFF) << 16 | DWORD((y * 3) & 0xFF) << 8 | 40;
        b[std::size_t(y) * w + x] = DWORD(255 - (x & 0xFF)) << 8 | DWORD((x + y) & 0xFF);
      }
  }
  // The BITMAP points straight into the vector with rows of width × 4 bytes and no padding, so the
  // vector must not be resized while the routine runs.
  BITMAP bitmap(std::vector<DWORD>& pixels) {
    BITMAP bm;
    bm.bmWidth = width;
    bm.bmHeight = height;
    bm.bmWidthBytes = width * 4;
    bm.bmBitsPixel = 32;
    bm.bmBits = pixels.data();
    return bm;
  }
};

// Arguments: routine number, width, height. Step 12 of 30: every routine is
// part way, with its shapes, rings or turns well inside the picture.
void BM_Transition(benchmark::State& state) {
  // range(0) counts from 1, hence the minus one.
  const Routine routine = kRoutines[state.range(0) - 1];
  Pictures pictures(int(state.range(1)), int(state.range(2)));
  CTavEngine engine;
  CRect area(0, 0, pictures.width, pictures.height);
  for (auto _ : state) {
    (engine.*routine)(pictures.bitmap(pictures.a), pictures.bitmap(pictures.b), &area, 12, 30,
                      nullptr);
    // Marking the first picture's pixels as used and clobbering memory keeps the compiler from
    // dropping the routine's writes.
    benchmark::DoNotOptimize(pictures.a.data());
    benchmark::ClobberMemory();
  }
  state.SetLabel("Tran_" + std::to_string(state.range(0)));
}

// Each of the 39 routines runs at 1600 × 1200 and at 640 × 480, 78 runs in all.
void allRoutines(benchmark::internal::Benchmark* b) {
  for (int n = 1; n <= 39; ++n) {
    b->Args({n, 1600, 1200});
    b->Args({n, 640, 480});
  }
}

BENCHMARK(BM_Transition)->Apply(allRoutines)->Unit(benchmark::kMillisecond);

// The yardstick in the same run: pixman's full frame of the stage scene.
void BM_PixmanFullFrame(benchmark::State& state) {
  // One 32-bit pixel per stage point, written by each compose call.
  std::vector<std::uint32_t> target(std::size_t(bench::kStageWidth) * bench::kStageHeight);
  bench::PixmanScene scene(target.data());
  for (auto _ : state) {
    scene.compose();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PixmanFullFrame)->Unit(benchmark::kMillisecond);

}  // namespace
