// The engine's compressors on data the size of what projects carry: a
// 640 x 480 32-bit picture for zlib and the run coder, score-like records
// for the pair compressor.

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/codec/pair_codec.h"
#include "engine/codec/run_codec.h"
#include "engine/codec/zlib_stream.h"
#include "engine/render/tavengine.h"

namespace {

// The 640 x 480 picture holds 307,200 pixels: 1,228,800 bytes at four bytes a pixel and 921,600 at
// three.
constexpr int kWidth = 640;
constexpr int kHeight = 480;

// Soft gradients with flat areas, like an imported illustration.
std::vector<BYTE> picture(int bytesPerPixel) {
  std::vector<BYTE> bytes;
  // Reserving the exact size up front means push_back never reallocates while the picture is
  // built.
  bytes.reserve(std::size_t(kWidth) * kHeight * bytesPerPixel);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      // The picture is cut into blocks 64 wide and 48 tall, and a block is flat when the sum of
      // its block coordinates divides by 3. For example, x 130 and y 50 give 2 + 1 = 3, so that
      // pixel is flat, while x 70 and y 10 give 1, so it is a gradient.
      const bool flat = (x / 64 + y / 48) % 3 == 0;
      // The gradient values stay below 256, so BYTE never wraps: x / 3 is at most 213, y / 2 at
      // most 239 and (x + y) / 5 at most 223.
      const BYTE r = flat ? 200 : BYTE(x / 3);
      const BYTE g = flat ? 180 : BYTE(y / 2);
      const BYTE b = flat ? 40 : BYTE((x + y) / 5);
      // Bytes are stored blue, green, red. A zero fourth byte is added only when bytesPerPixel is
      // 4, and any other value gives three bytes a pixel.
      bytes.push_back(b);
      bytes.push_back(g);
      bytes.push_back(r);
      if (bytesPerPixel == 4) bytes.push_back(0);
    }
  }
  return bytes;
}

// Cells of 48 bytes, mostly zero with a few small numbers.
std::vector<BYTE> scoreRecords() {
  // There are 10,000 cells of 48 bytes, 480,000 bytes in all, zero except for the five bytes set
  // below.
  std::vector<BYTE> bytes(48 * 10000, 0);
  for (std::size_t cell = 0; cell < 10000; ++cell) {
    // Only every seventh cell gets a nonzero first byte, from 1 to 5: cell 7 gives 1 + 2 = 3, and
    // cell 14 gives 5.
    bytes[cell * 48] = BYTE(cell % 7 == 0 ? 1 + cell % 5 : 0);
    bytes[cell * 48 + 8] = BYTE(cell % 320);
    bytes[cell * 48 + 12] = BYTE(cell % 240);
    // The cell index is stored low byte first: cell 300 gives 44, then 1.
    bytes[cell * 48 + 36] = BYTE(cell);
    bytes[cell * 48 + 37] = BYTE(cell >> 8);
  }
  return bytes;
}

void setBytes(benchmark::State& state, std::size_t size) {
  // Throughput is counted in input bytes, so compress and decompress figures compare directly. It
  // is set after the loop, when iterations() is final.
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(size));
}

// Size first, then fill: the engine API compresses twice this way.
void BM_ZlibSizeThenFill(benchmark::State& state) {
  const std::vector<BYTE> source = picture(4);
  for (auto _ : state) {
    // The timed work covers the size pass, the allocation of the buffer it sizes and the second
    // pass that fills it.
    const long size = CTavEngine::CompressSize(source.data(), long(source.size()));
    std::vector<BYTE> stream(static_cast<std::size_t>(size));
    CTavEngine::Compress(source.data(), long(source.size()), stream.data(), size);
    benchmark::DoNotOptimize(stream.data());
  }
  setBytes(state, source.size());
}
BENCHMARK(BM_ZlibSizeThenFill)->Unit(benchmark::kMillisecond);

void BM_ZlibOnePass(benchmark::State& state) {
  const std::vector<BYTE> source = picture(4);
  for (auto _ : state) benchmark::DoNotOptimize(codec::deflateAll(source.data(), source.size()));
  setBytes(state, source.size());
}
BENCHMARK(BM_ZlibOnePass)->Unit(benchmark::kMillisecond);

void BM_ZlibInflateSizeThenFill(benchmark::State& state) {
  const std::vector<BYTE> source = picture(4);
  // The stream is made once, outside the timed loop, and the output buffer is reused by every
  // iteration.
  const std::vector<BYTE> stream = codec::deflateAll(source.data(), source.size());
  std::vector<BYTE> data(source.size());
  for (auto _ : state) {
    const long size = CTavEngine::DecompressSize(stream.data(), long(stream.size()));
    CTavEngine::Decompress(stream.data(), long(stream.size()), data.data(), size);
    benchmark::DoNotOptimize(data.data());
  }
  setBytes(state, source.size());
}
BENCHMARK(BM_ZlibInflateSizeThenFill)->Unit(benchmark::kMillisecond);

void BM_PairCompress(benchmark::State& state) {
  const std::vector<BYTE> source = scoreRecords();
  for (auto _ : state) benchmark::DoNotOptimize(codec::pairCompress(source.data(), source.size()));
  setBytes(state, source.size());
}
BENCHMARK(BM_PairCompress)->Unit(benchmark::kMillisecond);

void BM_PairDecompress(benchmark::State& state) {
  const std::vector<BYTE> source = scoreRecords();
  // Only decompression is timed, and the bytes counted are the uncompressed size, as in
  // BM_PairCompress.
  const std::vector<BYTE> container = codec::pairCompress(source.data(), source.size());
  for (auto _ : state) {
    benchmark::DoNotOptimize(codec::pairDecompress(container.data(), container.size()));
  }
  setBytes(state, source.size());
}
BENCHMARK(BM_PairDecompress)->Unit(benchmark::kMillisecond);

void BM_RunEncode24(benchmark::State& state) {
  const std::vector<BYTE> source = picture(3);
  // picture(3) gives packed 24-bit BGR, matching the depth of 24 passed to runEncode.
  for (auto _ : state) benchmark::DoNotOptimize(codec::runEncode(source.data(), source.size(), 24));
  setBytes(state, source.size());
}
BENCHMARK(BM_RunEncode24)->Unit(benchmark::kMillisecond);

}  // namespace
