// The colour editors' conversions between red, green, blue and hue,
// saturation, brightness, each result rounded.
#include "settings/color_conversion.h"

#include <gtest/gtest.h>

using settings::HsbToRgb;
using settings::HsbValue;
using settings::RgbToHsb;
using settings::RgbValue;

// Brightness is the largest channel's share of 255, so 128 gives 50.2 and rounds to 50. For 10,
// 20, 200 the spread is 190: saturation is 190/200 = 95, brightness 200/255 = 78, and with blue
// the largest the hue is 240 + 60 * (10 - 20) / 190 = 236.8, rounded to 237.
TEST(ColorConversion, RgbToHsbTable) {
    const struct {
        RgbValue rgb;
        HsbValue hsb;
    } cases[] = {
        {{255, 0, 0}, {0, 100, 100}},
        {{0, 128, 0}, {120, 100, 50}},
        {{0, 0, 0}, {0, 0, 0}},          // no brightness: no saturation, no hue
        {{255, 255, 255}, {0, 0, 100}},  // grey: no hue
        {{128, 128, 128}, {0, 0, 50}},
        {{255, 0, 128}, {330, 100, 100}},  // a negative hue wraps around
        {{10, 20, 200}, {237, 95, 78}},
        {{200, 150, 100}, {30, 50, 78}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rgb.r << "," << c.rgb.g << "," << c.rgb.b);
        const HsbValue got = RgbToHsb(c.rgb);
        EXPECT_EQ(got.h, c.hsb.h);
        EXPECT_EQ(got.s, c.hsb.s);
        EXPECT_EQ(got.v, c.hsb.v);
    }
}

TEST(ColorConversion, HsbToRgbTable) {
    const struct {
        HsbValue hsb;
        RgbValue rgb;
    } cases[] = {
        {{0, 100, 100}, {255, 0, 0}},
        {{120, 100, 50}, {0, 128, 0}},   // 127.5 rounds up
        {{360, 100, 100}, {255, 0, 0}},  // hue 360 is hue 0
        {{240, 100, 100}, {0, 0, 255}},
        {{60, 50, 100}, {255, 255, 128}},
        {{300, 100, 100}, {255, 0, 255}},
        {{330, 100, 100}, {255, 0, 128}},
        {{0, 0, 40}, {102, 102, 102}},
        {{200, 100, 0}, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hsb.h << "," << c.hsb.s << "," << c.hsb.v);
        const RgbValue got = HsbToRgb(c.hsb);
        EXPECT_EQ(got.r, c.rgb.r);
        EXPECT_EQ(got.g, c.rgb.g);
        EXPECT_EQ(got.b, c.rgb.b);
    }
}

// Steps of 7 from 0 to 357 land in each of the six 60-degree sectors. The channels are whole
// numbers, so hue and saturation may come back one off.
TEST(ColorConversion, EveryHueSectorComesBackWithinRounding) {
    for (int h = 0; h < 360; h += 7) {
        const RgbValue rgb = HsbToRgb({h, 80, 90});
        const HsbValue back = RgbToHsb(rgb);
        EXPECT_NEAR(back.h, h, 1) << h;
        EXPECT_NEAR(back.s, 80, 1) << h;
        // Brightness needs no slack: 90% of 255 is 229.5, and both 229 and 230 read back as 90.
        EXPECT_EQ(back.v, 90) << h;
    }
}
