// The linear mix of two rows of pixels, eight or four pixels at a time where the
// numerators stay below 2^24: a float quotient of such integers, truncated,
// is exactly the integer quotient.

#include "engine/render/transition_common.h"
#include "platform/cpu_features.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace tran {

#if defined(__SSE2__) && (defined(__x86_64__) || defined(__i386__))
namespace {

// Four pixels' channels as floats, one register per pixel.
inline void unpack(__m128i pixels, __m128 out[4]) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i low = _mm_unpacklo_epi8(pixels, zero), high = _mm_unpackhi_epi8(pixels, zero);
  out[0] = _mm_cvtepi32_ps(_mm_unpacklo_epi16(low, zero));
  out[1] = _mm_cvtepi32_ps(_mm_unpackhi_epi16(low, zero));
  out[2] = _mm_cvtepi32_ps(_mm_unpacklo_epi16(high, zero));
  out[3] = _mm_cvtepi32_ps(_mm_unpackhi_epi16(high, zero));
}

int mixFour(const DWORD* a, const DWORD* b, DWORD* out, int count, const LinearMix& mix) {
  const __m128 wa = _mm_set1_ps(float(mix.wa)), wb = _mm_set1_ps(float(mix.wb));
  const __m128 c = _mm_set1_ps(float(mix.c)), d = _mm_set1_ps(float(mix.d));
  const __m128 top = _mm_set1_ps(255.0f);
  const __m128i rgbMask = _mm_set1_epi32(0x00FFFFFF);
  int x = 0;
  for (; x + 4 <= count; x += 4) {
    __m128 ca[4], cb[4];
    unpack(_mm_loadu_si128(reinterpret_cast<const __m128i*>(a + x)), ca);
    unpack(_mm_loadu_si128(reinterpret_cast<const __m128i*>(b + x)), cb);
    __m128i q[4];
    for (int i = 0; i < 4; ++i) {
      const __m128 numerator =
          _mm_add_ps(_mm_add_ps(_mm_mul_ps(ca[i], wa), _mm_mul_ps(cb[i], wb)), c);
      q[i] = _mm_cvttps_epi32(_mm_min_ps(_mm_div_ps(numerator, d), top));
    }
    const __m128i bytes =
        _mm_packus_epi16(_mm_packs_epi32(q[0], q[1]), _mm_packs_epi32(q[2], q[3]));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_and_si128(bytes, rgbMask));
  }
  return x;
}

// Two pixels' channels as eight floats.
__attribute__((target("avx2"))) inline __m256 channelsOfTwo(const DWORD* pixels) {
  return _mm256_cvtepi32_ps(
      _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(pixels))));
}

// Eight pixels at a time where the processor has wide vectors: each register
// holds two pixels' channels, and the same float operations run per channel.
__attribute__((target("avx2"))) int mixEight(const DWORD* a, const DWORD* b, DWORD* out,
                                              int count, const LinearMix& mix) {
  const __m256 wa = _mm256_set1_ps(float(mix.wa)), wb = _mm256_set1_ps(float(mix.wb));
  const __m256 c = _mm256_set1_ps(float(mix.c)), d = _mm256_set1_ps(float(mix.d));
  const __m256 top = _mm256_set1_ps(255.0f);
  const __m256i rgbMask = _mm256_set1_epi32(0x00FFFFFF);
  // After the packs the pixels stand in the order 0 2 4 6 1 3 5 7.
  const __m256i order = _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7);
  int x = 0;
  for (; x + 8 <= count; x += 8) {
    __m256i q[4];
    for (int i = 0; i < 4; ++i) {
      const __m256 numerator = _mm256_add_ps(
          _mm256_add_ps(_mm256_mul_ps(channelsOfTwo(a + x + 2 * i), wa),
                        _mm256_mul_ps(channelsOfTwo(b + x + 2 * i), wb)),
          c);
      q[i] = _mm256_cvttps_epi32(_mm256_min_ps(_mm256_div_ps(numerator, d), top));
    }
    const __m256i bytes =
        _mm256_packus_epi16(_mm256_packs_epi32(q[0], q[1]), _mm256_packs_epi32(q[2], q[3]));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + x),
                        _mm256_and_si256(_mm256_permutevar8x32_epi32(bytes, order), rgbMask));
  }
  return x;
}

}  // namespace
#endif

void mixRow(const DWORD* a, const DWORD* b, DWORD* out, int count, const LinearMix& mix,
            const DWORD* key) {
  int x = 0;
#if defined(__SSE2__) && (defined(__x86_64__) || defined(__i386__))
  const bool exactInFloat = 255LL * mix.wa + 255LL * mix.wb + mix.c < (1LL << 24);
  if (!key && exactInFloat) {
    if (platform::hasWideVectors()) x = mixEight(a, b, out, count, mix);
    x += mixFour(a + x, b + x, out + x, count - x, mix);
  }
#endif
  for (; x < count; ++x)
    if (!isKeyed(a[x], key)) out[x] = mix.pixel(a[x], b[x]);
}

}  // namespace tran
