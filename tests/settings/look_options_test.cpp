// The colour page's groups and font targets, and the bit edits of the text
// format, effects and flicker pages.
#include "settings/color_groups.h"
#include "settings/effect_options.h"
#include "settings/flicker_options.h"
#include "settings/text_format_options.h"
#include "calendar/era_table.h"
#include "face/flicker.h"

#include <gtest/gtest.h>
#include <set>

using namespace settings;

TEST(ColorGroups, EveryShownEntryBelongsToOneGroup) {
    // The set collects the entry indexes over the groups; insert() reports false for an index
    // already there, so an entry listed twice fails at once.
    std::set<int> seen;
    for (const ColorGroup& g : ColorGroups())
        for (const ColorEntryLabel& e : g.entries) EXPECT_TRUE(seen.insert(e.index).second) << e.index;
    EXPECT_EQ(seen.size(), 39u);
    // Both directions are checked here: an index is missing from the groups exactly when it lies
    // from PopWinColor to PopTextColorT. Those entries have no group, so GroupOfEntry answers null
    // for them and callers must allow for that.
    for (int i = 0; i < ColorCount; ++i) EXPECT_EQ(seen.count(i) == 0, i >= PopWinColor && i <= PopTextColorT) << i;
    EXPECT_EQ(GroupOfEntry(HourHandColor)->id, ColorGroupId::Clock);
    EXPECT_EQ(GroupOfEntry(ZoneProgFgColor)->id, ColorGroupId::WorldClock);
    EXPECT_EQ(GroupOfEntry(PopWinColor), nullptr);
}

TEST(ColorGroups, FontsWriteOnlyWhatTheWindowOffers) {
    Model m;
    m.settings.MesFontType = 0x10;   // a bit the page does not own stays
    m.settings.CalDisp = 0x1;
    GroupFont f{QStringLiteral("IPAGothic"), true, true, true, 20};
    // Every style is asked for, but this group has no bold. Italic 0x2 and underline 0x4 join the
    // foreign bit 0x10, which makes 0x16, and reading back reports bold as off.
    WriteGroupFont(m, ColorGroupId::Message, f);
    EXPECT_EQ(m.settings.MesFontType, 0x16);  // italic, underline; bold not offered
    EXPECT_EQ(m.settings.MsgFontSize, 20);
    EXPECT_EQ(ReadGroupFont(m, ColorGroupId::Message).bold, false);

    WriteGroupFont(m, ColorGroupId::Timer, f);
    EXPECT_EQ(m.settings.TimerFontType, 7);
    // The calendar keeps its styles among other display flags: 0x40, 0x80 and 0x400 are added and
    // the 0x1 set above must survive.
    WriteGroupFont(m, ColorGroupId::Calendar, f);
    EXPECT_EQ(m.settings.CalDisp, 0x1 | 0x40 | 0x80 | 0x400);
    EXPECT_EQ(m.settings.ClaFontSize, 20);
    WriteGroupFont(m, ColorGroupId::DayCalendar, f);
    EXPECT_EQ(m.settings.DayInfo.DayInfoSetting, 0x20);
    EXPECT_EQ(m.settings.DayInfo.FontDayInfoName, QStringLiteral("IPAGothic"));
    WriteGroupFont(m, ColorGroupId::WorldClock, f);
    EXPECT_EQ(m.zones.FontZoneName, QStringLiteral("IPAGothic"));
    EXPECT_EQ(m.zones.FontZoneSize, 20);
    EXPECT_EQ(m.settings.ZoneDisp, 0x40 | 0x80 | 0x400);
    // A name of 60 characters is cut when written, so the read returns the cut name and not the
    // one passed in.
    WriteGroupFont(m, ColorGroupId::Clock, {QString(60, u'x'), false, true, false, 12});
    EXPECT_EQ(m.settings.FontName.size(), 51);  // stored names hold 51 characters
    EXPECT_EQ(ReadGroupFont(m, ColorGroupId::Clock), (GroupFont{QString(51, u'x'), false, true, false, 12}));

    // Writing a cleared style must remove its bit as well as set it; only the 0x1 that the font
    // does not own is left.
    f.bold = f.italic = f.underline = false;
    WriteGroupFont(m, ColorGroupId::Calendar, f);
    EXPECT_EQ(m.settings.CalDisp, 0x1);
}

