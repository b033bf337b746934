// Score lookups at the size of a full project: 50 tracks of 10000 frames with
// a stored cell every 10 frames, joined into runs of straight and curve links.

#include <benchmark/benchmark.h>

#include "engine/score/framedata.h"

namespace {

constexpr int kTracks = 50;
constexpr int kFrames = 10000;
constexpr int kCellsPerTrack = 1000;
constexpr int kSpacing = kFrames / kCellsPerTrack;

enum class Links { Mixed, Straight, Curve };

// Runs of four stored cells; the last cell of each run links nowhere.
void fill(framedata& score, Links links) {
  for (int track = 1; track <= kTracks; ++track) {
    for (int i = 0; i < kCellsPerTrack; ++i) {
      itemdata c;
      c.frame = i * kSpacing;
      c.member = 1 + (i * 7 + track) % 100;
      c.x = (i * 37 + track * 11) % 640;
      c.y = (i * 53 + track * 17) % 480;
      c.width = 32 + i % 64;
      c.height = 32 + (i * 3) % 64;
      int link = links == Links::Straight ? 1 : links == Links::Curve ? 2 : 1 + (i + track) % 2;
      c.flags = i % 4 == 3 ? 0 : link;
      score.Set(track, &c);
    }
  }
}

void BM_GetEveryTrackAndFrame(benchmark::State& state) {
  framedata score;
  fill(score, static_cast<Links>(state.range(0)));
  for (auto _ : state) {
    for (int track = 1; track <= kTracks; ++track) {
      for (int frame = 0; frame < kFrames; ++frame) {
        benchmark::DoNotOptimize(score.Get(track, frame));
      }
    }
  }
  state.SetItemsProcessed(state.iterations() * kTracks * kFrames);
}
BENCHMARK(BM_GetEveryTrackAndFrame)
    ->ArgName("links")  // 0 mixed, 1 straight only, 2 curve only
    ->Arg(static_cast<int>(Links::Mixed))
    ->Arg(static_cast<int>(Links::Straight))
    ->Arg(static_cast<int>(Links::Curve))
    ->Unit(benchmark::kMillisecond);

void BM_GetMemberUsed(benchmark::State& state) {
  framedata score;
  fill(score, Links::Mixed);
  int member = 1;
  for (auto _ : state) {
    benchmark::DoNotOptimize(score.GetMemberUsed(member));
    member = member % 100 + 1;
  }
}
BENCHMARK(BM_GetMemberUsed)->Unit(benchmark::kMillisecond);

}  // namespace
