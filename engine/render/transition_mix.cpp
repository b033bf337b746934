// The linear mix of two rows of pixels, four pixels at a time where the
// numerators stay below 2^24: a float quotient of such integers, truncated,
// is exactly the integer quotient.

#include "engine/render/transition_common.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tran {

#if defined(__SSE2__)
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

}  // namespace
#endif

void mixRow(const DWORD* a, const DWORD* b, DWORD* out, int count, const LinearMix& mix,
            const DWORD* key) {
  int x = 0;
#if defined(__SSE2__)
  const bool exactInFloat = 255LL * mix.wa + 255LL * mix.wb + mix.c < (1LL << 24);
  if (!key && exactInFloat) x = mixFour(a, b, out, count, mix);
#endif
  for (; x < count; ++x)
    if (!isKeyed(a[x], key)) out[x] = mix.pixel(a[x], b[x]);
}

}  // namespace tran
