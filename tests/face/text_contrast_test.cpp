// Readable digital text under the colour art: the contrast measure and when
// the text gets an outline, and in which lightness.
#include "face/text_contrast.h"

#include <gtest/gtest.h>

using namespace face;

TEST(TextContrast, RatioOfRelativeLuminances) {
    EXPECT_NEAR(ContrastRatio({0, 0, 0}, {255, 255, 255}), 21.0, 1e-9);
    EXPECT_NEAR(ContrastRatio({255, 255, 255}, {0, 0, 0}), 21.0, 1e-9);
    EXPECT_NEAR(ContrastRatio({118, 118, 118}, {255, 255, 255}), 4.54, 0.01);
    EXPECT_NEAR(ContrastRatio({90, 20, 200}, {90, 20, 200}), 1.0, 1e-9);
    EXPECT_EQ(TintedBy({0, 0, 0}, {255, 255, 255}, 255), (ArtColour{255, 255, 255}));
    EXPECT_EQ(TintedBy({200, 100, 0}, {0, 100, 200}, 0), (ArtColour{200, 100, 0}));
}

TEST(TextContrast, OutlineOnlyWhereTheArtLeavesTooLittle) {
    struct Case {
        const char* what;
        ArtColour text, face, art;
        int artAlpha;
        bool outline;
        ArtColour colour;
    } cases[] = {
        {"black on white under a light art", {0, 0, 0}, {255, 255, 255}, {200, 220, 180}, 85, false, {}},
        {"dark grey on mid grey", {90, 90, 90}, {150, 150, 150}, {127, 127, 127}, 85, true, {255, 255, 255}},
        {"light text on a light face under yellow", {250, 250, 200}, {255, 255, 255}, {250, 230, 0}, 85, true, {0, 0, 0}},
        {"readable until the art is opaque", {0, 0, 0}, {255, 255, 255}, {30, 30, 30}, 255, true, {255, 255, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<ArtColour> outline = ReadableTextOutline(c.text, 255, c.face, c.art, c.artAlpha);
        ASSERT_EQ(outline.has_value(), c.outline);
        if (outline) {
            EXPECT_EQ(*outline, c.colour);
            // The outline stands out from the text it surrounds.
            EXPECT_GE(ContrastRatio(*outline, TintedBy(c.text, c.art, c.artAlpha)), kReadableContrast);
        }
    }
    // Text drawn half see-through counts as it shows on the face.
    EXPECT_TRUE(ReadableTextOutline({0, 0, 0}, 40, {255, 255, 255}, {255, 255, 255}, 0).has_value());
}
