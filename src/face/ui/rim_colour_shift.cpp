/*
 * Changes the colour of an already blended rim in place, without blending the face again.
 * RimPieces first splits the rim's runs by how the text layer covers them; ShiftRimColour then
 * takes those pieces for each colour change. Pixels clear of text get the difference between the
 * new and old colour shares added, while pixels under partly clear text are rebuilt from `under`.
 * The pieces stay valid only while the runs, the image size, the text layer and its position stay
 * the same.
 */
#include "face/ui/rim_colour_shift.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif
#if defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h>
#define MARVOLIN_AVX2_SHIFT 1
#endif

#include "face/ui/byte_mul.h"

#include <algorithm>
#include <climits>

namespace face {

namespace {

constexpr quint32 kOpaqueBlack = 0xFF000000u;

// Adds `delta` (the new share less the old, modulo 2^32) to n rim pixels; a
// keyed-out pixel is opaque black first, and one that comes out opaque black
// is keyed out again. Returns how many pixels it did.
#ifdef MARVOLIN_AVX2_SHIFT
bool HasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}

// The attribute permits AVX2 in this function alone, so it may run only after HasAvx2 says yes. It
// handles whole groups of 8 and leaves the rest: of 23 pixels it does 16, then ShiftRun does 4
// with SSE2 and 3 singly.
__attribute__((target("avx2"))) int ShiftRunAvx2(quint32* p, int n, quint32 delta, bool key) {
    const __m256i d = _mm256_set1_epi32(int(delta));
    const __m256i black = _mm256_set1_epi32(int(kOpaqueBlack));
    const __m256i zero = _mm256_setzero_si256();
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + i));
        if (key) v = _mm256_or_si256(v, _mm256_and_si256(_mm256_cmpeq_epi32(v, zero), black));
        v = _mm256_add_epi32(v, d);
        if (key) v = _mm256_andnot_si256(_mm256_cmpeq_epi32(v, black), v);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(p + i), v);
    }
    return i;
}
#endif

// One 32-bit addition serves all four channels: borrows between bytes cancel out because the old
// share is contained in the pixel. From share FF100000 to FF0F0001 the delta is FFFF0001, and
// FF100000 plus that wraps to FF0F0001.
void ShiftRun(quint32* p, int n, quint32 delta, bool key) {
    int i = 0;
#ifdef MARVOLIN_AVX2_SHIFT
    if (HasAvx2()) i = ShiftRunAvx2(p, n, delta, key);
#endif
#ifdef __SSE2__
    const __m128i d = _mm_set1_epi32(int(delta));
    const __m128i black = _mm_set1_epi32(int(kOpaqueBlack));
    const __m128i zero = _mm_setzero_si128();
    for (; i + 4 <= n; i += 4) {
        __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        if (key) v = _mm_or_si128(v, _mm_and_si128(_mm_cmpeq_epi32(v, zero), black));
        v = _mm_add_epi32(v, d);
        if (key) v = _mm_andnot_si128(_mm_cmpeq_epi32(v, black), v);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p + i), v);
    }
#endif
    for (; i < n; ++i) {
        quint32 v = p[i];
        if (key && v == 0) v = kOpaqueBlack;
        v += delta;
        p[i] = key && v == kOpaqueBlack ? 0 : v;
    }
}

// Runs address pixels by one index over the whole image, which works only when rows follow each
// other without padding.
bool PlainLayout(const QImage& image) { return image.bytesPerLine() == image.width() * 4; }

// The text layer as DrawTextLayerWithin lays it, or null where it lays nothing.
const quint32* LayerPixels(const TextLayer* text) {
    if (!text || text->image.isNull() || text->image.format() != QImage::Format_ARGB32_Premultiplied ||
        !PlainLayout(text->image))
        return nullptr;
    return reinterpret_cast<const quint32*>(text->image.constBits());
}

}  // namespace

