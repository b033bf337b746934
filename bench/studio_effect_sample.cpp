// One tick of the effect dialog's live sample for a few entries: fresh
// pictures, a fresh engine object and the effect drawn at 160 x 120. The
// dialog ticks every 33 ms.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "studio/timeline/effect_sample.h"

namespace {

std::vector<std::uint32_t> gradient(std::uint32_t base) {
  std::vector<std::uint32_t> pixels(std::size_t(studio::EffectSample::kWidth) *
                                    studio::EffectSample::kHeight);
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    pixels[i] = (base + std::uint32_t(i) * 0x010203u) & 0x00FFFFFFu;
  }
  return pixels;
}

void BM_EffectSampleTick(benchmark::State& state) {
  studio::EffectSample sample(gradient(0x102030), gradient(0x807060));
  sample.setEntry(int(state.range(0)));
  for (auto _ : state) {
    sample.advance();
    benchmark::DoNotOptimize(sample.picture());
  }
}
// Dissolve, wipe, random tiles, mosaic, ripple, RGB cross blend.
BENCHMARK(BM_EffectSampleTick)->Arg(3)->Arg(7)->Arg(18)->Arg(20)->Arg(21)->Arg(25);

}  // namespace
