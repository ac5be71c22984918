// The digital date and time texts of the clock face.
#include "face/digital_text.h"
#include "face/year_text.h"

#include <gtest/gtest.h>

using namespace face;

namespace {

// Fixed texts keep the results independent of the machine's regional settings. The L prefix shows
// that a time came through the locale and not from the built-in formats.
class FakeLocale final : public LocaleFormat {
public:
    QString ShortDate(const civil::SystemTime& t) const override {
        return QStringLiteral("%1/%2/%3").arg(t.wYear).arg(t.wMonth).arg(t.wDay);
    }
    // The seconds value is never printed; a trailing s only records that withSeconds was passed
    // on.
    QString Time(const civil::SystemTime& t, bool withSeconds) const override {
        return QStringLiteral("L%1:%2%3").arg(t.wHour).arg(t.wMinute).arg(withSeconds ? QStringLiteral("s") : QString());
    }
};

// The caller gives no weekday, although the expected date texts carry one; the fields go through a
// seconds count and back to become a SystemTime.
civil::SystemTime At(int y, int mo, int d, int h, int mi, int s) {
    return civil::FromSeconds(civil::ToSeconds(y, mo, d, h, mi, s));
}

struct Texts {
    QString date, time;
};

// The year text is made first because the date formatter takes it as input. The adjusted flag
// reaches only the time text.
Texts Build(const AppSettings& s, const civil::SystemTime& t, bool adjusted = false) {
    const FakeLocale locale;
    const EraTable eras;  // no holiday file: western years
    return {FormatDateText(s, t, ClockYearText(s, t, eras), locale), FormatTimeText(s, t, adjusted, locale)};
}

}  // namespace

TEST(DigitalText, WesternAndJapaneseExamples) {
    const civil::SystemTime t = At(2026, 1, 5, 14, 7, 9);  // a Monday
    AppSettings s;
    s.JisFont = 0;
    s.Date = 4;
    s.Digital = 2;
    // 0x2 gives the four-digit year and 0x200 adds the seconds; the second example drops 0x200 and
    // its time ends at the minutes.
    s.ClockOption = 0x2 | 0x200;
    Texts x = Build(s, t);
    EXPECT_EQ(x.date, QStringLiteral("2026 Jan. 5 Mon"));
    EXPECT_EQ(x.time, QStringLiteral("PM 2:07:09"));

    s.JisFont = 1;
    s.Date = 5;
    s.Digital = 3;
    s.ClockOption = 0x2;
    x = Build(s, t);
    EXPECT_EQ(x.date, QStringLiteral("月 1/5, 2026"));
    EXPECT_EQ(x.time, QStringLiteral("2:07 午後"));

    // The defaults: Japanese words, format 4 and 2.
    x = Build(AppSettings(), t);
    EXPECT_EQ(x.date, QStringLiteral("2026, 1/5 月"));
    EXPECT_EQ(x.time, QStringLiteral("午後 2:07"));
}

TEST(DigitalText, DateFormats) {
    const civil::SystemTime t = At(2026, 9, 27, 9, 5, 0);  // a Sunday
    struct Case {
        int date;
        int jisFont;
        const char* text;
    };
    // Format 1 is the locale's own short date. Formats 2 to 5 order the parts themselves, with a
    // month name when JisFont is 0 and a number when it is 1. Values outside the known formats,
    // here 0 and -3, give the same text as format 4.
    const Case cases[] = {
        {1, 1, "2026/9/27"},          {2, 1, "9 27, 2026 日"},  {2, 0, "Sept. 27 2026 Sun"},
        {3, 1, "27/9, 2026 日"},      {3, 0, "27 Sept. 2026 Sun"}, {4, 0, "2026 Sept. 27 Sun"},
        {5, 0, "Sun Sept. 27 2026"},  {0, 1, "2026, 9/27 日"},  {-3, 1, "2026, 9/27 日"},
    };
    for (const Case& c : cases) {
        AppSettings s;
        s.Date = static_cast<std::int16_t>(c.date);
        s.JisFont = static_cast<std::int16_t>(c.jisFont);
        EXPECT_EQ(Build(s, t).date, QString::fromUtf8(c.text)) << c.date << "/" << c.jisFont;
    }
    // Two-digit years.
    AppSettings s;
    s.ClockOption = 0;
    // Without 0x2 the year is cut to its last two digits without padding, so 2005 becomes '5.
    EXPECT_EQ(Build(s, At(2005, 3, 1, 0, 0, 0)).date, QStringLiteral("'5, 3/1 火"));
}

