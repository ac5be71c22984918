// Year texts: era years, fiscal years, western years and the list of all eras.
#include "calendar/era_table.h"

#include "calendar/test_dates.h"
#include "support/qt_print.h"

#include <gtest/gtest.h>

namespace {

// Checks how FormatYearText words a year and how FiscalStartMonth reads the start month out of a
// settings value. A new EraTable already has its built-in eras in place but a count of 0; this
// helper raises the count to 5, and that alone makes them usable. FormatYearText replaces the
// caller's string, cuts it to the given size, and returns true when the text has Japanese wording,
// that is an era or 年度, and false for a bare western year or the FY form.
EraTable KnownEras() {
    EraTable t;
    t.count = 5;
    return t;
}

// The flags stand in the order of the call. The list switch is missing because the test that uses
// these cases passes false for it.
struct YearCase {
    int y, m, d;
    bool fourDigit, useEra, fiscal, japanese;
    int fiscalStart;
    const char* text;
    bool result;
};

TEST(FormatYearText, SingleYearTexts) {
    // A fiscal era year takes the era from the date itself and then subtracts one before the start
    // month. 1 February 1989 is 平成1, so it becomes 平成0 and not 昭和63. With start month 1 no date
    // comes before it, so January 2020 stays 令和2. Two-digit years are not padded: 2005 gives '5.
    // Year 0 is not reduced to -1.
    const YearCase cases[] = {
        // Era change on 1 May 2019.
        {2019, 4, 30, true, true, false, true, 4, "平成31年", true},
        {2019, 5, 1, true, true, false, true, 4, "令和元年", true},
        {2026, 1, 1, true, true, false, true, 4, "令和8年", true},
        // Fiscal era years: the era comes from the date, the year is reduced.
        {2019, 5, 1, true, true, true, true, 4, "令和元年度", true},
        {2020, 3, 31, true, true, true, true, 4, "令和元年度", true},
        {2020, 4, 1, true, true, true, true, 4, "令和2年度", true},
        {1989, 2, 1, true, true, true, true, 4, "平成0年度", true},
        {2020, 1, 15, true, true, true, true, 1, "令和2年度", true},
        // Before the first era: western form.
        {1850, 6, 1, true, true, false, true, 4, "1850", false},
        {1868, 1, 24, true, true, false, true, 4, "1868", false},
        {1868, 1, 25, true, true, false, true, 4, "明治元年", true},
        // Era not asked for, or not Japanese wording.
        {2026, 1, 1, true, false, false, true, 4, "2026", false},
        {2026, 1, 1, true, true, false, false, 4, "2026", false},
        {2026, 1, 1, false, false, false, true, 4, "'26", false},
        {2005, 1, 1, false, false, false, true, 4, "'5", false},
        {2000, 1, 1, false, false, false, true, 4, "'0", false},
        // Western fiscal years.
        {2026, 2, 10, true, false, true, true, 4, "2025年度", true},
        {2026, 2, 10, true, false, true, false, 4, "FY2025", false},
        {2026, 2, 10, false, false, true, true, 4, "'25年度", true},
        {2026, 4, 10, false, false, true, false, 4, "FY'26", false},
        {0, 2, 10, true, false, true, true, 4, "0年度", true},
        // A start month out of range behaves as April.
        {2026, 2, 10, true, false, true, true, 0, "2025年度", true},
        {2026, 2, 10, true, false, true, true, 13, "2025年度", true},
    };
    const EraTable eras = KnownEras();
    for (const YearCase& c : cases) {
        // The old content must vanish, which shows that the text is replaced and not appended to.
        QString out = QStringLiteral("old");
        const bool r = FormatYearText(out, 32, c.fourDigit, c.useEra, false, c.fiscal, c.japanese,
                                      Date(c.y, c.m, c.d), eras, c.fiscalStart);
        EXPECT_EQ(out, QString::fromUtf8(c.text)) << c.y << "-" << c.m << "-" << c.d;
        EXPECT_EQ(r, c.result) << c.text;
    }
}

TEST(FormatYearText, ListModeGivesEveryBegunEraNewestFirst) {
    const EraTable eras = KnownEras();
    QString out;
    EXPECT_TRUE(FormatYearText(out, 200, true, true, true, false, true, Date(2026, 1, 1), eras, 4));
    // Each era is counted on past its end, so 昭和 gives 2026 - 1925 = 101.
    EXPECT_EQ(out, QStringLiteral("令和8年、\n平成38年、\n昭和101年、\n大正115年、\n明治159年、\n"));

    EXPECT_TRUE(FormatYearText(out, 200, true, true, true, false, true, Date(1912, 7, 30), eras, 4));
    // The first day of an era already counts as begun, so 30 July 1912 lists 大正元年 along with
    // 明治45年, and the eras that come later are left out.
    EXPECT_EQ(out, QStringLiteral("大正元年、\n明治45年、\n"));

    // With no era begun, the list falls back to a single western year without a line break, and
    // the two-digit switch still applies.
    EXPECT_FALSE(FormatYearText(out, 200, false, true, true, false, true, Date(1850, 1, 1), eras, 4));
    EXPECT_EQ(out, QStringLiteral("'50"));
    EXPECT_FALSE(FormatYearText(out, 200, true, true, true, false, true, Date(1850, 1, 1), eras, 4));
    EXPECT_EQ(out, QStringLiteral("1850"));
}

TEST(FormatYearText, WithoutLoadedErasEveryYearIsWestern) {
    const EraTable none;  // built-in slots present, but no era loaded
    QString out;
    EXPECT_FALSE(FormatYearText(out, 32, true, true, false, false, true, Date(2026, 1, 1), none, 4));
    EXPECT_EQ(out, QStringLiteral("2026"));
    EXPECT_FALSE(FormatYearText(out, 32, true, true, true, false, true, Date(2026, 1, 1), none, 4));
    EXPECT_EQ(out, QStringLiteral("2026"));
}

TEST(FormatYearText, TextIsCutToTheBuffer) {
    const EraTable eras = KnownEras();
    QString out;
    EXPECT_TRUE(FormatYearText(out, 8, true, true, true, false, true, Date(2026, 1, 1), eras, 4));
    // The size includes room for a terminator, so 8 leaves seven characters, the line break among
    // them. The cut ignores line ends and does not change the result, which stays true.
    EXPECT_EQ(out, QStringLiteral("令和8年、\n平"));
    EXPECT_TRUE(FormatYearText(out, 3, true, true, false, false, true, Date(2026, 1, 1), eras, 4));
    EXPECT_EQ(out, QStringLiteral("令和"));
    // Size 0 leaves no room even for the terminator and must give an empty text.
    EXPECT_FALSE(FormatYearText(out, 0, true, false, false, false, true, Date(2026, 1, 1), eras, 4));
    EXPECT_EQ(out, QString());
}

TEST(FiscalStartMonth, ReadsBits24To27WithAprilForNoMonth) {
    EXPECT_EQ(FiscalStartMonth(0x00000002), 4);
    EXPECT_EQ(FiscalStartMonth(0x01000002), 1);
    EXPECT_EQ(FiscalStartMonth(0x0C000000), 12);
    // The four bits can hold up to 15; a value above 12 is no month and is treated like 0.
    EXPECT_EQ(FiscalStartMonth(0x0F000000), 4);
    // The value is negative as a signed number and has bits set above the month. They must be
    // masked off: 0xF9 leaves 9.
    EXPECT_EQ(FiscalStartMonth(static_cast<std::int32_t>(0xF9000000u)), 9);
}

}  // namespace
