// The runtime's ticks over a slideshow as `tavrin-tool slideshow` makes it
// (a 1024 x 768 stage, each picture held 4 seconds, then a 1-second cross
// blend), fitted smoothly to a 1920 x 1080 or 3840 x 2160 frame: the timer
// thread's drawing of the damaged rectangles and the main thread's scaling
// of them, against drawing and scaling every tick whole as before.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "bench/bench_pictures.h"
#include "engine/render/stage_composer.h"
#include "engine/score/framedata.h"
#include "saver/frame_drawing.h"
#include "saver/saver_playback.h"
#include "saver/shown_picture.h"

namespace {

constexpr int kWidth = 1024, kHeight = 768;
constexpr int kHeld = 120, kChange = 30;  // frames at speed 1
constexpr int kCrossBlend = 24;

itemdata slide(int member, int frame, int flags) {
  return storedCell(member, frame, kWidth / 2, kHeight / 2, kWidth, kHeight, flags);
}

// Two pictures shown in turn, each changing into the other.
void buildSlideshow(CTavEngine& engine) {
  engine.settings->width = kWidth;
  engine.settings->height = kHeight;
  engine.settings->length = 1000;
  bench::putMember(*engine.cast, 0, bench::patterned(kWidth, kHeight, 24, 1));
  bench::putMember(*engine.cast, 1, bench::patterned(kWidth, kHeight, 24, 2));
  constexpr int kLinkStraight = 1;
  for (int k = 0; k < 2; ++k) {
    const int start = k * (kHeld + kChange);
    itemdata held = slide(1 + k, start, kLinkStraight);
    engine.score->Set(1, &held);
    itemdata change = slide(1 + k, start + kHeld, kCrossBlend << 8 | kLinkStraight);
    engine.score->Set(1, &change);
    itemdata end = slide(2 - k, start + kHeld + kChange, 0);
    engine.score->Set(1, &end);
  }
}

struct Screen {
  Screen(int width, int height)
      : pixels(std::size_t(width) * std::size_t(height)),
        frame{reinterpret_cast<std::uint8_t*>(pixels.data()), width, height, width * 4},
        placement(saver::placeStage(saver::DisplayMode::Fitted, CSize(width, height),
                                    CSize(kWidth, kHeight))) {}
  std::vector<std::uint32_t> pixels;
  saver::FrameBuffer frame;
  saver::StagePlacement placement;
  saver::FrameDrawing drawing;
};

constexpr int kPassTicks = 2 * (kHeld + kChange);

// CPU time over the pass's own playing time at 30 ticks a second.
void reportShare(benchmark::State& state) {
  state.counters["core_share_at_30fps"] =
      benchmark::Counter(double(state.iterations()) * kPassTicks / 30.0,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Each iteration is one whole pass of 300 ticks, so every run averages the
// same mix of still and changing frames.
void BM_SlideshowTicksDamaged(benchmark::State& state) {
  saver::SaverProject project;
  buildSlideshow(project.engine);
  saver::SaverPlayback playback(project);
  saver::ShownPicture shown;
  Screen screen(int(state.range(0)), int(state.range(1)));
  for (auto _ : state) {
    for (int tick = 0; tick < kPassTicks; ++tick) {
      const std::vector<CRect> drawn = playback.compose();
      if (!drawn.empty()) {
        shown.publish(playback.picture(), drawn);
        shown.present([&](const Bitmap& picture, const saver::StageDamage& damage) {
          screen.drawing.draw(picture, screen.placement, damage, screen.frame);
          return true;
        });
      }
      playback.advance(std::nullopt, [] { return 0; });
    }
  }
  reportShare(state);
}
BENCHMARK(BM_SlideshowTicksDamaged)
    ->Args({1920, 1080})
    ->Args({3840, 2160})
    ->Unit(benchmark::kMillisecond);

// Every tick composed and scaled whole, as the runtime did before.
void BM_SlideshowTicksWhole(benchmark::State& state) {
  saver::SaverProject project;
  buildSlideshow(project.engine);
  Screen screen(int(state.range(0)), int(state.range(1)));
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  HBITMAP picture = CTavEngine::CreateScreenBuf(&dc, kWidth, kHeight, 32);
  dc.SelectObject(picture);
  int frame = 0;
  for (auto _ : state) {
    for (int tick = 0; tick < kPassTicks; ++tick) {
      StageFrame request;
      request.frame = frame;
      composeStageFrame(project.engine, &dc, request);
      screen.drawing.draw(*picture, screen.placement, saver::StageDamage{}, screen.frame);
      frame = playbackStep(project.engine, frame, [] { return 0; });
    }
  }
  dc.SelectObject(HBITMAP(nullptr));
  DeleteObject(picture);
  reportShare(state);
}
BENCHMARK(BM_SlideshowTicksWhole)
    ->Args({1920, 1080})
    ->Args({3840, 2160})
    ->Unit(benchmark::kMillisecond);

}  // namespace