TEST(DigitalText, TimeFormatsMarkAndMidnight) {
    struct Case {
        int digital;
        int option;
        bool adjusted;
        int hour, minute, second;
        const char* text;
    };
    // Formats 2 and 3 are twelve-hour, with the half-day word before or after the digits; format 4
    // is twenty-four-hour and has no word. Option 0x40 writes hour 0 in place of 12, at midnight
    // and noon alike: with 0x240, 12:05:07 becomes 0:05:07. The adjusted mark is a full stop
    // directly after the digits.
    const Case cases[] = {
        {3, 0, true, 14, 7, 9, "2:07. 午後"},      // the mark sits before the word
        {4, 0, true, 14, 7, 9, "14:07."},          // and at the end elsewhere
        {2, 0, true, 14, 7, 9, "午後 2:07."},
        {2, 0x40, false, 0, 30, 0, "午前 0:30"},   // 0 o'clock option
        {2, 0, false, 0, 30, 0, "午前 12:30"},
        {2, 0, false, 12, 0, 0, "午後 12:00"},
        {3, 0x240, false, 12, 5, 7, "0:05:07 午後"},
        {4, 0x200, false, 9, 5, 7, "9:05:07"},
        {1, 0, true, 9, 5, 7, "L9:5."},            // the user's own format, mark at the end
        {1, 0x200, false, 9, 5, 7, "L9:5s"},
        {0, 0, false, 9, 5, 7, "午前 9:05"},        // built for the copy even when not shown
    };
    for (const Case& c : cases) {
        AppSettings s;
        s.Digital = static_cast<std::int16_t>(c.digital);
        s.ClockOption = c.option;
        EXPECT_EQ(Build(s, At(2026, 1, 5, c.hour, c.minute, c.second), c.adjusted).time, QString::fromUtf8(c.text))
            << c.digital << " " << c.hour << ":" << c.minute;
    }
}

TEST(DigitalText, OneLineAndYearForms) {
    AppSettings s;
    const QString d = QStringLiteral("D"), t = QStringLiteral("T");
    EXPECT_EQ(FormatOneLineText(s, d, t), QStringLiteral("D  T"));
    // A part whose format is 0 is left out together with the two-space separator.
    s.Date = 0;
    EXPECT_EQ(FormatOneLineText(s, d, t), QStringLiteral("T"));
    s.Date = 4;
    s.Digital = 0;
    EXPECT_EQ(FormatOneLineText(s, d, t), QStringLiteral("D"));

    // Era and fiscal years come from the era table once the holiday file named the eras.
    EraTable eras;
    // A non-zero count is enough to switch era years on here; the era names themselves are already
    // in a default table.
    eras.count = 5;
    AppSettings era;
    era.JisFont = 3;
    const civil::SystemTime t2026 = At(2026, 1, 5, 14, 7, 9);
    EXPECT_EQ(ClockYearText(era, t2026, eras), QStringLiteral("令和8年"));
    era.ClockOption = 0x2 | 0x10000000;  // fiscal years from April
    // 5 January falls before April and so belongs to fiscal 2025, which is one era year less: 7
    // instead of 8.
    EXPECT_EQ(ClockYearText(era, t2026, eras), QStringLiteral("令和7年度"));
    // Without known eras every year is western.
    EXPECT_EQ(ClockYearText(AppSettings(), t2026, EraTable()), QStringLiteral("2026"));
}
