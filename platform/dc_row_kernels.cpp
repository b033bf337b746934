/*
 * Implements the row kernels in three builds and chooses one. The plain loops serve as the
 * reference and as the tail of the vector loops. The SSE2 build exists only on x86-64, and the
 * AVX2 build only where platform::hasWideVectors reports it. Each vector loop handles whole chunks
 * of 4 or 8 pixels and hands what remains to the next narrower loop. Planned kernels take a
 * ColumnPlan from planColumns: a block with a base is read with one load and one lane shuffle, and
 * any other block uses the plain column gather. kernels() settles the build on its first call and
 * returns the same one afterwards.
 */
#include "platform/dc_row_kernels.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/cpu_features.h"

namespace rowkernels {

namespace {

// Also finishes the last pixels of the SSE2 loop, and through it the AVX2 loop.
void maskedRunPlain(std::uint32_t* __restrict d, const std::uint32_t* __restrict mask,
                    const std::uint32_t* __restrict picture, int n) {
  for (int i = 0; i < n; ++i) d[i] = (d[i] & mask[i]) | picture[i];
}

void gatherPlain(std::uint32_t* __restrict out, const std::uint32_t* __restrict row,
                 const int* __restrict columns, int n) {
  // Every build uses this loop for arbitrary column tables.
  for (int i = 0; i < n; ++i) out[i] = row[columns[i]];
}

void plannedGatherPlain(std::uint32_t* __restrict out, const std::uint32_t* __restrict row,
                        const ColumnPlan& plan) {
  // The plain build ignores the plan's bases and offsets and reads through its columns directly.
  gatherPlain(out, row, plan.columns, plan.n);
}

// A masked run whose mask and picture values are taken through the columns.
void maskedColumnsPlain(std::uint32_t* __restrict d, const std::uint32_t* __restrict mask,
                        const std::uint32_t* __restrict picture, const int* __restrict columns,
                        int n) {
  for (int i = 0; i < n; ++i) {
    const int c = columns[i];
    d[i] = (d[i] & mask[c]) | picture[c];
  }
}

void plannedMaskedRunPlain(std::uint32_t* __restrict d, const std::uint32_t* __restrict mask,
                           const std::uint32_t* __restrict picture, const ColumnPlan& plan) {
  maskedColumnsPlain(d, mask, picture, plan.columns, plan.n);
}

// Writes 8 * count values, most significant bit first. For example, byte 0xA0 gives one, zero,
// one, zero, zero, zero, zero, zero.
void expandBitsPlain(std::uint32_t* __restrict out, const std::uint8_t* __restrict bytes, int count,
                     std::uint32_t zero, std::uint32_t one) {
  for (int b = 0; b < count; ++b) {
    const unsigned v = bytes[b];
    for (int k = 0; k < 8; ++k) out[8 * b + k] = (v & (0x80u >> k)) != 0 ? one : zero;
  }
}

#if defined(__x86_64__)
void maskedRunSse2(std::uint32_t* __restrict d, const std::uint32_t* __restrict mask,
                   const std::uint32_t* __restrict picture, int n) {
  int i = 0;
  // Unaligned loads and stores, four pixels at a time. For n = 10, two chunks cover 8 pixels and
  // the plain loop does the last 2.
  for (; i + 4 <= n; i += 4) {
    auto* at = reinterpret_cast<__m128i*>(d + i);
    const __m128i m = _mm_loadu_si128(reinterpret_cast<const __m128i*>(mask + i));
    const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(picture + i));
    // Reads the destination before storing, because the result depends on the old pixels.
    _mm_storeu_si128(at, _mm_or_si128(_mm_and_si128(_mm_loadu_si128(at), m), p));
  }
  maskedRunPlain(d + i, mask + i, picture + i, n - i);
}

__attribute__((target("avx2"))) void maskedRunAvx2(std::uint32_t* __restrict d,
                                                   const std::uint32_t* __restrict mask,
                                                   const std::uint32_t* __restrict picture, int n) {
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    auto* at = reinterpret_cast<__m256i*>(d + i);
    const __m256i m = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(mask + i));
    const __m256i p = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(picture + i));
    _mm256_storeu_si256(at, _mm256_or_si256(_mm256_and_si256(_mm256_loadu_si256(at), m), p));
  }
  // For n = 15, this loop covers 8 pixels, SSE2 covers 4 and the plain loop covers 3.
  maskedRunSse2(d + i, mask + i, picture + i, n - i);
}

