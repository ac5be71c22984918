/*
 * Builds the clock's date and time texts from the settings and a time passed in. The date and time
 * lines are made separately, each in the language chosen by JisFont, and the caller then hands
 * both to FormatOneLineText, which joins the parts that are switched on. Every result is cut to
 * its room.
 */
#include "face/digital_text.h"

#include <array>

namespace face {

namespace {

const std::array<const char*, 7> kWeekdayJapanese = {"日", "月", "火", "水", "木", "金", "土"};
const std::array<const char*, 7> kWeekdayWestern = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
const std::array<const char*, 12> kMonthWestern = {"Jan.", "Feb.", "Mar.", "Apr.", "May", "Jun.",
                                                   "Jul.", "Aug.", "Sept.", "Oct.", "Nov.", "Dec."};

bool Japanese(const AppSettings& s) { return (s.JisFont & 1) != 0; }

QString Word(const char* text) { return QString::fromUtf8(text); }

QString Num(int v) { return QString::number(v); }
QString Two(int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); }

}  // namespace

QString FormatDateText(const AppSettings& s, const civil::SystemTime& t, const QString& Y,
                       const LocaleFormat& locale) {
    const bool jp = Japanese(s);
    // The doubled remainder keeps the index inside the table even for a weekday outside 0 .. 6;
    // the month below is guarded likewise.
    const QString w = Word((jp ? kWeekdayJapanese : kWeekdayWestern)[((t.wDayOfWeek % 7) + 7) % 7]);
    const QString M = Word(kMonthWestern[((t.wMonth - 1) % 12 + 12) % 12]);
    const QString m = Num(t.wMonth), d = Num(t.wDay);
    QString text;
    // Date 0 and 4 take the default form too, so a text comes back even with the date off. Month
    // 3, day 5, weekday 0 and Y "2023" give "2023, 3/5 日" or "2023 Mar. 5 Sun" there.
    switch (s.Date) {
    case 1: text = locale.ShortDate(t); break;
    case 2: text = jp ? m + QLatin1Char(' ') + d + QStringLiteral(", ") + Y + QLatin1Char(' ') + w
                      : M + QLatin1Char(' ') + d + QLatin1Char(' ') + Y + QLatin1Char(' ') + w;
        break;
    case 3: text = jp ? d + QLatin1Char('/') + m + QStringLiteral(", ") + Y + QLatin1Char(' ') + w
                      : d + QLatin1Char(' ') + M + QLatin1Char(' ') + Y + QLatin1Char(' ') + w;
        break;
    case 5: text = jp ? w + QLatin1Char(' ') + m + QLatin1Char('/') + d + QStringLiteral(", ") + Y
                      : w + QLatin1Char(' ') + M + QLatin1Char(' ') + d + QLatin1Char(' ') + Y;
        break;
    default: text = jp ? Y + QStringLiteral(", ") + m + QLatin1Char('/') + d + QLatin1Char(' ') + w
                       : Y + QLatin1Char(' ') + M + QLatin1Char(' ') + d + QLatin1Char(' ') + w;
        break;
    }
    return text.left(kDateTextRoom);
}

QString FormatTimeText(const AppSettings& s, const civil::SystemTime& t, bool adjusted, const LocaleFormat& locale) {
    const bool jp = Japanese(s);
    const bool seconds = (s.ClockOption & 0x200) != 0;
    int h12 = t.wHour % 12;
    // Midnight and noon both leave 0 here, so the option turns 12:05 into 0:05 for either of them.
    if (h12 == 0) h12 = (s.ClockOption & 0x40) ? 0 : 12;
    const QString a = Word(t.wHour < 12 ? (jp ? "午前" : "AM") : (jp ? "午後" : "PM"));
    // The mark follows the digits, not the whole text: Digital 3 gives "1:05. PM" and the default
    // form "PM 1:05.".
    const QString mark = adjusted ? QStringLiteral(".") : QString();
    const QString hm = Num(h12) + QLatin1Char(':') + Two(t.wMinute) +
                       (seconds ? QLatin1Char(':') + Two(t.wSecond) : QString());
    QString text;
    switch (s.Digital) {
    case 1: text = locale.Time(t, seconds) + mark; break;
    case 3: text = hm + mark + QLatin1Char(' ') + a; break;
    case 4:
        text = Num(t.wHour) + QLatin1Char(':') + Two(t.wMinute) +
               (seconds ? QLatin1Char(':') + Two(t.wSecond) : QString()) + mark;
        break;
    default: text = a + QLatin1Char(' ') + hm + mark; break;
    }
    return text.left(kTimeTextRoom);
}

QString FormatOneLineText(const AppSettings& s, const QString& dateText, const QString& timeText) {
    QString text;
    if (s.Date != 0) text += dateText;
    if (s.Date != 0 && s.Digital != 0) text += QStringLiteral("  ");
    if (s.Digital != 0) text += timeText;
    // Two full texts and the two spaces make 63 + 2 + 63 = 128 characters, so the cut can drop the
    // last one.
    return text.left(kOneLineTextRoom);
}

}  // namespace face
