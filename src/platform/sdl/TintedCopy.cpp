/*
 * Blends rows of 32-bit pixels, choosing the row function by colour order, tint and processor.
 * Blend and BlendEach pass the same gate, pick a RowFn and run it down the picture; the fast path
 * hands the end of a row to narrower functions, while the other works one pixel at a time
 * throughout. The scalar pixel functions define the results, and the vector ones have to repeat
 * them bit for bit. Agrees draws one set of copies both through SDL and through Blend, compares
 * them and keeps the verdict, so a caller should ask it before relying on Blend.
 */
#include "platform/sdl/TintedCopy.h"

#include <cstdint>
#include <cstring>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#include <smmintrin.h>
#endif

namespace verdant {
namespace {

// x/255 rounded down, exact for 0 <= x <= 65535.
inline uint32_t Div255(uint32_t x) { return (x + 1u + (x >> 8)) >> 8; }

// Byte positions (little-endian) of a source pixel's red and blue; green is byte 1, alpha 3.
// Every target format handled keeps blue in byte 0, green in 1 and red in 2.
bool SwapsRedBlue(Uint32 srcFormat) { return srcFormat == SDL_PIXELFORMAT_ABGR8888; }
// On RGB888 the top byte is unused, so the tinted blends write 0 there instead of an alpha.
bool HasAlpha(Uint32 dstFormat) { return dstFormat == SDL_PIXELFORMAT_ARGB8888; }

// Tints, then weights by the faded alpha, rounding down at each division; merging two divisions
// would change results. With source red 200, alpha 255, t.r 128, t.a 128 and target red 40: sa is
// 128, red goes from 200 to 100 to 50, keep is 127, the target adds 19, and the result is 69. A
// weighted colour is at most sa and the target's part at most keep, so their sum stays within 255
// and carries nothing into the next byte.
inline uint32_t BlendPixel(uint32_t s, uint32_t d, bool swap, bool dstAlpha, SDL_Color t) {
  uint32_t sr = (s >> 16) & 0xFF, sg = (s >> 8) & 0xFF, sb = s & 0xFF;
  if (swap) std::swap(sr, sb);
  const uint32_t sa = Div255((s >> 24) * t.a);
  sr = Div255(Div255(sr * t.r) * sa);
  sg = Div255(Div255(sg * t.g) * sa);
  sb = Div255(Div255(sb * t.b) * sa);
  const uint32_t keep = 255u - sa;
  const uint32_t dr = sr + Div255(((d >> 16) & 0xFF) * keep);
  const uint32_t dg = sg + Div255(((d >> 8) & 0xFF) * keep);
  const uint32_t db = sb + Div255((d & 0xFF) * keep);
  const uint32_t da = dstAlpha ? sa + Div255((d >> 24) * keep) : 0u;
  return (da << 24) | (dr << 16) | (dg << 8) | db;
}

// Also finishes the 0 to 3 pixels that BlendRowFast leaves over; with n at 0 it does nothing.
void BlendRowEach(const uint32_t* s, uint32_t* d, int n, bool swap, bool dstAlpha, SDL_Color t) {
  for (int i = 0; i < n; ++i) d[i] = BlendPixel(s[i], d[i], swap, dstAlpha, t);
}

// The alpha counts too: white at alpha 128 is a fade and takes the tinted arithmetic.
bool IsWhite(SDL_Color t) { return t.r == 255 && t.g == 255 && t.b == 255 && t.a == 255; }

// The untinted blend of an ABGR8888 pixel, as SDL does it: red and blue travel packed in one
// word (so a borrow between them is part of the result), alpha 0 keeps the target's pixel.
inline uint32_t PlainPixel(uint32_t s, uint32_t d) {
  const uint32_t a = s >> 24;
  if (a == 0) return d;
  const uint32_t rb = s & 0xFF00FFu;
  const uint32_t s1 = (rb << 16) | (rb >> 16);  // red and blue trade places
  const uint32_t sg = s & 0xFF00u;
  if (a == 255) return s1 | sg | 0xFF000000u;
  const uint32_t d1 = d & 0xFF00FFu;
  const uint32_t dg = d & 0xFF00u;
  // The subtraction may wrap below zero, which unsigned arithmetic permits, and the mask drops the
  // stray bits. With red 100 onto 100, blue 10 onto 20 and a at 128, the difference is 0xFFFFFFF6,
  // the shifted product 0x00FFFFFB, the sum with d1 0x0164000F, and the mask leaves red 100 and
  // blue 15.
  const uint32_t out1 = ((((s1 - d1) * a) >> 8) + d1) & 0xFF00FFu;
  const uint32_t outG = ((((sg - dg) * a) >> 8) + dg) & 0xFF00u;
  // The shift divides by 256, not 255, so a solid target loses a little: a of 128 over alpha 255
  // gives 128 + 126 = 254.
  const uint32_t outA = a + (((d >> 24) * (255u - a)) >> 8);
  return out1 | outG | (outA << 24);
}

void PlainRowEach(const uint32_t* s, uint32_t* d, int n) {
  for (int i = 0; i < n; ++i) d[i] = PlainPixel(s[i], d[i]);
}

// The untinted blend of an ARGB8888 pixel onto a target of the same colour order (the labels),
// as SDL's blitter for that pair does it: each byte weighted on its own, the colours by alpha
// and the alpha byte by 255, the target's by 255 minus alpha, each product shifted down by 8;
// alpha 0 keeps the target's pixel and 255 replaces it.
inline uint32_t OverPixel(uint32_t s, uint32_t d) {
  const uint32_t a = s >> 24;
  if (a == 0) return d;
  if (a == 255) return s;
  const uint32_t keep = 255u - a;
  uint32_t out = 0;
  for (int k = 0; k < 4; ++k) {
    // Weighting the alpha byte by a would square it, hence 255. With a at 128, a colour of 200
    // over 100 gives 100 + 49 = 149, and the alpha over 255 gives 127 + 126 = 253. The two terms
    // together stay below 256, so the OR cannot mix neighbouring bytes.
    const uint32_t weight = k == 3 ? 255u : a;
    const uint32_t sc = (s >> (8 * k)) & 0xFFu, dc = (d >> (8 * k)) & 0xFFu;
    out |= (((sc * weight) >> 8) + ((dc * keep) >> 8)) << (8 * k);
  }
  return out;
}

void OverRowEach(const uint32_t* s, uint32_t* d, int n) {
  for (int i = 0; i < n; ++i) d[i] = OverPixel(s[i], d[i]);
}

#if defined(__x86_64__) || defined(__i386__)
// The target attribute lets the function be built even when the baseline lacks SSE4.1, so it may
// run only after the processor check in PlainRow.
#define VERDANT_PLAIN_SSE41 1
// Four pixels at a time; needs SSE4.1 for the 32-bit products and the selects.
__attribute__((target("sse4.1"))) void PlainRowSse41(const uint32_t* s, uint32_t* d, int n) {
  const __m128i maskRB = _mm_set1_epi32(0xFF00FF);
  const __m128i maskG = _mm_set1_epi32(0xFF00);
  const __m128i full = _mm_set1_epi32(255);
  const __m128i alpha = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  const __m128i zero = _mm_setzero_si128();
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    // Unaligned loads, since a row may start at an address that is not a multiple of 16.
    const __m128i sp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
    const __m128i dp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
    const __m128i a = _mm_srli_epi32(sp, 24);
    const __m128i rb = _mm_and_si128(sp, maskRB);
    const __m128i s1 = _mm_or_si128(_mm_slli_epi32(rb, 16), _mm_srli_epi32(rb, 16));
    const __m128i sg = _mm_and_si128(sp, maskG);
    const __m128i d1 = _mm_and_si128(dp, maskRB);
    const __m128i dg = _mm_and_si128(dp, maskG);
    // The multiply keeps the low 32 bits of each product, wrapping just as uint32_t does in
    // PlainPixel, so the packed pair comes out identical.
    const __m128i out1 =
        _mm_and_si128(_mm_add_epi32(_mm_srli_epi32(_mm_mullo_epi32(_mm_sub_epi32(s1, d1), a), 8), d1), maskRB);
    const __m128i outG =
        _mm_and_si128(_mm_add_epi32(_mm_srli_epi32(_mm_mullo_epi32(_mm_sub_epi32(sg, dg), a), 8), dg), maskG);
    const __m128i outA =
        _mm_add_epi32(a, _mm_srli_epi32(_mm_mullo_epi32(_mm_srli_epi32(dp, 24), _mm_sub_epi32(full, a)), 8));
    __m128i out = _mm_or_si128(_mm_or_si128(out1, outG), _mm_slli_epi32(outA, 24));
    // The formula falls short at full alpha: 200 over 100 gives (100·255 >> 8) + 100 = 199. Solid
    // pixels are therefore taken from the source.
    out = _mm_blendv_epi8(out, _mm_or_si128(_mm_or_si128(s1, sg), alpha), _mm_cmpeq_epi32(a, full));
    // At alpha 0 the formula keeps the colours but would turn a target alpha of 255 into 254, so
    // the whole pixel is taken from the target.
    out = _mm_blendv_epi8(out, dp, _mm_cmpeq_epi32(a, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), out);
  }
  // The 0 to 3 pixels left are too few for a full load, which would reach past the end of the row.
  PlainRowEach(s + i, d + i, n - i);
}
#endif

#if defined(VERDANT_PLAIN_SSE41)
// Eight pixels at a time, the same arithmetic; the rest four at a time.
__attribute__((target("avx2"))) void PlainRowAvx2(const uint32_t* s, uint32_t* d, int n) {
  const __m256i maskRB = _mm256_set1_epi32(0xFF00FF);
  const __m256i maskG = _mm256_set1_epi32(0xFF00);
  const __m256i full = _mm256_set1_epi32(255);
  const __m256i alpha = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
  const __m256i zero = _mm256_setzero_si256();
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    const __m256i sp = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i));
    const __m256i a = _mm256_srli_epi32(sp, 24);
    // A run of see-through pixels leaves the target as it is.
    if (_mm256_testz_si256(sp, alpha)) continue;
    const __m256i rb = _mm256_and_si256(sp, maskRB);
    const __m256i s1 = _mm256_or_si256(_mm256_slli_epi32(rb, 16), _mm256_srli_epi32(rb, 16));
    const __m256i sg = _mm256_and_si256(sp, maskG);
    const __m256i solid = _mm256_or_si256(_mm256_or_si256(s1, sg), alpha);
    // True only when every alpha bit of all eight pixels is set; a single pixel at 254 sends the
    // whole group through the blend below.
    if (_mm256_testc_si256(sp, alpha)) {  // a run of solid pixels replaces it
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i), solid);
      continue;
    }
    // The target is read only here, so clear and solid groups cost no load of it.
    const __m256i dp = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + i));
    const __m256i d1 = _mm256_and_si256(dp, maskRB);
    const __m256i dg = _mm256_and_si256(dp, maskG);
    const __m256i out1 = _mm256_and_si256(
        _mm256_add_epi32(_mm256_srli_epi32(_mm256_mullo_epi32(_mm256_sub_epi32(s1, d1), a), 8), d1), maskRB);
    const __m256i outG = _mm256_and_si256(
        _mm256_add_epi32(_mm256_srli_epi32(_mm256_mullo_epi32(_mm256_sub_epi32(sg, dg), a), 8), dg), maskG);
    const __m256i outA = _mm256_add_epi32(
        a, _mm256_srli_epi32(_mm256_mullo_epi32(_mm256_srli_epi32(dp, 24), _mm256_sub_epi32(full, a)), 8));
    __m256i out = _mm256_or_si256(_mm256_or_si256(out1, outG), _mm256_slli_epi32(outA, 24));
    // A mixed group still needs both selects, as clear, solid and partly covered pixels can sit
    // side by side in it.
    out = _mm256_blendv_epi8(out, solid, _mm256_cmpeq_epi32(a, full));
    out = _mm256_blendv_epi8(out, dp, _mm256_cmpeq_epi32(a, zero));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i), out);
  }
  // Up to 7 pixels remain. Processors with AVX2 have SSE4.1 as well, so no further check is
  // needed.
  PlainRowSse41(s + i, d + i, n - i);
}
#endif

