/*
 * Converts colours both ways through doubles and rounds only the results, so a round trip through
 * the whole-number HSB values can shift a colour slightly.
 */
#include "settings/color_conversion.h"

#include <algorithm>
#include <cmath>

namespace settings {

namespace {
int Round(double x) { return static_cast<int>(std::floor(x + 0.5)); }
}  // namespace

HsbValue RgbToHsb(RgbValue c) {
    const int r = std::clamp(c.r, 0, 255), g = std::clamp(c.g, 0, 255), b = std::clamp(c.b, 0, 255);
    const int mx = std::max({r, g, b});
    const int mn = std::min({r, g, b});
    HsbValue out;
    out.v = Round(mx * 100.0 / 255.0);
    // Black would divide by zero below, and a grey has no hue; both keep hue 0.
    if (mx == 0) return out;
    out.s = Round(double(mx - mn) / mx * 100.0);
    if (mx == mn) return out;
    const double d = mx - mn;
    double h;
    if (r == mx) h = (g - b) / d;
    else if (g == mx) h = 2 + (b - r) / d;
    else h = 4 + (r - g) / d;
    h *= 60;
    // Red largest with blue above green gives a negative hue. Rounding can then reach 360: (255,
    // 0, 1) gives 359.76, so 360.
    if (h < 0) h += 360;
    out.h = Round(h);
    return out;
}

RgbValue HsbToRgb(HsbValue c) {
    const double v = std::clamp(c.v, 0, 100) / 100.0;
    const double s = std::clamp(c.s, 0, 100) / 100.0;
    const int hue = std::clamp(c.h, 0, 360) % 360;
    const int sector = hue / 60;
    // f is the position within the 60-degree sector. Hue 30 at full s and v gives sector 0, f 0.5,
    // t 0.5, hence (255, 128, 0).
    const double f = hue / 60.0 - sector;
    const double p = v * (1 - s);
    const double q = v * (1 - f * s);
    const double t = v * (1 - (1 - f) * s);
    double r, g, b;
    switch (sector) {
    case 0: r = v, g = t, b = p; break;
    case 1: r = q, g = v, b = p; break;
    case 2: r = p, g = v, b = t; break;
    case 3: r = p, g = q, b = v; break;
    case 4: r = t, g = p, b = v; break;
    default: r = v, g = p, b = q; break;
    }
    return {Round(r * 255), Round(g * 255), Round(b * 255)};
}

}  // namespace settings
