// The linear mix of two rows of pixels, eight or four pixels at a time: in
// 16-bit lanes with an exact reciprocal where the numerators stay below 2^16,
// else in floats where they stay below 2^24 (a float quotient of such
// integers, truncated, is exactly the integer quotient).

#include "engine/render/transition_common.h"
#include "platform/cpu_features.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace tran {

#if defined(__SSE2__) && (defined(__x86_64__) || defined(__i386__))
namespace {

// Mixed pixels into out and, where there is one, the copy.
inline void store(DWORD* out, DWORD* copy, int x, __m128i pixels) {
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), pixels);
  if (copy) _mm_storeu_si128(reinterpret_cast<__m128i*>(copy + x), pixels);
}

__attribute__((target("avx2"))) inline void store(DWORD* out, DWORD* copy, int x, __m256i pixels) {
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + x), pixels);
  if (copy) _mm256_storeu_si256(reinterpret_cast<__m256i*>(copy + x), pixels);
}

// Four pixels' channels as floats, one register per pixel.
inline void unpack(__m128i pixels, __m128 out[4]) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i low = _mm_unpacklo_epi8(pixels, zero), high = _mm_unpackhi_epi8(pixels, zero);
  out[0] = _mm_cvtepi32_ps(_mm_unpacklo_epi16(low, zero));
  out[1] = _mm_cvtepi32_ps(_mm_unpackhi_epi16(low, zero));
  out[2] = _mm_cvtepi32_ps(_mm_unpacklo_epi16(high, zero));
  out[3] = _mm_cvtepi32_ps(_mm_unpackhi_epi16(high, zero));
}

int mixFour(const DWORD* a, const DWORD* b, DWORD* out, DWORD* copy, int count,
            const LinearMix& mix) {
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
    store(out, copy, x, _mm_and_si128(bytes, rgbMask));
  }
  return x;
}

// The mix in 16-bit lanes where every numerator stays within the reciprocal's
// bound: all four bytes of each pixel are mixed (the top byte's numerator is
// no larger than the others') and the top byte is cleared after. Quotients
// above 255 saturate in the pack, which is the cut to 255.
int mixFourExact(const DWORD* a, const DWORD* b, DWORD* out, DWORD* copy, int count,
                 const LinearMix& mix, const Reciprocal& r) {
  const __m128i wa = _mm_set1_epi16(short(mix.wa)), wb = _mm_set1_epi16(short(mix.wb));
  const __m128i c = _mm_set1_epi16(short(mix.c)), m = _mm_set1_epi16(short(r.multiplier));
  const __m128i shift = _mm_cvtsi32_si128(r.shift), zero = _mm_setzero_si128();
  const __m128i rgbMask = _mm_set1_epi32(0x00FFFFFF);
  auto quotients = [&](__m128i pa, __m128i pb) {
    const __m128i numerator =
        _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(pa, wa), _mm_mullo_epi16(pb, wb)), c);
    return _mm_srl_epi16(_mm_mulhi_epu16(numerator, m), shift);
  };
  int x = 0;
  for (; x + 4 <= count; x += 4) {
    const __m128i pa = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + x));
    const __m128i pb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + x));
    const __m128i low = quotients(_mm_unpacklo_epi8(pa, zero), _mm_unpacklo_epi8(pb, zero));
    const __m128i high = quotients(_mm_unpackhi_epi8(pa, zero), _mm_unpackhi_epi8(pb, zero));
    store(out, copy, x, _mm_and_si128(_mm_packus_epi16(low, high), rgbMask));
  }
  return x;
}

// The constants of the 16-bit mix in wide vectors.
struct WideExactMix {
  __m256i wa, wb, c, m;
  __m128i shift;
  __attribute__((target("avx2"))) __m256i quotients(__m256i pa, __m256i pb) const {
    const __m256i numerator = _mm256_add_epi16(
        _mm256_add_epi16(_mm256_mullo_epi16(pa, wa), _mm256_mullo_epi16(pb, wb)), c);
    return _mm256_srl_epi16(_mm256_mulhi_epu16(numerator, m), shift);
  }
};