#if defined(__SSE2__)
// OverPixel for two pixels, one channel to each 16-bit lane.
inline __m128i OverTwo(__m128i s, __m128i d) {
  // The arguments run from the highest lane down, so 255 lands in lanes 3 and 7, the two alpha
  // lanes.
  const __m128i alphaLanes = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
  // Spreads each pixel's alpha over its four lanes, so that one multiply can weight all its
  // channels.
  __m128i a = _mm_shufflelo_epi16(s, _MM_SHUFFLE(3, 3, 3, 3));
  a = _mm_shufflehi_epi16(a, _MM_SHUFFLE(3, 3, 3, 3));
  // An alpha is at most 255, so the OR makes the alpha lane exactly 255 and leaves a in the colour
  // lanes.
  const __m128i weight = _mm_or_si128(a, alphaLanes);
  const __m128i keep = _mm_sub_epi16(_mm_set1_epi16(255), a);
  // Products reach at most 255·255 = 65025, which fits an unsigned 16-bit lane. The shift has to
  // be the logical one: an arithmetic shift would treat products from 32768 up as negative.
  return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s, weight), 8), _mm_srli_epi16(_mm_mullo_epi16(d, keep), 8));
}

void OverRowSse2(const uint32_t* s, uint32_t* d, int n) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i full = _mm_set1_epi32(255);
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    const __m128i sp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
    const __m128i dp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
    // Interleaving with zero widens bytes to 16 bits: lo gets pixels 0 and 1, hi gets 2 and 3, and
    // the pack below puts them back in that order.
    const __m128i lo = OverTwo(_mm_unpacklo_epi8(sp, zero), _mm_unpacklo_epi8(dp, zero));
    const __m128i hi = OverTwo(_mm_unpackhi_epi8(sp, zero), _mm_unpackhi_epi8(dp, zero));
    __m128i out = _mm_packus_epi16(lo, hi);
    const __m128i a = _mm_srli_epi32(sp, 24);
    const __m128i solid = _mm_cmpeq_epi32(a, full);
    const __m128i clear = _mm_cmpeq_epi32(a, zero);
    // Selects with and, andnot and or, because the byte blend used in the wider rows needs SSE4.1
    // and this function may assume only SSE2.
    out = _mm_or_si128(_mm_andnot_si128(solid, out), _mm_and_si128(solid, sp));
    out = _mm_or_si128(_mm_andnot_si128(clear, out), _mm_and_si128(clear, dp));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), out);
  }
  OverRowEach(s + i, d + i, n - i);
}
#endif

