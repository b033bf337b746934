// Stretching a sprite-sized picture onto a stage-sized one, the hottest
// drawing path, with fills and full-stage copies for scale.

#include <benchmark/benchmark.h>

#include <random>

#include "platform/dc.h"

namespace {

// Owns a bitmap of the given size and depth, fills it with noise and selects it into its own dc,
// so each benchmark can draw to or from `dc` straight away.
struct Surface {
  Bitmap* bitmap;
  CDC dc;
  Surface(int width, int height, int bpp) {
    // Black and white entries, passed only when bpp is 1, with a count of 2; other depths get no
    // palette.
    const RGBQUAD mono[2] = {{0, 0, 0, 0}, {255, 255, 255, 0}};
    bitmap = Bitmap::create(width, height, bpp, bpp == 1 ? mono : nullptr, bpp == 1 ? 2 : 0);
    // A fixed seed gives the same pixels on every run, so timings compare like with like.
    std::mt19937 rng(1);
    // Every byte of the image, padding included, gets a random value.
    for (std::size_t i = 0; i < bitmap->imageSize(); ++i) bitmap->bits()[i] = BYTE(rng());
    dc.SelectObject(bitmap);
  }
  // Selects a null bitmap first, so the bitmap is no longer held by `dc` when it is deleted.
  ~Surface() {
    dc.SelectObject(HBITMAP(nullptr));
    DeleteObject(bitmap);
  }
};

constexpr int kStageWidth = 1600, kStageHeight = 1200;
constexpr int kSpriteWidth = 200, kSpriteHeight = 150;
constexpr int kDrawnWidth = 300, kDrawnHeight = 225;

// The counter is multiplied by the iteration count and divided by the elapsed time; for a 300 x
// 225 draw that is 67500 pixels per iteration.
void pixelsPerSecond(benchmark::State& state, long long pixels) {
  state.counters["pixels/s"] =
      benchmark::Counter(double(pixels), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_StretchCopy(benchmark::State& state) {
  Surface stage(kStageWidth, kStageHeight, 32), sprite(kSpriteWidth, kSpriteHeight, 32);
  for (auto _ : state) {
    // The 200 x 150 sprite is stretched by 1.5 in each direction to 300 x 225 at (100, 80).
    stage.dc.StretchBlt(100, 80, kDrawnWidth, kDrawnHeight, &sprite.dc, 0, 0, kSpriteWidth,
                        kSpriteHeight, SRCCOPY);
  }
  pixelsPerSecond(state, kDrawnWidth * kDrawnHeight);
}
BENCHMARK(BM_StretchCopy);

void BM_StretchMirrored(benchmark::State& state) {
  Surface stage(kStageWidth, kStageHeight, 32), sprite(kSpriteWidth, kSpriteHeight, 32);
  for (auto _ : state) {
    // The negative width starts the destination at its right edge, 100 + 300 = 400, and runs
    // leftwards, so the sprite lands mirrored on the same columns 100 to 399 as the unmirrored
    // copy.
    stage.dc.StretchBlt(100 + kDrawnWidth, 80, -kDrawnWidth, kDrawnHeight, &sprite.dc, 0, 0,
                        kSpriteWidth, kSpriteHeight, SRCCOPY);
  }
  pixelsPerSecond(state, kDrawnWidth * kDrawnHeight);
}
BENCHMARK(BM_StretchMirrored);

// A flipped sprite at its own size: the mirrored row loop.
void BM_MirrorSameSize(benchmark::State& state) {
  Surface stage(kStageWidth, kStageHeight, 32), sprite(kSpriteWidth, kSpriteHeight, 32);
  for (auto _ : state) {
    stage.dc.StretchBlt(100 + kSpriteWidth, 80, -kSpriteWidth, kSpriteHeight, &sprite.dc, 0, 0,
                        kSpriteWidth, kSpriteHeight, SRCCOPY);
  }
  pixelsPerSecond(state, kSpriteWidth * kSpriteHeight);
}
BENCHMARK(BM_MirrorSameSize);

// Masking done as two full passes over the same 300 x 225 area, first ANDing the 1-bit mask and
// then ORing the sprite, to compare with the single-call version below.
void BM_StretchMaskTwoStep(benchmark::State& state) {
  Surface stage(kStageWidth, kStageHeight, 32), sprite(kSpriteWidth, kSpriteHeight, 32);
  Surface mask(kSpriteWidth, kSpriteHeight, 1);
  for (auto _ : state) {
    stage.dc.StretchBlt(100, 80, kDrawnWidth, kDrawnHeight, &mask.dc, 0, 0, kSpriteWidth,
                        kSpriteHeight, SRCAND);
    stage.dc.StretchBlt(100, 80, kDrawnWidth, kDrawnHeight, &sprite.dc, 0, 0, kSpriteWidth,
                        kSpriteHeight, SRCPAINT);
  }
  pixelsPerSecond(state, kDrawnWidth * kDrawnHeight);
}
BENCHMARK(BM_StretchMaskTwoStep);

// The same mask and sprite handed to one call, so each destination pixel is visited once.
void BM_StretchMaskFused(benchmark::State& state) {
  Surface stage(kStageWidth, kStageHeight, 32), sprite(kSpriteWidth, kSpriteHeight, 32);
  Surface mask(kSpriteWidth, kSpriteHeight, 1);
  for (auto _ : state) {
    stage.dc.MaskedStretchBlt(100, 80, kDrawnWidth, kDrawnHeight, &sprite.dc, &mask.dc, 0, 0,
                              kSpriteWidth, kSpriteHeight);
  }
  pixelsPerSecond(state, kDrawnWidth * kDrawnHeight);
}
BENCHMARK(BM_StretchMaskFused);

// A sprite through its mask at its own size.
void BM_MaskedSameSize(benchmark::State& state) {
  Surface stage(kStageWidth, kStageHeight, 32), sprite(kSpriteWidth, kSpriteHeight, 32);
  Surface mask(kSpriteWidth, kSpriteHeight, 1);
  for (auto _ : state) {
    stage.dc.MaskedStretchBlt(100, 80, kSpriteWidth, kSpriteHeight, &sprite.dc, &mask.dc, 0, 0,
                              kSpriteWidth, kSpriteHeight);
  }
  pixelsPerSecond(state, kSpriteWidth * kSpriteHeight);
}
BENCHMARK(BM_MaskedSameSize);

// Other source depths into the stage: 24-bit and 8-bit pictures.
void BM_StretchFromDepth(benchmark::State& state) {
  Surface stage(kStageWidth, kStageHeight, 32);
  // The argument is the sprite depth, 24 or 8, so it is converted into the 32-bit stage; the 8-bit
  // case also gets no palette, since only 1-bit surfaces are given one.
  Surface sprite(kSpriteWidth, kSpriteHeight, int(state.range(0)));
  for (auto _ : state) {
    stage.dc.StretchBlt(100, 80, kDrawnWidth, kDrawnHeight, &sprite.dc, 0, 0, kSpriteWidth,
                        kSpriteHeight, SRCCOPY);
  }
  pixelsPerSecond(state, kDrawnWidth * kDrawnHeight);
}
BENCHMARK(BM_StretchFromDepth)->Arg(24)->Arg(8);

void BM_FillStage(benchmark::State& state) {
  Surface stage(kStageWidth, kStageHeight, 32);
  for (auto _ : state) stage.dc.FillSolidRect(0, 0, kStageWidth, kStageHeight, RGB(1, 2, 3));
  // A full stage is 1600 x 1200 = 1920000 pixels per iteration, the scale against which the sprite
  // draws can be read.
  pixelsPerSecond(state, kStageWidth * kStageHeight);
}
BENCHMARK(BM_FillStage);

void BM_CopyStage(benchmark::State& state) {
  Surface stage(kStageWidth, kStageHeight, 32), back(kStageWidth, kStageHeight, 32);
  for (auto _ : state) {
    stage.dc.BitBlt(0, 0, kStageWidth, kStageHeight, &back.dc, 0, 0, SRCCOPY);
  }
  pixelsPerSecond(state, kStageWidth * kStageHeight);
}
BENCHMARK(BM_CopyStage);

}  // namespace