// The same eight pixels at a time (unpacks and packs keep each 128-bit half
// in place, so the pixels keep their order).
__attribute__((target("avx2"))) int mixEightExact(const DWORD* a, const DWORD* b, DWORD* out,
                                                  DWORD* copy, int count, const LinearMix& mix,
                                                  const Reciprocal& r) {
  const WideExactMix wide{_mm256_set1_epi16(short(mix.wa)), _mm256_set1_epi16(short(mix.wb)),
                          _mm256_set1_epi16(short(mix.c)), _mm256_set1_epi16(short(r.multiplier)),
                          _mm_cvtsi32_si128(r.shift)};
  const __m256i zero = _mm256_setzero_si256(), rgbMask = _mm256_set1_epi32(0x00FFFFFF);
  int x = 0;
  for (; x + 8 <= count; x += 8) {
    const __m256i pa = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(a + x));
    const __m256i pb = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b + x));
    const __m256i low =
        wide.quotients(_mm256_unpacklo_epi8(pa, zero), _mm256_unpacklo_epi8(pb, zero));
    const __m256i high =
        wide.quotients(_mm256_unpackhi_epi8(pa, zero), _mm256_unpackhi_epi8(pb, zero));
    store(out, copy, x, _mm256_and_si256(_mm256_packus_epi16(low, high), rgbMask));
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
                                             DWORD* copy, int count, const LinearMix& mix) {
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
      const __m256 numerator =
          _mm256_add_ps(_mm256_add_ps(_mm256_mul_ps(channelsOfTwo(a + x + 2 * i), wa),
                                      _mm256_mul_ps(channelsOfTwo(b + x + 2 * i), wb)),
                        c);
      q[i] = _mm256_cvttps_epi32(_mm256_min_ps(_mm256_div_ps(numerator, d), top));
    }
    const __m256i bytes =
        _mm256_packus_epi16(_mm256_packs_epi32(q[0], q[1]), _mm256_packs_epi32(q[2], q[3]));
    store(out, copy, x, _mm256_and_si256(_mm256_permutevar8x32_epi32(bytes, order), rgbMask));
  }
  return x;
}

}  // namespace
#endif

namespace {

// The mix into out and, where copy is not null, into copy as well.
void mixRowTo(const DWORD* a, const DWORD* b, DWORD* out, DWORD* copy, int count,
              const LinearMix& mix, const DWORD* key) {
  int x = 0;
#if defined(__SSE2__) && (defined(__x86_64__) || defined(__i386__))
  const long long maxNumerator = 255LL * mix.wa + 255LL * mix.wb + mix.c;
  Reciprocal r;
  if (!key && maxNumerator <= 0xFFFF && findReciprocal(mix.d, int(maxNumerator), r)) {
    if (platform::hasWideVectors()) x = mixEightExact(a, b, out, copy, count, mix, r);
    x += mixFourExact(a + x, b + x, out + x, copy ? copy + x : nullptr, count - x, mix, r);
  } else if (!key && maxNumerator < (1LL << 24)) {
    if (platform::hasWideVectors()) x = mixEight(a, b, out, copy, count, mix);
    x += mixFour(a + x, b + x, out + x, copy ? copy + x : nullptr, count - x, mix);
  }
#endif
  for (; x < count; ++x)
    if (!isKeyed(a[x], key)) {
      out[x] = mix.pixel(a[x], b[x]);
      if (copy) copy[x] = out[x];
    }
}

}  // namespace

void mixRow(const DWORD* a, const DWORD* b, DWORD* out, int count, const LinearMix& mix,
            const DWORD* key) {
  mixRowTo(a, b, out, nullptr, count, mix, key);
}

void mixRowIntoBoth(DWORD* a, DWORD* b, int count, const LinearMix& mix) {
  mixRowTo(a, b, b, a, count, mix, nullptr);
}

}  // namespace tran