#if defined(VERDANT_PLAIN_SSE41)
// OverTwo for four pixels. The shuffles act within each 128-bit half, so an alpha still spreads
// only over its own pixel.
__attribute__((target("avx2"))) inline __m256i OverFour(__m256i s, __m256i d) {
  const __m256i alphaLanes = _mm256_set_epi16(255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0);
  __m256i a = _mm256_shufflelo_epi16(s, _MM_SHUFFLE(3, 3, 3, 3));
  a = _mm256_shufflehi_epi16(a, _MM_SHUFFLE(3, 3, 3, 3));
  const __m256i weight = _mm256_or_si256(a, alphaLanes);
  const __m256i keep = _mm256_sub_epi16(_mm256_set1_epi16(255), a);
  return _mm256_add_epi16(_mm256_srli_epi16(_mm256_mullo_epi16(s, weight), 8),
                          _mm256_srli_epi16(_mm256_mullo_epi16(d, keep), 8));
}

__attribute__((target("avx2"))) void OverRowAvx2(const uint32_t* s, uint32_t* d, int n) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i full = _mm256_set1_epi32(255);
  const __m256i alpha = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    const __m256i sp = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i));
    if (_mm256_testz_si256(sp, alpha)) continue;  // see-through: the target stays
    if (_mm256_testc_si256(sp, alpha)) {          // solid: the pixels replace it
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i), sp);
      continue;
    }
    const __m256i dp = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + i));
    // Here lo holds pixels 0, 1, 4 and 5, and hi holds 2, 3, 6 and 7; the pack also works by
    // halves and returns them to the order 0 to 7.
    const __m256i lo = OverFour(_mm256_unpacklo_epi8(sp, zero), _mm256_unpacklo_epi8(dp, zero));
    const __m256i hi = OverFour(_mm256_unpackhi_epi8(sp, zero), _mm256_unpackhi_epi8(dp, zero));
    __m256i out = _mm256_packus_epi16(lo, hi);
    const __m256i a = _mm256_srli_epi32(sp, 24);
    out = _mm256_blendv_epi8(out, sp, _mm256_cmpeq_epi32(a, full));
    out = _mm256_blendv_epi8(out, dp, _mm256_cmpeq_epi32(a, zero));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i), out);
  }
  OverRowSse2(s + i, d + i, n - i);
}
#endif