std::vector<RimPiece> RimPieces(const std::vector<ArtRun>& runs, QSize size, const TextLayer* text, QPoint centre) {
    std::vector<RimPiece> pieces;
    pieces.reserve(runs.size());
    const int width = size.width();
    const quint32* layer = LayerPixels(text);
    QRect device;
    QPoint origin;
    int layerWidth = 0;
    if (layer) {
        origin = text->origin + centre;
        layerWidth = text->image.width();
        // Clipped to the image for the tests below, while `origin` stays unclipped because layer
        // offsets count from the layer's own corner.
        device = QRect(origin, text->image.size()) & QRect(QPoint(0, 0), size);
    }
    for (const ArtRun& r : runs) {
        const int row = r.offset / width, x0 = r.offset - row * width, x1 = x0 + r.length;
        if (device.isEmpty() || row < device.top() || row > device.bottom() || x1 <= device.left() ||
            x0 > device.right()) {
            pieces.push_back({r.offset, r.length, r.alpha, -1});
            continue;
        }
        // Pixel by pixel where the run crosses the text: 0 the rim alone, 1
        // text in part over it, 2 text over it fully (left out).
        const quint32* layerRow = layer + (row - origin.y()) * layerWidth - origin.x();
        auto kind = [&](int x) {
            if (x < device.left() || x > device.right()) return 0;
            const quint32 t = layerRow[x];
            return t == 0 ? 0 : (t >> 24) == 255 ? 2 : 1;
        };
        for (int x = x0; x < x1;) {
            const int k = kind(x);
            int end = x + 1;
            while (end < x1 && kind(end) == k) ++end;
            const int offset = row * width + x;
            if (k == 0) pieces.push_back({offset, end - x, r.alpha, -1});
            else if (k == 1)
                pieces.push_back({offset, end - x, r.alpha, (row - origin.y()) * layerWidth + (x - origin.x())});
            x = end;
        }
    }
    return pieces;
}

// `image` must hold the rim blended in `from`, with the same keying, and `under` the face's share
// without the colour, as KeepUnderRuns leaves it. Returns the bounding box of the pieces it
// changed, empty when there were none.
QRect ShiftRimColour(QImage& image, const QImage& under, const std::vector<RimPiece>& pieces, QRgb from, QRgb to,
                     bool keyOutBlack, const TextLayer* text) {
    if (pieces.empty() || !PlainLayout(image) || !PlainLayout(under) || image.size() != under.size()) return {};
    const quint32 fromOpaque = from | 0xff000000u, toOpaque = to | 0xff000000u;
    if (fromOpaque == toOpaque) return {};
    auto* pixels = reinterpret_cast<quint32*>(image.bits());
    const auto* below = reinterpret_cast<const quint32*>(under.constBits());
    const quint32* layer = LayerPixels(text);
    const int width = image.width();
    int top = INT_MAX, bottom = -1, left = INT_MAX, right = -1;
    int alpha = -1;
    quint32 shareFrom = 0, shareTo = 0;
    for (const RimPiece& p : pieces) {
        // The runs mostly share one coverage: the shares are worked out again
        // only when it changes.
        if (p.alpha != alpha) {
            alpha = p.alpha;
            shareFrom = ByteMul(fromOpaque, quint32(alpha));
            shareTo = ByteMul(toOpaque, quint32(alpha));
        }
        // At a low coverage two near colours can round to the same share; such pieces stay out of
        // the returned area too.
        if (shareFrom == shareTo) continue;
        const int row = p.offset / width, x = p.offset - row * width;
        top = std::min(top, row);
        bottom = std::max(bottom, row);
        left = std::min(left, x);
        right = std::max(right, x + p.length - 1);
        if (p.layerOffset < 0 || !layer) {
            ShiftRun(pixels + p.offset, p.length, shareTo - shareFrom, keyOutBlack);
            continue;
        }
        // Here the pixel already has text mixed in with rounding, so a plain addition would not
        // give the exact result; the rim is built anew and the text laid over it.
        for (int i = 0; i < p.length; ++i) {
            quint32 base = below[p.offset + i] + shareTo;
            // Keying comes before the text, so its soft edges blend over a see-through pixel
            // instead of black.
            if (keyOutBlack && base == kOpaqueBlack) base = 0;
            const quint32 t = layer[p.layerOffset + i];
            pixels[p.offset + i] = t + ByteMul(base, 255 - (t >> 24));
        }
    }
    return bottom < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

}  // namespace face
