// Keeping the clock's digital text readable under the colour art: the art
// tints the face and the text behind it alike, and some art colours leave
// too little between them. Contrast is measured as the ratio of relative
// luminances (sRGB), from 1:1 to 21:1.
#pragma once

#include "face/color_art.h"

#include <optional>

namespace face {

double RelativeLuminance(const ArtColour& c);
double ContrastRatio(const ArtColour& a, const ArtColour& b);
// `tint` laid over `base` with `alpha` (0..255), as the art layer is.
ArtColour TintedBy(const ArtColour& base, const ArtColour& tint, int alpha);

// The least contrast the text keeps against the face behind it.
inline constexpr double kReadableContrast = 3.0;

// The outline for text of colour `text` (drawn with `textAlpha` over the
// face colour `face`) when the art colour `art`, laid over both with
// `artAlpha`, leaves less than kReadableContrast between text and face: white
// around dark text, black around light text. Empty when the text reads.
std::optional<ArtColour> ReadableTextOutline(const ArtColour& text, int textAlpha, const ArtColour& face,
                                             const ArtColour& art, int artAlpha);

}  // namespace face