// Takes a colour it does not use, to fit RowFn. The processor is asked on the first call and the
// answer kept; without AVX2 the row goes to the SSE2 version if the build has it.
void OverRow(const uint32_t* s, uint32_t* d, int n, SDL_Color) {
#if defined(VERDANT_PLAIN_SSE41)
  static const bool avx2 = __builtin_cpu_supports("avx2");
  if (avx2) {
    OverRowAvx2(s, d, n);
    return;
  }
#endif
#if defined(__SSE2__)
  OverRowSse2(s, d, n);
#else
  OverRowEach(s, d, n);
#endif
}

// Drops from SSE4.1 straight to one pixel at a time: the packed red and blue need four 32-bit
// products at once, for which SSE2 has no single instruction.
void PlainRow(const uint32_t* s, uint32_t* d, int n, SDL_Color) {
#if defined(VERDANT_PLAIN_SSE41)
  static const bool avx2 = __builtin_cpu_supports("avx2");
  static const bool sse41 = __builtin_cpu_supports("sse4.1");
  if (avx2) {
    PlainRowAvx2(s, d, n);
    return;
  }
  if (sse41) {
    PlainRowSse41(s, d, n);
    return;
  }
#endif
  PlainRowEach(s, d, n);
}

#if defined(__SSE2__)
// Div255 in eight unsigned lanes. For products up to 65025 the sum is at most 65025 + 1 + 254 =
// 65280, so no lane overflows; an input of 65535 would wrap, so the range is narrower than the
// scalar one's.
inline __m128i Div255x8(__m128i x) {
  const __m128i one = _mm_set1_epi16(1);
  return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, one), _mm_srli_epi16(x, 8)), 8);
}