// Each byte broadcast to every lane, then each lane tests its own bit.
void expandBitsSse2(std::uint32_t* __restrict out, const std::uint8_t* __restrict bytes, int count,
                    std::uint32_t zero, std::uint32_t one) {
  // The lanes test bits 7 to 4, then bits 3 to 0, which gives the most-significant-first order of
  // the plain loop.
  const __m128i high = _mm_setr_epi32(0x80, 0x40, 0x20, 0x10);
  const __m128i low = _mm_setr_epi32(0x08, 0x04, 0x02, 0x01);
  const __m128i zeros = _mm_set1_epi32(int(zero));
  // XOR with zero ^ one turns zero into one. Lanes whose bit is clear XOR with 0 and stay zero.
  const __m128i flip = _mm_set1_epi32(int(zero ^ one));
  for (int b = 0; b < count; ++b) {
    const __m128i v = _mm_set1_epi32(bytes[b]);
    // A lane is all ones exactly when its bit is set in the byte, so the mask lets flip through
    // only there.
    const __m128i setHigh = _mm_cmpeq_epi32(_mm_and_si128(v, high), high);
    const __m128i setLow = _mm_cmpeq_epi32(_mm_and_si128(v, low), low);
    auto* at = reinterpret_cast<__m128i*>(out + 8 * b);
    _mm_storeu_si128(at, _mm_xor_si128(zeros, _mm_and_si128(flip, setHigh)));
    _mm_storeu_si128(at + 1, _mm_xor_si128(zeros, _mm_and_si128(flip, setLow)));
  }
}

// Lane j of byte k shifted so that bit 7 - j of the byte is the lane's top
// bit, where the blend reads its choice.
__attribute__((target("avx2"))) inline void storeChosen(std::uint32_t* at, __m256i shifted,
                                                        __m256 zeros, __m256 ones) {
  // blendv_ps picks from ones where a lane's top (sign) bit is set and from zeros where it is not.
  _mm256_storeu_ps(reinterpret_cast<float*>(at),
                   _mm256_blendv_ps(zeros, ones, _mm256_castsi256_ps(shifted)));
}

// Four bytes at a time from one broadcast word.
__attribute__((target("avx2"))) void expandBitsAvx2(std::uint32_t* __restrict out,
                                                    const std::uint8_t* __restrict bytes, int count,
                                                    std::uint32_t zero, std::uint32_t one) {
  const __m256 zeros = _mm256_castsi256_ps(_mm256_set1_epi32(int(zero)));
  const __m256 ones = _mm256_castsi256_ps(_mm256_set1_epi32(int(one)));
  // Shifting lane j left by 24 + j moves bit 7 - j of the low byte to bit 31. For example, lane 0
  // moves bit 7 up by 24 places.
  const __m256i toTop = _mm256_setr_epi32(24, 25, 26, 27, 28, 29, 30, 31);
  int b = 0;
  for (; b + 4 <= count; b += 4) {
    std::uint32_t word;
    // memcpy reads four possibly unaligned bytes as one word.
    std::memcpy(&word, bytes + b, 4);
    const __m256i v = _mm256_set1_epi32(int(word));
    for (int k = 0; k < 4; ++k) {
      // Byte k of the little-endian word is bytes[b + k].
      const __m256i shifts = _mm256_sub_epi32(toTop, _mm256_set1_epi32(8 * k));
      storeChosen(out + 8 * (b + k), _mm256_sllv_epi32(v, shifts), zeros, ones);
    }
  }
  // The remaining 1 to 3 bytes are done one at a time, each broadcast alone, so the shift amounts
  // of byte 0 apply.
  for (; b < count; ++b) {
    storeChosen(out + 8 * b, _mm256_sllv_epi32(_mm256_set1_epi32(bytes[b]), toTop), zeros, ones);
  }
}

// Walks a plan's blocks of eight: a block whose columns lie within eight
// neighbours (base >= 0) goes to `block(i, base, places)` as one load and one
// shuffle by `places`; the others and the row's tail go to `plain(i, count)`.
template <class Block, class Plain>
__attribute__((target("avx2"))) inline void forPlannedBlocks(const ColumnPlan& plan, Block block,
                                                             Plain plain) {
  // Only full blocks can be shuffled. For n = 20 there are 2 blocks, and the last 4 pixels go to
  // plain.
  const int blocks = plan.n / 8;
  for (int b = 0; b < blocks; ++b) {
    const int i = 8 * b;
    const int base = plan.bases[b];
    // planColumns marks blocks whose sources do not fit among eight neighbours with -1.
    if (base < 0) {
      plain(i, 8);
      continue;
    }
    // The offsets for the block's eight pixels, loaded as lane indexes.
    block(i, base, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(plan.offsets + i)));
  }
  plain(8 * blocks, plan.n - 8 * blocks);
}

