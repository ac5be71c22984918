// Premultiplied pixel arithmetic shared by the face's own blends.
#pragma once

#include <QtGlobal>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace face {

// x * a / 255 for the four channels of a pixel at once, rounded as the
// raster engine does.
inline quint32 ByteMul(quint32 x, quint32 a) {
    quint32 t = (x & 0xff00ff) * a;
    t = (t + ((t >> 8) & 0xff00ff) + 0x800080) >> 8;
    t &= 0xff00ff;
    x = ((x >> 8) & 0xff00ff) * a;
    x = (x + ((x >> 8) & 0xff00ff) + 0x800080);
    x &= 0xff00ff00;
    return x | t;
}

#ifdef __SSE2__
// ByteMul of four pixels at once, with the same arithmetic in 16-bit lanes:
// `k` holds each pixel's factor in both 16-bit halves of its lane.
inline __m128i ByteMul4(__m128i d, __m128i k) {
    const __m128i rbMask = _mm_set1_epi32(0x00ff00ff);
    const __m128i half = _mm_set1_epi16(0x80);
    __m128i ag = _mm_mullo_epi16(_mm_srli_epi16(d, 8), k);
    __m128i rb = _mm_mullo_epi16(_mm_and_si128(d, rbMask), k);
    ag = _mm_add_epi16(_mm_add_epi16(ag, _mm_srli_epi16(ag, 8)), half);
    rb = _mm_add_epi16(_mm_add_epi16(rb, _mm_srli_epi16(rb, 8)), half);
    return _mm_or_si128(_mm_andnot_si128(rbMask, ag), _mm_srli_epi16(rb, 8));
}
#endif

// p[i] = source + ByteMul(p[i], keep) for n pixels: one premultiplied
// colour laid over a span with source-over.
inline void BlendSpan(quint32* p, int n, quint32 source, quint32 keep) {
    int i = 0;
#ifdef __SSE2__
    const __m128i k = _mm_set1_epi16(short(keep));
    const __m128i src = _mm_set1_epi32(int(source));
    for (; i + 4 <= n; i += 4) {
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p + i), _mm_add_epi32(src, ByteMul4(d, k)));
    }
#endif
    for (; i < n; ++i) p[i] = source + ByteMul(p[i], keep);
}

// dst[i] = src[i] + ByteMul(dst[i], 255 - alpha of src[i]) for n pixels:
// a premultiplied layer laid over a span with source-over, as the raster
// engine blends (a fully opaque source replaces, a clear one keeps).
inline void BlendLayerSpan(quint32* dst, const quint32* src, int n) {
    int i = 0;
#ifdef __SSE2__
    const __m128i full = _mm_set1_epi32(255);
    for (; i + 4 <= n; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        // Each pixel's 255 - alpha in both 16-bit halves of its lane.
        __m128i k = _mm_sub_epi32(full, _mm_srli_epi32(s, 24));
        k = _mm_or_si128(k, _mm_slli_epi32(k, 16));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_add_epi32(s, ByteMul4(d, k)));
    }
#endif
    for (; i < n; ++i) dst[i] = src[i] + ByteMul(dst[i], 255 - (src[i] >> 24));
}

}  // namespace face
