// The screen-saver runtime's tick played headless (dummy video driver) on a
// 1920 x 1080 window: composition with the run's effect, the next frame, and
// the frame's upload and presentation, stretched as in full-screen mode 2.
// At 30 frames a second a tick may take a quarter of 33.3 ms on average.

#include <benchmark/benchmark.h>

#include <SDL.h>
#include <cstdlib>
#include <memory>

#include "bench/bench_pictures.h"
#include "engine/cast/memberdata.h"
#include "engine/score/framedata.h"
#include "engine/score/itemdata.h"
#include "saver/frame_presenter.h"
#include "saver/saver_playback.h"

namespace {

constexpr int kScreenWidth = 1920;
constexpr int kScreenHeight = 1080;
constexpr int kRunFrames = 30;  // one transition a second, back to back

itemdata cell(int member, int frame, int width, int height, int flags) {
  return storedCell(member, frame, width / 2, height / 2, width, height, flags);
}

// Whole-stage runs of transition `number` (from member 1 to 2 and back), one
// after another over 300 frames, with a small member moving over them.
void buildProject(CTavEngine& engine, int width, int height, int number) {
  engine.settings->width = width;
  engine.settings->height = height;
  engine.settings->length = 1000;
  bench::putMember(*engine.cast, 0, bench::patterned(width, height, 32, 1));
  bench::putMember(*engine.cast, 1, bench::patterned(width, height, 32, 2));
  bench::putMember(*engine.cast, 2, bench::patterned(width / 8, height / 8, 32, 3));
  constexpr int kLinkStraight = 1;
  for (int frame = 0; frame < 300; frame += kRunFrames) {
    const int member = 1 + (frame / kRunFrames) % 2;
    itemdata from = cell(member, frame, width, height, number << 8 | kLinkStraight);
    engine.score->Set(1, &from);
    itemdata to = cell(3 - member, frame + kRunFrames - 1, width, height, 0);
    engine.score->Set(1, &to);
  }
  itemdata mover = cell(3, 0, width / 8, height / 8, kLinkStraight);
  engine.score->Set(2, &mover);
  mover.frame = 299;
  mover.x = width - width / 16;
  mover.flags = 0;
  engine.score->Set(2, &mover);
}

struct Screen {
  Screen() {
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    SDL_Init(SDL_INIT_VIDEO);
    presenter = saver::createWindowPresenter(
        SDL_CreateWindow("bench", 0, 0, kScreenWidth, kScreenHeight, SDL_WINDOW_BORDERLESS));
  }
  std::unique_ptr<saver::FramePresenter> presenter;
};

Screen& screen() {
  static Screen instance;
  return instance;
}

void playTicks(benchmark::State& state, int width, int height, int number, int extraEffect) {
  saver::SaverProject project;
  buildProject(project.engine, width, height, number);
  saver::SaverPlayback playback(project);
  saver::FramePresenter& presenter = *screen().presenter;
  const auto placement = saver::placeStage(
      saver::DisplayMode::Stretched, CSize(kScreenWidth, kScreenHeight), CSize(width, height));
  BITMAP stage{}, other{};
  GetObject(const_cast<Bitmap*>(&playback.picture()), &stage);
  HBITMAP otherPicture = project.engine.cast->slotRecord(1).display;
  GetObject(otherPicture, &other);
  int step = 0;
  for (auto _ : state) {
    playback.compose();
    // A full-stage transition that no cell table reaches, over the frame.
    if (extraEffect >= 0)
      project.engine.DrawEffect(stage, other, extraEffect, step++ % kRunFrames, kRunFrames);
    playback.advance(std::nullopt, [] { return 0; });
    presenter.present(playback.picture(), placement, saver::StageDamage{});
  }
  state.counters["core_share_at_30fps"] = benchmark::Counter(
      double(state.iterations()) / 30.0, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Transition numbers 7 to 25 through the cells, 640 x 480 stretched.
void BM_TickStretchedCellTransition(benchmark::State& state) {
  playTicks(state, 640, 480, int(state.range(0)), -1);
}
BENCHMARK(BM_TickStretchedCellTransition)->DenseRange(7, 25)->Unit(benchmark::kMillisecond);

// The same at the screen's own size (no stretch, the largest composition).
void BM_TickFullSizeCellTransition(benchmark::State& state) {
  playTicks(state, kScreenWidth, kScreenHeight, int(state.range(0)), -1);
}
BENCHMARK(BM_TickFullSizeCellTransition)->DenseRange(7, 25)->Unit(benchmark::kMillisecond);

// Perspective turns (effect codes 33, 35 to 39) over the whole stage on top
// of a frame with a run of transition number 7.
void BM_TickPerspectiveOverStage(benchmark::State& state) {
  playTicks(state, int(state.range(1)), int(state.range(2)), 7, int(state.range(0)));
}
BENCHMARK(BM_TickPerspectiveOverStage)
    ->ArgsProduct({{33, 35, 36, 37, 38, 39}, {640}, {480}})
    ->ArgsProduct({{33, 35, 36, 37, 38, 39}, {kScreenWidth}, {kScreenHeight}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
