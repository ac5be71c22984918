// Which scale items the dial shows, and the numeral sets.
#include "face/scale_layout.h"

#include <gtest/gtest.h>

using namespace face;

TEST(ScaleLayout, NumeralSets) {
    struct Case {
        int set, position;
        const char* text;
    };
    const Case cases[] = {
        {0, 0, "12"},    {0, 11, "11"},  {1, 4, "Ⅳ"},     {2, 9, "ⅸ"},      {3, 6, "午"},
        {4, 0, "十\n二"}, {4, 11, "十\n一"}, {4, 10, "十"},  {5, 0, "拾\n弐"},  {5, 4, "肆"},
        {6, 3, "蟹"},    {7, 0, "♈"},    {8, 11, "B"},     {9, 2, "は"},      {10, 11, "ヲ"},
        {11, 3, "3"},    {15, 0, "12"},  // sets 11 and above read as set 0
    };
    for (const Case& c : cases) EXPECT_EQ(NumeralText(c.set, c.position), QString::fromUtf8(c.text)) << c.set;
    // Twelve and eleven of set 4 are two-line numerals in the small font; "12" is not.
    EXPECT_TRUE(NumeralUsesSmallFont(NumeralText(4, 0)));
    EXPECT_TRUE(NumeralUsesSmallFont(NumeralText(4, 11)));
    EXPECT_FALSE(NumeralUsesSmallFont(NumeralText(0, 0)));
    EXPECT_EQ(NumeralSet(0x0A000FFF), 10);
    EXPECT_EQ(NumeralOrientation(0x20000000), 2);
    EXPECT_EQ(NumeralOrientation(static_cast<std::int32_t>(0xF0000000u)), 3);
}

TEST(ScaleLayout, RotationTable) {
    const int expected[12] = {0, 30, 60, 90, -60, -30, 0, 30, 60, -90, -60, -30};
    for (int p = 0; p < 12; ++p) EXPECT_EQ(PositionRotation(p), expected[p]) << p;
}

TEST(ScaleLayout, MinuteDots) {
    // Only the dots of sector 11 (the four minutes after 11 o'clock): 56..59
    // and the dots on the hour positions at both of its ends, 55 and 0, unless
    // that position has a mark or a numeral.
    const std::int32_t sector11 = 1 << 23;
    for (int j = 0; j < 60; ++j) {
        const bool expected = j >= 55 || j == 0;
        EXPECT_EQ(MinuteDotShown(sector11, 0, j), expected) << j;
    }
    EXPECT_FALSE(MinuteDotShown(sector11 | 1, 0, 0));  // a mark at 12
    EXPECT_FALSE(MinuteDotShown(sector11, 1, 0));      // a numeral at 12
    // Sector 0 lights minutes 1..4 and the hour positions on both of its ends.
    const std::int32_t sector0 = 1 << 12;
    EXPECT_TRUE(MinuteDotShown(sector0, 0, 0));
    EXPECT_TRUE(MinuteDotShown(sector0, 0, 4));
    EXPECT_TRUE(MinuteDotShown(sector0, 0, 5));
    EXPECT_FALSE(MinuteDotShown(sector0, 0, 6));
    EXPECT_FALSE(MinuteDotShown(sector0, 0, 55));
}

TEST(ScaleLayout, MarksAndNumerals) {
    EXPECT_TRUE(MarkShown(0xFFFFFF, 11));
    EXPECT_FALSE(MarkShown(0xFFF7FF, 11));
    EXPECT_FALSE(MarksAreBars(0x0FFFFFFF));
    EXPECT_TRUE(MarksAreBars(0x10FFFFFF));
    EXPECT_TRUE(MarksAreBars(static_cast<std::int32_t>(0x80000000u)));
    EXPECT_TRUE(NumeralShown(0x800, 11));
    // Numeral fonts from the digital font height 54: 100 % gives 32, 150 % 48; small is 2/3.
    EXPECT_EQ(NumeralFontHeight(100, 54), 32);
    EXPECT_EQ(NumeralFontHeight(150, 54), 48);
    EXPECT_EQ(SmallNumeralFontHeight(32), 21);
}
