// The cast window's thumbnails: 100 members of 1600 by 1200, 24 bits as
// imports give them.

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "engine/cast/memberdata.h"
#include "studio/castedit/cast_thumbnails.h"

namespace {

constexpr int kWidth = 1600;
constexpr int kHeight = 1200;

// A packed 24-bit picture with some structure, bottom-up as files hold it.
std::vector<BYTE> packedPicture(int width, int height, unsigned seed) {
  const int stride = (width * 3 + 3) & ~3;
  std::vector<BYTE> block(sizeof(BITMAPINFOHEADER) + std::size_t(stride) * height);
  BITMAPINFOHEADER header{};
  header.biSize = sizeof(BITMAPINFOHEADER);
  header.biWidth = width;
  header.biHeight = height;
  header.biPlanes = 1;
  header.biBitCount = 24;
  header.biCompression = BI_RGB;
  std::memcpy(block.data(), &header, sizeof header);
  unsigned value = seed;
  for (std::size_t i = sizeof header; i < block.size(); ++i) {
    value = value * 1103515245u + 12345u;
    block[i] = BYTE(i / 7 + (value >> 28));
  }
  return block;
}

struct FullCast {
  memberdata cast;
  FullCast() {
    for (int slot = 0; slot < 100; ++slot) {
      const std::vector<BYTE> block = packedPicture(kWidth, kHeight, unsigned(slot) + 1);
      cast.SetMember(slot, block.data(), block.size(), 1);
    }
  }
};

FullCast& fullCast() {
  static FullCast cast;
  return cast;
}

void BM_MakeAllThumbnails(benchmark::State& state) {
  memberdata& cast = fullCast().cast;
  for (auto _ : state) {
    studio::CastThumbnails thumbnails;
    benchmark::DoNotOptimize(thumbnails.refresh(cast));
  }
}
BENCHMARK(BM_MakeAllThumbnails)->Unit(benchmark::kMillisecond);

// A cast update that changed no member: only the signatures are checked.
void BM_RefreshUnchanged(benchmark::State& state) {
  memberdata& cast = fullCast().cast;
  studio::CastThumbnails thumbnails;
  thumbnails.refresh(cast);
  for (auto _ : state) benchmark::DoNotOptimize(thumbnails.refresh(cast));
}
BENCHMARK(BM_RefreshUnchanged)->Unit(benchmark::kMicrosecond);

}  // namespace