__attribute__((target("avx2"))) void plannedGatherAvx2(std::uint32_t* __restrict out,
                                                       const std::uint32_t* __restrict row,
                                                       const ColumnPlan& plan) {
  forPlannedBlocks(
      plan,
      [&](int i, int base, __m256i places) __attribute__((target("avx2"))) {
        // planColumns keeps base between lo and hi - 7, so these eight loads stay within the
        // readable pixels.
        const __m256i near = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + base));
        // Output lane k takes loaded lane offsets[k]. Lanes may repeat (a stretch) or run
        // backwards (a mirror).
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i),
                            _mm256_permutevar8x32_epi32(near, places));
      },
      [&](int i, int count) { gatherPlain(out + i, row, plan.columns + i, count); });
}

__attribute__((target("avx2"))) void plannedMaskedRunAvx2(std::uint32_t* __restrict d,
                                                          const std::uint32_t* __restrict mask,
                                                          const std::uint32_t* __restrict picture,
                                                          const ColumnPlan& plan) {
  forPlannedBlocks(
      plan,
      [&](int i, int base, __m256i places) __attribute__((target("avx2"))) {
        // Mask and picture are shuffled by the same places, so each output pixel pairs values from
        // the same source column.
        const __m256i m = _mm256_permutevar8x32_epi32(
            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(mask + base)), places);
        const __m256i p = _mm256_permutevar8x32_epi32(
            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(picture + base)), places);
        auto* at = reinterpret_cast<__m256i*>(d + i);
        // Read, combine and store in place, like maskedRunPlain.
        _mm256_storeu_si256(at, _mm256_or_si256(_mm256_and_si256(_mm256_loadu_si256(at), m), p));
      },
      [&](int i, int count) { maskedColumnsPlain(d + i, mask, picture, plan.columns + i, count); });
}

#endif

// A hardware gather is slower than plain loads on the processors measured,
// so every build gathers an arbitrary table with the plain loop; SSE2 has no
// shuffle by lanes chosen at run time, so it samples planned rows so too.
const Kernels kPlain{maskedRunPlain, gatherPlain, plannedGatherPlain, plannedMaskedRunPlain,
                     expandBitsPlain};
#if defined(__x86_64__)
const Kernels kSse2{maskedRunSse2, gatherPlain, plannedGatherPlain, plannedMaskedRunPlain,
                    expandBitsSse2};
const Kernels kAvx2{maskedRunAvx2, gatherPlain, plannedGatherAvx2, plannedMaskedRunAvx2,
                    expandBitsAvx2};
#endif

}  // namespace

// The buffers are thread_local, so each call replaces the previous plan on this thread. Pixels
// after the last full block get no base; forPlannedBlocks sends them to the plain gather.
ColumnPlan planColumns(const int* columns, int n, int lo, int hi) {
  thread_local std::vector<int> bases;
  thread_local std::vector<int> offsets;
  const int blocks = n / 8;
  bases.resize(std::size_t(blocks));
  offsets.resize(std::size_t(blocks) * 8);
  for (int b = 0; b < blocks; ++b) {
    const int* block = columns + 8 * b;
    const auto [least, most] = std::minmax_element(block, block + 8);
    // The eight neighbours start at the block's least column, or earlier
    // where that would read past the last readable pixel.
    const int base = std::min(*least, hi - 7);
    // A block is near when the window starts at or after lo and reaches its largest column. For
    // example, columns 10,10,11,11,12,12,13,13 with hi = 100 give base 10 and offsets
    // 0,0,1,1,2,2,3,3. Columns 95 to 99 with hi = 99 give base 92 and offsets 3 to 7. A row with
    // fewer than eight readable pixels has hi - 7 < lo, so every block gets -1.
    const bool near = base >= lo && *most - base <= 7;
    bases[std::size_t(b)] = near ? base : -1;
    // Blocks that are not near get offsets of 0, so every slot of the buffer is set.
    for (int k = 0; k < 8; ++k) offsets[std::size_t(8 * b + k)] = near ? block[k] - base : 0;
  }
  return {columns, n, bases.data(), offsets.data()};
}

const Kernels& plainKernels() { return kPlain; }

const Kernels* sse2Kernels() {
#if defined(__x86_64__)
  return &kSse2;
#else
  return nullptr;
#endif
}

const Kernels* avx2Kernels() {
#if defined(__x86_64__)
  // The AVX2 build is offered only when the processor reports wide vectors.
  return platform::hasWideVectors() ? &kAvx2 : nullptr;
#else
  return nullptr;
#endif
}

const Kernels& kernels() {
  // A function-local static, so the choice is made once on the first call, even with many threads.
  // Later calls return the same build.
  static const Kernels& chosen = avx2Kernels()   ? *avx2Kernels()
                                 : sse2Kernels() ? *sse2Kernels()
                                                 : plainKernels();
  return chosen;
}

}  // namespace rowkernels
