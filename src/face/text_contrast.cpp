#include "face/text_contrast.h"

#include <algorithm>
#include <cmath>

namespace face {

namespace {
double Linear(int channel) {
    const double c = std::clamp(channel, 0, 255) / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
}  // namespace

double RelativeLuminance(const ArtColour& c) {
    return 0.2126 * Linear(c.red) + 0.7152 * Linear(c.green) + 0.0722 * Linear(c.blue);
}

double ContrastRatio(const ArtColour& a, const ArtColour& b) {
    const double la = RelativeLuminance(a), lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

ArtColour TintedBy(const ArtColour& base, const ArtColour& tint, int alpha) {
    const int a = std::clamp(alpha, 0, 255);
    auto mix = [a](int b, int t) { return (t * a + b * (255 - a) + 127) / 255; };
    return {mix(base.red, tint.red), mix(base.green, tint.green), mix(base.blue, tint.blue)};
}

std::optional<ArtColour> ReadableTextOutline(const ArtColour& text, int textAlpha, const ArtColour& face,
                                             const ArtColour& art, int artAlpha) {
    const ArtColour shownFace = TintedBy(face, art, artAlpha);
    const ArtColour shownText = TintedBy(TintedBy(face, text, textAlpha), art, artAlpha);
    if (ContrastRatio(shownText, shownFace) >= kReadableContrast) return std::nullopt;
    // The outline takes the lightness opposite to the text's: white around
    // text nearer black (below the luminance that is as far from black as
    // from white), black around text nearer white.
    const bool darkText = ContrastRatio(shownText, {255, 255, 255}) > ContrastRatio(shownText, {0, 0, 0});
    return darkText ? ArtColour{255, 255, 255} : ArtColour{0, 0, 0};
}

}  // namespace face