// Two pixels, one channel to each 16-bit lane, in the target's order (blue, green, red, alpha).
template <bool kSwap, bool kDstAlpha>
inline __m128i BlendTwo(__m128i s, __m128i d, __m128i tint) {
  if constexpr (kSwap) {
    // An ABGR8888 pixel arrives as red, green, blue, alpha in lanes 0 to 3. Taking lanes 2, 1, 0,
    // 3 puts blue first, so that tint and target line up with it.
    s = _mm_shufflelo_epi16(s, _MM_SHUFFLE(3, 0, 1, 2));
    s = _mm_shufflehi_epi16(s, _MM_SHUFFLE(3, 0, 1, 2));
  }
  const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
  const __m128i tinted = Div255x8(_mm_mullo_epi16(s, tint));  // colours tinted; alpha faded: a'
  __m128i a = _mm_shufflelo_epi16(tinted, _MM_SHUFFLE(3, 3, 3, 3));
  a = _mm_shufflehi_epi16(a, _MM_SHUFFLE(3, 3, 3, 3));
  // In the alpha lane this yields a' times a' over 255, which the next statement replaces.
  __m128i src = Div255x8(_mm_mullo_epi16(tinted, a));  // colours weighted by a'
  // The alpha lane carries a' itself (onto a target with alpha) or nothing.
  src = _mm_or_si128(_mm_andnot_si128(alphaLanes, src), _mm_and_si128(alphaLanes, tinted));
  const __m128i keep = _mm_sub_epi16(_mm_set1_epi16(255), a);
  __m128i out = _mm_add_epi16(src, Div255x8(_mm_mullo_epi16(d, keep)));
  // Zeroes the unused byte as BlendPixel does, so the fast and the one-at-a-time rows match in
  // that byte too.
  if constexpr (!kDstAlpha) out = _mm_andnot_si128(alphaLanes, out);
  return out;
}

// The formats are template arguments, so the loop has no branch on them. They must be the same
// flags the tail gets, or the last pixels of a row would change colour order.
template <bool kSwap, bool kDstAlpha>
void BlendRowFast(const uint32_t* s, uint32_t* d, int n, SDL_Color t) {
  const __m128i zero = _mm_setzero_si128();
  // Blue sits in the lowest lane, the order pixels have after the swap in BlendTwo; the swap must
  // therefore come before the multiply by the tint.
  const __m128i tint = _mm_set_epi16(t.a, t.r, t.g, t.b, t.a, t.r, t.g, t.b);
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    const __m128i sp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
    const __m128i dp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
    const __m128i lo = BlendTwo<kSwap, kDstAlpha>(_mm_unpacklo_epi8(sp, zero), _mm_unpacklo_epi8(dp, zero), tint);
    const __m128i hi = BlendTwo<kSwap, kDstAlpha>(_mm_unpackhi_epi8(sp, zero), _mm_unpackhi_epi8(dp, zero), tint);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_packus_epi16(lo, hi));
  }
  BlendRowEach(s + i, d + i, n - i, kSwap, kDstAlpha, t);
}
#endif

#if defined(__SSE2__) && (defined(__x86_64__) || defined(__i386__))
// Asks for SSE2 in the baseline as well, because BlendRowAvx2 hands its last pixels to
// BlendRowFast.
#define VERDANT_BLEND_AVX2 1
// Div255x8 in sixteen lanes, with the same upper limit on its input.
__attribute__((target("avx2"))) inline __m256i Div255x16(__m256i x) {
  const __m256i one = _mm256_set1_epi16(1);
  return _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(x, one), _mm256_srli_epi16(x, 8)), 8);
}

// BlendTwo for four pixels (two in each 128-bit half), the same arithmetic.
template <bool kSwap, bool kDstAlpha>
__attribute__((target("avx2"))) inline __m256i BlendFour(__m256i s, __m256i d, __m256i tint) {
  if constexpr (kSwap) {
    s = _mm256_shufflelo_epi16(s, _MM_SHUFFLE(3, 0, 1, 2));
    s = _mm256_shufflehi_epi16(s, _MM_SHUFFLE(3, 0, 1, 2));
  }
  const __m256i alphaLanes = _mm256_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0, -1, 0, 0, 0, -1, 0, 0, 0);
  const __m256i tinted = Div255x16(_mm256_mullo_epi16(s, tint));
  __m256i a = _mm256_shufflelo_epi16(tinted, _MM_SHUFFLE(3, 3, 3, 3));
  a = _mm256_shufflehi_epi16(a, _MM_SHUFFLE(3, 3, 3, 3));
  __m256i src = Div255x16(_mm256_mullo_epi16(tinted, a));
  src = _mm256_or_si256(_mm256_andnot_si256(alphaLanes, src), _mm256_and_si256(alphaLanes, tinted));
  const __m256i keep = _mm256_sub_epi16(_mm256_set1_epi16(255), a);
  __m256i out = _mm256_add_epi16(src, Div255x16(_mm256_mullo_epi16(d, keep)));
  if constexpr (!kDstAlpha) out = _mm256_andnot_si256(alphaLanes, out);
  return out;
}

