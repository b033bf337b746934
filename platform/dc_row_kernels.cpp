#include "platform/dc_row_kernels.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

#include "platform/cpu_features.h"

namespace rowkernels {

namespace {

void maskedRunPlain(std::uint32_t* __restrict d, const std::uint32_t* __restrict mask,
                    const std::uint32_t* __restrict picture, int n) {
  for (int i = 0; i < n; ++i) d[i] = (d[i] & mask[i]) | picture[i];
}

void gatherPlain(std::uint32_t* __restrict out, const std::uint32_t* __restrict row,
                 const int* __restrict columns, int n) {
  for (int i = 0; i < n; ++i) out[i] = row[columns[i]];
}

#if defined(__x86_64__)
void maskedRunSse2(std::uint32_t* __restrict d, const std::uint32_t* __restrict mask,
                   const std::uint32_t* __restrict picture, int n) {
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    auto* at = reinterpret_cast<__m128i*>(d + i);
    const __m128i m = _mm_loadu_si128(reinterpret_cast<const __m128i*>(mask + i));
    const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(picture + i));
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
  maskedRunSse2(d + i, mask + i, picture + i, n - i);
}

#endif

// A hardware gather is slower than plain loads on the processors measured,
// so every build gathers with the plain loop.
const Kernels kPlain{maskedRunPlain, gatherPlain};
#if defined(__x86_64__)
const Kernels kSse2{maskedRunSse2, gatherPlain};
const Kernels kAvx2{maskedRunAvx2, gatherPlain};
#endif

}  // namespace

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
  return platform::hasWideVectors() ? &kAvx2 : nullptr;
#else
  return nullptr;
#endif
}

const Kernels& kernels() {
  static const Kernels& chosen = avx2Kernels()   ? *avx2Kernels()
                                 : sse2Kernels() ? *sse2Kernels()
                                                 : plainKernels();
  return chosen;
}

}  // namespace rowkernels
