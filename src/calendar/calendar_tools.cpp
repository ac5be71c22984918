// Command-line tools of the calendar: --day prints the day calendar's texts
// for one date, --month one line per day of a month. Both use the holiday
// file the clock would use (the profile's CalendarHolidayFile) and the
// profile's day calendar and fiscal-year settings.
#include "calendar/calendar_tools.h"

#include "calendar/day_calendar_texts.h"
#include "calendar/era_table.h"
#include "calendar/holiday_file.h"
#include "calendar/month_listing.h"
#include "store/settings_store.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace {

struct ToolSettings {
    AppSettings settings;
    HolidayCalendar calendar;
};

// The profile's settings (a profile without a store reads as defaults, and
// no store is made for it) and the holiday file they name.
ToolSettings LoadToolSettings(ToolContext& ctx) {
    ToolSettings s;
    if (QFileInfo::exists(ctx.StorePath())) {
        const auto registry = OpenProfileStore(ctx.profileDir);
        LoadSettings(*registry, *ctx.clock, s.settings);
        LoadDayCalendarSettings(*registry, s.settings.DayInfo);
    }
    const QString path = HolidayFilePath(s.settings.CalendarHolidayFile, ctx.appDir);
    if (path.isEmpty() || !QFileInfo(path).isFile())
        ctx.err << "marvolin: holiday file not found: " << (path.isEmpty() ? QStringLiteral("(none)") : path)
                << "; no holidays, anniversaries or eras\n";
    LoadHolidayFile(path, s.calendar);
    return s;
}

// "YYYY-MM-DD" or "YYYY-MM" with a year 1601..9999 and a real month and day.
bool ParseDate(const QString& text, bool withDay, civil::SystemTime& out) {
    static const QRegularExpression dayForm(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})$"));
    static const QRegularExpression monthForm(QStringLiteral("^(\\d{4})-(\\d{2})$"));
    const auto m = (withDay ? dayForm : monthForm).match(text.trimmed());
    if (!m.hasMatch()) return false;
    out = civil::SystemTime();
    out.wYear = m.captured(1).toInt();
    out.wMonth = m.captured(2).toInt();
    out.wDay = withDay ? m.captured(3).toInt() : 1;
    if (out.wYear < 1601 || out.wYear > 9999 || out.wMonth < 1 || out.wMonth > 12) return false;
    if (out.wDay < 1 || out.wDay > civil::DaysInMonth(out.wYear, out.wMonth)) return false;
    out.wDayOfWeek = civil::WeekdayFromDays(civil::DaysFromCivil(out.wYear, out.wMonth, out.wDay));
    return true;
}

// One text on one line: line breaks as \n, and the escape and the field
// separator themselves escaped so that the output stays one field.
QString OneLine(QString text) {
    text.replace(u'\\', QStringLiteral("\\\\"));
    text.replace(u'\t', QStringLiteral("\\t"));
    text.replace(u'\r', QString());
    text.replace(u'\n', QStringLiteral("\\n"));
    return text;
}

int DateError(ToolContext& ctx, const QString& option, const QString& form) {
    ctx.err << "marvolin: " << option << " needs a date " << form << " between 1601 and 9999: "
            << (ctx.args.isEmpty() ? QString() : ctx.args[0]) << "\n";
    return kUsageError;
}

}  // namespace

int RunDayTool(ToolContext& ctx) {
    civil::SystemTime shown;
    if (ctx.args.isEmpty() || !ParseDate(ctx.args[0], true, shown))
        return DateError(ctx, QStringLiteral("--day"), QStringLiteral("YYYY-MM-DD"));
    const ToolSettings s = LoadToolSettings(ctx);
    const DayCalendarTexts t =
        BuildDayCalendarTexts(shown, ctx.clock->LocalTime(), s.settings.DayInfo.DayInfoSetting,
                              FiscalStartMonth(s.settings.ClockOption), s.calendar);
    const std::pair<const char*, const QString*> lines[] = {
        {"header", &t.header},     {"day", &t.day},   {"weekday", &t.weekday},           {"distance", &t.distance},
        {"info", &t.info},         {"tooltip-title", &t.tooltipTitle}, {"tooltip", &t.tooltip},
    };
    for (const auto& [label, text] : lines) ctx.out << label << '\t' << OneLine(*text) << '\n';
    return 0;
}

int RunMonthTool(ToolContext& ctx) {
    civil::SystemTime month;
    if (ctx.args.isEmpty() || !ParseDate(ctx.args[0], false, month))
        return DateError(ctx, QStringLiteral("--month"), QStringLiteral("YYYY-MM"));
    const ToolSettings s = LoadToolSettings(ctx);
    for (const QString& line : MonthListing(month.wYear, month.wMonth, s.calendar)) ctx.out << line << '\n';
    return 0;
}