// Eight pixels at a time (the unpacking and packing keep to each 128-bit half, so the pixels
// come back in their places); the rest four at a time.
template <bool kSwap, bool kDstAlpha>
__attribute__((target("avx2"))) void BlendRowAvx2(const uint32_t* s, uint32_t* d, int n, SDL_Color t) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i tint = _mm256_set_epi16(t.a, t.r, t.g, t.b, t.a, t.r, t.g, t.b, t.a, t.r, t.g, t.b, t.a, t.r, t.g, t.b);
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    const __m256i sp = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i));
    const __m256i dp = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + i));
    const __m256i lo =
        BlendFour<kSwap, kDstAlpha>(_mm256_unpacklo_epi8(sp, zero), _mm256_unpacklo_epi8(dp, zero), tint);
    const __m256i hi =
        BlendFour<kSwap, kDstAlpha>(_mm256_unpackhi_epi8(sp, zero), _mm256_unpackhi_epi8(dp, zero), tint);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i), _mm256_packus_epi16(lo, hi));
  }
  // Up to 7 pixels remain: BlendRowFast takes four of them if it can and passes the rest to
  // BlendRowEach.
  BlendRowFast<kSwap, kDstAlpha>(s + i, d + i, n - i, t);
}
#endif

using RowFn = void (*)(const uint32_t*, uint32_t*, int, SDL_Color);

// Each of the four instances keeps its own answer from the processor check, found on its first
// call.
template <bool kSwap, bool kDstAlpha>
void BlendRow(const uint32_t* s, uint32_t* d, int n, SDL_Color t) {
#if defined(VERDANT_BLEND_AVX2)
  static const bool avx2 = __builtin_cpu_supports("avx2");
  if (avx2) {
    BlendRowAvx2<kSwap, kDstAlpha>(s, d, n, t);
    return;
  }
#endif
#if defined(__SSE2__)
  BlendRowFast<kSwap, kDstAlpha>(s, d, n, t);
#else
  BlendRowEach(s, d, n, kSwap, kDstAlpha, t);
#endif
}

// Expects formats that passed Handles, since a source other than ABGR8888 is taken as ARGB8888.
// For a white tint the target format plays no part: the untinted rows treat the top byte as alpha
// on either target.
RowFn RowFor(Uint32 srcFormat, Uint32 dstFormat, SDL_Color tint) {
  if (IsWhite(tint)) return SwapsRedBlue(srcFormat) ? PlainRow : OverRow;
  const bool swap = SwapsRedBlue(srcFormat), alpha = HasAlpha(dstFormat);
  if (swap) return alpha ? BlendRow<true, true> : BlendRow<true, false>;
  return alpha ? BlendRow<false, true> : BlendRow<false, false>;
}

// A small reproducible pseudo-random sequence for the check's pixels.
struct Lcg {
  // Unsigned wrap-around is the modulus here, and RunCheck starts from a fixed seed, so each run
  // compares the same pixels.
  uint32_t state;
  uint32_t Next() {
    state = state * 1664525u + 1013904223u;
    return state;
  }
};