TEST(ColorGroups, SampleTexts) {
    AppSettings s;
    // The last two arguments are the timer's minutes and seconds, padded to two digits. The
    // calendar text uses year and month instead, and bit 0x800 of CalDisp turns it to English.
    EXPECT_EQ(GroupSampleText(s, ColorGroupId::Timer, 2025, 3, 5, 9), QStringLiteral("●タイマー (05:09)"));
    EXPECT_EQ(GroupSampleText(s, ColorGroupId::Calendar, 2025, 3, 0, 0), QStringLiteral("●カレンダー 2025年3月"));
    s.CalDisp |= 0x800;
    EXPECT_EQ(GroupSampleText(s, ColorGroupId::Calendar, 2025, 3, 0, 0), QStringLiteral("●Calendar 2025, March"));
    EXPECT_TRUE(GroupSampleText(s, ColorGroupId::Clock, 2025, 3, 0, 0).isEmpty());
}

TEST(TextFormatOptions, SwitchesEditTheirOwnBitOnly) {
    for (const FormatSwitch& sw : FormatSwitches()) {
        SCOPED_TRACE(sw.label);
        AppSettings s;
        const AppSettings before = s;
        SetSwitch(s, sw, !SwitchOn(s, sw));
        // The differences of the three fields are joined into one mask, so a stray bit in
        // whichever field shows up beside the switch's own bit.
        const std::int32_t changed = (s.ClockOption ^ before.ClockOption) | (s.Shadow ^ before.Shadow) |
                                     (s.JisFont ^ before.JisFont);
        EXPECT_EQ(changed, sw.bit);
        SetSwitch(s, sw, SwitchOn(before, sw));
        EXPECT_EQ(s.ClockOption, before.ClockOption);
        EXPECT_EQ(s.Shadow, before.Shadow);
        EXPECT_EQ(s.JisFont, before.JisFont);
    }
}

TEST(TextFormatOptions, FiscalStartMonth) {
    // The month sits in bits 24 to 27. Writing 10 puts 0xA there, so 0x10000202 becomes 0x1A000202
    // and the bits on both sides stay.
    std::int32_t option = 0x10000202;
    EXPECT_EQ(FiscalStartMonth(option), 4);  // 0 reads as April
    SetFiscalStartMonth(option, 10);
    EXPECT_EQ(option, 0x1A000202);
    EXPECT_EQ(FiscalStartMonth(option), 10);
    SetFiscalStartMonth(option, 1);
    EXPECT_EQ(FiscalStartMonth(option), 1);
}

TEST(EffectOptions, OpacityFloorAndEnabling) {
    EXPECT_EQ(SnapOpacity(10), 16);
    EXPECT_EQ(SnapOpacity(0), 16);
    EXPECT_EQ(SnapOpacity(16), 16);
    EXPECT_EQ(SnapOpacity(200), 200);

    // Each row sets a single bit, or none, to show which controls it enables. Only 0x2 offers the
    // test and the mode, 0x20 offers the message choice alone, and 0x1000 enables nothing.
    const struct {
        std::int32_t animate;
        bool testAndMode, time, message;
    } cases[] = {
        {0, false, false, false},   {0x2, true, true, false},   {0x4, false, true, false},
        {0x40, false, true, false}, {0x100, false, true, false}, {0x20, false, false, true},
        {0x1000, false, false, false},
    };
    for (const auto& c : cases) {
        const AnimationEnabling e = AnimationEnablingFor(c.animate);
        EXPECT_EQ(e.testAndMode, c.testAndMode) << c.animate;
        EXPECT_EQ(e.time, c.time) << c.animate;
        EXPECT_EQ(e.message, c.message) << c.animate;
    }
}

TEST(FlickerOptions, FrequencyAndRangeKeepTheOtherBits) {
    // The range is in bits 8 to 10 and the frequency in bits 1 and 2. The page's range ends at 5,
    // so a stored 7 is shown as 5. Clearing the range takes 0x700 away (0xFFF8FD), clearing the
    // frequency takes 0x4 (0xFFF8F9), and 0x706 covers both fields in the last check.
    std::int32_t f = 0xFFFFFD;  // the default: range 7, frequency 2
    EXPECT_EQ(face::FlickerPageRange(f), 5);
    SetFlickerRange(f, 0);
    EXPECT_EQ(f, 0xFFF8FD);
    SetFlickerFrequency(f, 0);
    EXPECT_EQ(f, 0xFFF8F9);
    SetFlickerFrequency(f, 3);
    SetFlickerRange(f, 5);
    EXPECT_EQ(face::FlickerFrequency(f), 3);
    EXPECT_EQ(face::FlickerMoveRange(f), 5);
    EXPECT_EQ(f & ~0x706, 0xFFFFFD & ~0x706);
}
