// The display page's edits of the scale bits and the hands' raise rule.
#include "settings/scale_choices.h"

#include <gtest/gtest.h>

using namespace settings;

TEST(ScaleChoices, ChoosingClearsBothBitsOfThePositionFirst) {
    std::int32_t scale = 0xFFF;
    std::int32_t numbers = 0x30000FFF;
    SetChoice(scale, numbers, 3, PositionChoice::None);
    EXPECT_EQ(scale, 0xFFF & ~8);
    EXPECT_EQ(numbers, 0x30000FFF & ~8);
    EXPECT_EQ(ChoiceAt(scale, numbers, 3), PositionChoice::None);

    SetChoice(scale, numbers, 3, PositionChoice::Mark);
    EXPECT_EQ(ChoiceAt(scale, numbers, 3), PositionChoice::Mark);
    EXPECT_FALSE(numbers & 8);
    SetChoice(scale, numbers, 3, PositionChoice::Numeral);
    EXPECT_FALSE(scale & 8);
    EXPECT_TRUE(numbers & 8);
    // The other positions and the orientation are left alone.
    EXPECT_EQ(numbers & ~8, 0x30000FFF & ~8);
}

TEST(ScaleChoices, MarksButtonCyclesDiscsBarsNone) {
    std::int32_t scale = 0x0FF000;        // dots only
    std::int32_t numbers = 0x21000FFF;    // numerals, set 1, outward
    CycleMarks(scale, numbers);
    EXPECT_EQ(scale, 0x0FFFFF);           // twelve discs
    EXPECT_EQ(numbers, 0x21000000);       // numerals off, set and orientation kept
    CycleMarks(scale, numbers);
    EXPECT_EQ(static_cast<std::uint32_t>(scale), 0x100FFFFFu);  // bars
    CycleMarks(scale, numbers);
    EXPECT_EQ(scale, 0x0FF000);           // none, bar bits gone
}

TEST(ScaleChoices, DotsButtonSetsAllOrKeepsOnlyTheMarks) {
    std::int32_t scale = 0x10000005;
    ToggleMinuteDots(scale);
    EXPECT_EQ(scale, 0x10FFF005);
    ToggleMinuteDots(scale);
    EXPECT_EQ(scale, 0x005);  // the bar bits go with the dots

    SetMinuteDots(scale, 11, true);
    EXPECT_TRUE(MinuteDotsAt(scale, 11));
    EXPECT_EQ(scale, 0x800005);
}

TEST(ScaleChoices, NumeralsButtonCyclesOrientations) {
    std::int32_t scale = 0x0F000FFF;  // marks and stray numeral-set bits in ScaleDisp
    std::int32_t numbers = 0x03000000;  // set 3, no numerals
    CycleNumerals(scale, numbers);
    EXPECT_EQ(numbers, 0x03000FFF);  // upright
    EXPECT_EQ(scale, 0);
    CycleNumerals(scale, numbers);
    EXPECT_EQ(numbers, 0x13000FFF);  // turned
    CycleNumerals(scale, numbers);
    EXPECT_EQ(numbers, 0x23000FFF);  // outward
    CycleNumerals(scale, numbers);
    EXPECT_EQ(numbers, 0x03000000);  // off
}

TEST(HandRule, LengthsAreRaisedToReachSixTogether) {
    AppSettings s;
    s.HardHourLongB = 4;
    EXPECT_EQ(SetHandValue(s, 0, HandPart::Front, 1), 2);
    EXPECT_EQ(s.HardHourLongF, 2);
    EXPECT_EQ(SetHandValue(s, 0, HandPart::Back, 0), 4);  // front 2 needs back 4
    EXPECT_EQ(SetHandValue(s, 0, HandPart::Front, 30), 30);
    EXPECT_EQ(SetHandValue(s, 0, HandPart::Back, 0), 0);
    EXPECT_EQ(SetHandValue(s, 0, HandPart::Back, -8), -8);   // a back end in front of the centre
    EXPECT_EQ(SetHandValue(s, 0, HandPart::Front, 10), 14);  // then the front must reach further
    EXPECT_EQ(SetHandValue(s, 0, HandPart::Back, -99), -8);  // -61 at most, and raised for front 14
    EXPECT_EQ(SetHandValue(s, 1, HandPart::Width, 1), 2);
    EXPECT_EQ(s.HardMinBold, 2);
    EXPECT_EQ(SetHandValue(s, 2, HandPart::Front, 99), kHandLengthMax);
    EXPECT_EQ(s.HardSecLongF, kHandLengthMax);
    // The other hands keep their values.
    EXPECT_EQ(s.HardMinLongF, AppSettings().HardMinLongF);
}