// What SDL's software renderer and Blend each make of the same copies; false if they differ
// anywhere (the target's unused byte aside) or the check cannot be run.
bool RunCheck(Uint32 srcFormat, Uint32 dstFormat, bool tinted) {
  constexpr int kW = 67, kH = 24;  // an odd width: the one-at-a-time tail is checked too
  // The renderer draws straight into this surface, so the result can be read from its pixels; it
  // must outlive the renderer.
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, dstFormat);
  SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, srcFormat);
  SDL_Renderer* sdl = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
  // Goes through MakeTexture so the check uses the kind of texture the game gets. If that falls
  // back to a texture without streaming access, the lock below fails and the check reports false.
  SDL_Texture* texture = sdl && picture ? TintedCopy::MakeTexture(sdl, picture) : nullptr;
  bool same = texture != nullptr;
  Lcg rng{0x5eed1234u};
  std::vector<uint32_t> backdrop(static_cast<size_t>(kW) * kH);
  if (same) {
    for (int y = 0; y < kH; ++y) {
      auto* row = reinterpret_cast<uint32_t*>(static_cast<Uint8*>(picture->pixels) + y * picture->pitch);
      for (int x = 0; x < kW; ++x) {
        uint32_t p = rng.Next();
        if (y == 0) p &= 0x00FFFFFFu;  // fully transparent
        if (y == 1) p |= 0xFF000000u;  // fully opaque
        row[x] = p;
      }
    }
    for (uint32_t& p : backdrop) p = rng.Next();
    // Uploads again, because MakeTexture copied the picture before the random pixels were written.
    same = SDL_UpdateTexture(texture, nullptr, picture->pixels, picture->pitch) == 0;
  }
  // The fades include 1 and 254, next to the ends where rounding shows, and black, a colour and
  // two tints with fades follow. Each tinted entry has a component below 255, so none slips into
  // the untinted arithmetic.
  const std::vector<SDL_Color> tints =
      tinted
          ? std::vector<SDL_Color>{{255, 255, 255, 128}, {255, 255, 255, 1}, {255, 255, 255, 254}, {128, 200, 30, 255},
                                   {0, 0, 0, 255},       {10, 250, 100, 77}, {255, 0, 255, 200}}
          : std::vector<SDL_Color>{{255, 255, 255, 255}};
  std::vector<uint32_t> ours(backdrop.size());
  for (const SDL_Color& t : tints) {
    if (!same) break;
    // The previous tint's copy changed the target, so each round starts from the backdrop again.
    // Rows are copied singly since the surface's pitch may exceed kW * 4 bytes.
    for (int y = 0; y < kH; ++y) {
      std::memcpy(static_cast<Uint8*>(target->pixels) + y * target->pitch, &backdrop[static_cast<size_t>(y) * kW],
                  kW * 4u);
    }
    ours = backdrop;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(texture, t.r, t.g, t.b);
    SDL_SetTextureAlphaMod(texture, t.a);
    const SDL_Rect whole{0, 0, kW, kH};
    same = SDL_RenderCopy(sdl, texture, nullptr, &whole) == 0;
    // SDL may queue the copy; without the flush the comparison could read a target not yet drawn
    // on.
    SDL_RenderFlush(sdl);
    void* pixels = nullptr;
    int pitch = 0;
    // Blend gets its source from the locked texture rather than from picture, so the read-back is
    // checked along with the arithmetic.
    if (!same || SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) {
      same = false;
      break;
    }
    TintedCopy::Blend(pixels, pitch, srcFormat, ours.data(), kW * 4, dstFormat, kW, kH, t);
    SDL_UnlockTexture(texture);
    // For RGB888 the top byte is left out: PlainPixel and OverPixel can store an alpha there that
    // need not match what SDL leaves.
    const uint32_t used = HasAlpha(dstFormat) ? 0xFFFFFFFFu : 0x00FFFFFFu;
    for (int y = 0; y < kH && same; ++y) {
      const auto* row = reinterpret_cast<const uint32_t*>(static_cast<Uint8*>(target->pixels) + y * target->pitch);
      // XOR leaves set bits only where the two results differ; the first difference ends both
      // loops.
      for (int x = 0; x < kW && same; ++x) same = ((row[x] ^ ours[static_cast<size_t>(y) * kW + x]) & used) == 0;
    }
  }
  // Released in reverse order of dependence: the texture belongs to the renderer, which draws into
  // the target. The null tests cover a setup that stopped halfway.
  if (texture) SDL_DestroyTexture(texture);
  if (sdl) SDL_DestroyRenderer(sdl);
  if (picture) SDL_FreeSurface(picture);
  if (target) SDL_FreeSurface(target);
  return same;
}
}  // namespace

bool TintedCopy::Handles(Uint32 srcFormat, Uint32 dstFormat, bool tinted) {
  (void)tinted;  // both kinds, from both source formats
  // RGB888 is refused as a source, although MakeTexture gives such surfaces a streaming texture.
  const bool src = srcFormat == SDL_PIXELFORMAT_ABGR8888 || srcFormat == SDL_PIXELFORMAT_ARGB8888;
  const bool dst = dstFormat == SDL_PIXELFORMAT_RGB888 || dstFormat == SDL_PIXELFORMAT_ARGB8888;
  return src && dst;
}

