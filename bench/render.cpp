// Frame composition and the blend primitives at 1600 by 1200, 32 bits.

#include <benchmark/benchmark.h>

#include <memory>

#include "bench/bench_pictures.h"
#include "engine/cast/memberdata.h"
#include "engine/render/stage_composer.h"
#include "engine/render/tavengine.h"
#include "engine/score/framedata.h"
#include "engine/score/itemdata.h"

namespace {

using bench::patterned;
using bench::putMember;

// Each 32-bit target at 1600 x 1200 takes 7,680,000 bytes.
constexpr int kWidth = 1600;
constexpr int kHeight = 1200;

struct PictureDeleter {
  // The deleter lets Picture free the pictures from patterned and CreateScreenBuf with
  // DeleteObject when they go out of scope.
  void operator()(Bitmap* picture) const { DeleteObject(picture); }
};
using Picture = std::unique_ptr<Bitmap, PictureDeleter>;

// White (1) where transparent: a triangle at the top-left corner.
HBITMAP cornerMask(int width, int height) {
  HBITMAP mask = Bitmap::createMask(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // The mask has one bit a pixel, most significant bit first: pixel x is byte x >> 3, bit 0x80
      // >> (x & 7), so x 10 is byte 1, bit 0x20. For a 200 x 150 cell the triangle is x + y < 87.
      if (x + y < (width + height) / 4) mask->row(y)[x >> 3] |= BYTE(0x80 >> (x & 7));
    }
  }
  return mask;
}

BITMAP bitmapOf(const Picture& picture) {
  BITMAP bm;
  // GetObject fills a BITMAP describing the picture, which the effect routines take by value.
  GetObject(picture.get(), &bm);
  return bm;
}

struct Target {
  Picture picture{CTavEngine::CreateScreenBuf(nullptr, kWidth, kHeight, 32)};
  CDC dc;
  // The screen buffer stays selected into the memory DC for the target's life, so drawing calls on
  // dc write straight into picture.
  Target() {
    dc.CreateCompatibleDC(nullptr);
    dc.SelectObject(picture.get());
  }
  // The destructor body deselects the picture before the members are destroyed, so picture is not
  // selected into dc when it is freed.
  ~Target() { dc.SelectObject(static_cast<HBITMAP>(nullptr)); }
};

void BM_Fill(benchmark::State& state) {
  Target target;
  for (auto _ : state) {
    target.dc.FillSolidRect(0, 0, kWidth, kHeight, RGB(10, 20, 30));
    // ClobberMemory keeps the writes into the target from being optimised away.
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Fill)->Unit(benchmark::kMillisecond);

void BM_Copy(benchmark::State& state) {
  Target target;
  Target source;
  for (auto _ : state) {
    target.dc.BitBlt(0, 0, kWidth, kHeight, &source.dc, 0, 0, SRCCOPY);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Copy)->Unit(benchmark::kMillisecond);

// A fill, a background member and 50 cells of 200 by 150 drawn at 300 by
// 225; half of them masked, a quarter mirrored. Argument: member depth.
void BM_ComposeStage(benchmark::State& state) {
  const int bpp = int(state.range(0));
  CTavEngine engine;
  engine.settings->width = kWidth;
  engine.settings->height = kHeight;
  // Cells name members 1 to 3, which these benchmarks fill through slots 0 to 2. Slot 0 holds the
  // whole-stage picture, and only slot 2 has a mask.
  putMember(*engine.cast, 0, patterned(kWidth, kHeight, bpp, 1), nullptr);
  putMember(*engine.cast, 1, patterned(200, 150, bpp, 2), nullptr);
  putMember(*engine.cast, 2, patterned(200, 150, bpp, 3), cornerMask(200, 150));
  itemdata background;
  background.member = 1;
  engine.score->BGSet(&background);
  for (int track = 1; track <= 50; ++track) {
    itemdata cell;
    // Odd tracks use member 2, which is unmasked, and even tracks use member 3, which is masked,
    // 25 of each. Every fourth track is flipped, 12 of the 50.
    cell.member = track % 2 ? 2 : 3;
    // For example, track 20 gives x = 150 + 1940 % 1300 = 790 and y = 112 + 1060 % 975 = 197. x
    // stays within 150 to 1449 and y within 112 to 1086.
    cell.x = 150 + (track * 97) % (kWidth - 300);
    cell.y = 112 + (track * 53) % (kHeight - 225);
    cell.width = 300;
    cell.height = 225;
    cell.flip = track % 4 == 0 ? 1 : 0;
    engine.score->Set(track, &cell);
  }
  Target target;
  // One default request is reused for every frame.
  StageFrame request;
  for (auto _ : state) {
    composeStageFrame(engine, &target.dc, request);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ComposeStage)->Arg(32)->Arg(24)->Unit(benchmark::kMillisecond);

// One effect routine over the whole picture; the argument picks it.
void BM_Effect(benchmark::State& state) {
  CTavEngine engine;
  Picture a(patterned(kWidth, kHeight, 32, 4));
  Picture b(patterned(kWidth, kHeight, 32, 5));
  CRect area(0, 0, kWidth, kHeight);
  using Routine = void (CTavEngine::*)(BITMAP, BITMAP, CRect*, int, int, const DWORD*);
  const Routine routines[] = {&CTavEngine::BlendBits, &CTavEngine::RGBBlendBits,
                              &CTavEngine::BlindBits, &CTavEngine::DissolveBits};
  // DenseRange(0, 3) indexes this table, and its order matches the ArgName below.
  const Routine routine = routines[state.range(0)];
  // Mid-run but not the exact half, so the weighted mix runs.
  for (auto _ : state) {
    (engine.*routine)(bitmapOf(a), bitmapOf(b), &area, 7, 16, nullptr);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Effect)
    ->ArgName("BlendBits|RGBBlendBits|BlindBits|DissolveBits")
    ->DenseRange(0, 3)
    ->Unit(benchmark::kMillisecond);

// ItemDraw2 of a whole-stage cell in mid-blend. Arguments: member depth,
// masked.
void BM_ItemDraw2(benchmark::State& state) {
  const int bpp = int(state.range(0));
  CTavEngine engine;
  putMember(*engine.cast, 0, patterned(kWidth, kHeight, bpp, 6),
            state.range(1) ? cornerMask(kWidth, kHeight) : nullptr);
  itemdata cell;
  // Member 1 is the picture stored in slot 0 just above.
  cell.member = 1;
  cell.flags = 8;
  Target target;
  const CRect rect(0, 0, kWidth, kHeight);
  for (auto _ : state) {
    // These are the same mid-run values, 7 of 16, as in BM_Effect.
    engine.ItemDraw2(&target.dc, cell, rect, 7, 16);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ItemDraw2)
    ->ArgNames({"bpp", "masked"})
    ->Args({32, 0})
    ->Args({32, 1})
    ->Args({24, 0})
    ->Args({24, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace
