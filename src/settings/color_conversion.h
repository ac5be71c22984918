// Conversions between the red, green, blue values of the colour table and
// the hue, saturation and brightness that the colour editors show (the
// hexcone model), each result rounded to the nearest integer.
#pragma once

namespace settings {

struct RgbValue {
    int r = 0, g = 0, b = 0;  // 0..255
    bool operator==(const RgbValue&) const = default;
};

struct HsbValue {
    int h = 0;  // 0..360
    int s = 0;  // 0..100
    int v = 0;  // 0..100
    bool operator==(const HsbValue&) const = default;
};

HsbValue RgbToHsb(RgbValue c);
// Values outside their ranges are clamped first; hue 360 is hue 0.
RgbValue HsbToRgb(HsbValue c);

}  // namespace settings