namespace {
// Turns the two flags into template arguments so that BlendRowEach fits RowFn.
template <bool kSwap, bool kDstAlpha>
void BlendRowEachOf(const uint32_t* s, uint32_t* d, int n, SDL_Color t) {
  BlendRowEach(s, d, n, kSwap, kDstAlpha, t);
}
void PlainRowEachOf(const uint32_t* s, uint32_t* d, int n, SDL_Color) { PlainRowEach(s, d, n); }
void OverRowEachOf(const uint32_t* s, uint32_t* d, int n, SDL_Color) { OverRowEach(s, d, n); }

// The one-pixel-at-a-time row for these formats and tint.
RowFn EachRowFor(Uint32 srcFormat, Uint32 dstFormat, SDL_Color tint) {
  // The choices must mirror RowFor case by case, or BlendEach would stop being a reference for
  // Blend.
  if (IsWhite(tint)) return SwapsRedBlue(srcFormat) ? PlainRowEachOf : OverRowEachOf;
  const bool swap = SwapsRedBlue(srcFormat), alpha = HasAlpha(dstFormat);
  if (swap) return alpha ? BlendRowEachOf<true, true> : BlendRowEachOf<true, false>;
  return alpha ? BlendRowEachOf<false, true> : BlendRowEachOf<false, false>;
}

// Pitches are in bytes, so the pointers step as bytes and become pixels afterwards. The row offset
// is computed as ptrdiff_t, which keeps a large picture from overflowing int on 64-bit builds.
void EachRow(const void* src, int srcPitch, void* dst, int dstPitch, int w, int h, SDL_Color tint, RowFn row) {
  for (int y = 0; y < h; ++y) {
    row(reinterpret_cast<const uint32_t*>(static_cast<const Uint8*>(src) + static_cast<ptrdiff_t>(y) * srcPitch),
        reinterpret_cast<uint32_t*>(static_cast<Uint8*>(dst) + static_cast<ptrdiff_t>(y) * dstPitch), w, tint);
  }
}
}  // namespace

// Unhandled formats and empty sizes return silently with dst untouched. Nothing is clipped: the
// caller must make sure that w by h pixels lie inside both buffers.
void TintedCopy::Blend(const void* src, int srcPitch, Uint32 srcFormat, void* dst, int dstPitch, Uint32 dstFormat,
                       int w, int h, SDL_Color tint) {
  if (!Handles(srcFormat, dstFormat, !IsWhite(tint)) || w <= 0 || h <= 0) return;
  EachRow(src, srcPitch, dst, dstPitch, w, h, tint, RowFor(srcFormat, dstFormat, tint));
}

void TintedCopy::BlendEach(const void* src, int srcPitch, Uint32 srcFormat, void* dst, int dstPitch, Uint32 dstFormat,
                           int w, int h, SDL_Color tint) {
  if (!Handles(srcFormat, dstFormat, !IsWhite(tint)) || w <= 0 || h <= 0) return;
  EachRow(src, srcPitch, dst, dstPitch, w, h, tint, EachRowFor(srcFormat, dstFormat, tint));
}

// The first question for a key pays for a whole RunCheck; later ones are a lookup. A check that
// could not be run is remembered as false too and is not tried again.
bool TintedCopy::Agrees(Uint32 srcFormat, Uint32 dstFormat, bool tinted) {
  if (!Handles(srcFormat, dstFormat, tinted)) return false;
  static std::map<std::tuple<Uint32, Uint32, bool>, bool> checked;  // drawing happens on one thread
  const auto key = std::make_tuple(srcFormat, dstFormat, tinted);
  auto it = checked.find(key);
  if (it == checked.end()) it = checked.emplace(key, RunCheck(srcFormat, dstFormat, tinted)).first;
  return it->second;
}

// The caller owns the texture returned and keeps the surface. When the streaming route is refused
// or fails, SDL_CreateTextureFromSurface decides the result, which may be null.
SDL_Texture* TintedCopy::MakeTexture(SDL_Renderer* renderer, SDL_Surface* surface) {
  if (!renderer || !surface) return nullptr;
  SDL_RendererInfo info{};
  const Uint32 format = surface->format->format;
  // A surface that must be locked is left to SDL, because its pixels are read directly below.
  bool own =
      SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0 &&
      (format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_ABGR8888 || format == SDL_PIXELFORMAT_RGB888) &&
      !SDL_MUSTLOCK(surface);
  // Only a format SDL would keep the surface in anyway, so the texture holds the same pixels.
  bool listed = false;
  for (Uint32 i = 0; i < info.num_texture_formats; ++i) listed = listed || info.texture_formats[i] == format;
  own = own && listed;
  if (!own) return SDL_CreateTextureFromSurface(renderer, surface);
  SDL_Texture* t = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STREAMING, surface->w, surface->h);
  if (!t) return SDL_CreateTextureFromSurface(renderer, surface);
  if (SDL_UpdateTexture(t, nullptr, surface->pixels, surface->pitch) != 0) {
    // Frees the half-made texture before falling back, or it would stay with the renderer until
    // that is destroyed.
    SDL_DestroyTexture(t);
    return SDL_CreateTextureFromSurface(renderer, surface);
  }
  return t;
}

}  // namespace verdant
