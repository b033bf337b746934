// Import of photo-sized JPEG and PNG files, and preparation of a turned,
// colour-keyed member of the same size.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <png.h>

#include "bench/bench_pictures.h"
#include "engine/cast/memberdata.h"
#include "engine/render/tavengine.h"

namespace {

// At 1600 x 1200 the picture has 1,920,000 pixels, 5,760,000 bytes as RGB.
constexpr int kWidth = 1600;
constexpr int kHeight = 1200;

std::string tempFile(const char* name) {
  return (std::filesystem::temp_directory_path() / name).string();
}

std::string writeJpeg() {
  const std::string path = tempFile("tavrin_bench_import.jpg");
  // Seed 1 and the default non-progressive mode are used, so every JPEG benchmark decodes the same
  // file content.
  bench::writePhotoJpeg(path, kWidth, kHeight, 1);
  return path;
}

std::string writePng() {
  const std::string path = tempFile("tavrin_bench_import.png");
  // The PNG uses the same seed as the JPEG, so both decoders get the same picture.
  const std::vector<BYTE> rgb = bench::photoLikeRgb(kWidth, kHeight, 1);
  std::FILE* file = std::fopen(path.c_str(), "wb");
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_init_io(png, file);
  // The image is written as 8 bits a channel, RGB without alpha, not interlaced.
  png_set_IHDR(png, info, kWidth, kHeight, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < kHeight; ++y) {
    // Rows go top-down, row y starting y * kWidth * 3 bytes into the buffer.
    png_write_row(png, rgb.data() + std::size_t(y) * kWidth * 3);
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  std::fclose(file);
  return path;
}

void BM_GetJPG(benchmark::State& state) {
  const std::string path = writeJpeg();
  for (auto _ : state) benchmark::DoNotOptimize(CTavEngine::GetJPG(path.c_str()));
  // The file is removed only after the loop, so every iteration reads the same file.
  std::filesystem::remove(path);
}
BENCHMARK(BM_GetJPG)->Unit(benchmark::kMillisecond);

void BM_GetPNG(benchmark::State& state) {
  const std::string path = writePng();
  for (auto _ : state) benchmark::DoNotOptimize(CTavEngine::GetPNG(path.c_str()));
  std::filesystem::remove(path);
}
BENCHMARK(BM_GetPNG)->Unit(benchmark::kMillisecond);

// rotation, transparent colour
void BM_MakeBitmap(benchmark::State& state) {
  const std::string path = writeJpeg();
  // The JPEG is decoded once, outside the loop, and the resulting bytes feed SetMember below.
  const std::vector<BYTE> dib = CTavEngine::GetJPG(path.c_str());
  std::filesystem::remove(path);
  memberdata cast;
  cast.SetMember(0, dib.data(), dib.size(), 1);
  const int rotation = int(state.range(0));
  // range(1) picks one of the two colour values, so the Args below time rotation 30 with the first
  // value, the first value with no rotation, and rotation 90 with the second value.
  const COLORREF transparent = state.range(1) ? 0x00FFFFFF : 0xFFFFFFFF;
  for (auto _ : state) {
    // Each iteration applies the same rotation and colour again and then reads the member, so the
    // time is what these two calls redo.
    cast.SetMemberInfo(0, rotation, transparent);
    benchmark::DoNotOptimize(cast.GetMember(0));
  }
}
BENCHMARK(BM_MakeBitmap)->Args({30, 1})->Args({0, 1})->Args({90, 0})->Unit(benchmark::kMillisecond);

void BM_BMPReadPacked(benchmark::State& state) {
  const std::string path = writeJpeg();
  const std::vector<BYTE> dib = CTavEngine::GetJPG(path.c_str());
  std::filesystem::remove(path);
  for (auto _ : state) {
    memberdata::b_data read = memberdata::BMPRead(dib.data(), dib.size(), 1);
    benchmark::DoNotOptimize(read.source);
    // The decoded picture is deleted in every iteration, so pictures do not pile up across the
    // run.
    DeleteObject(read.source);
  }
}
BENCHMARK(BM_BMPReadPacked)->Unit(benchmark::kMillisecond);

}  // namespace
