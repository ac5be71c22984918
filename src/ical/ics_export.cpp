/*
 * Turns the alarm table and the calendar's days into one iCalendar text by building a libical
 * component tree and printing it. ExportIcs makes the calendar and its time stamp, adds the zones
 * that switched-on alarms name, then an event for each such alarm with coming rings, then the
 * all-day events year by year. An alarm's event repeats by the rule from AlarmRecurrenceRule where
 * there is one and otherwise lists its coming rings. Whatever is added to a component belongs to
 * it, so freeing the calendar at the end frees the whole tree.
 */
#include "ical/ics_export.h"

#include "alarm/alarm_clipboard_text.h"
#include "alarm/alarm_descriptions.h"
#include "alarm/alarm_holiday_rule.h"
#include "alarm/alarm_upcoming.h"
#include "calendar/holiday_days.h"
#include "calendar/lunar_date.h"
#include "calendar/mark_days.h"
#include "calendar/month_listing.h"
#include "ical/ical_library.h"
#include "ical/ics_names.h"
#include "platform/civil_time.h"

#include <QSet>
#include <QUrl>

namespace {

// Indexed by the same number as WeekBit, so the order must stay Sunday first.
const char* const kDayNames[7] = {"SU", "MO", "TU", "WE", "TH", "FR", "SA"};

// The zone stays null, which makes the time floating unless a caller sets one. Seconds are cut to
// 0, as rings are counted in whole minutes; ExportIcs puts them back for its stamp.
icaltimetype IcalTime(const civil::SystemTime& d, bool isDate) {
    icaltimetype t = icaltime_null_time();
    t.year = d.wYear;
    t.month = d.wMonth;
    t.day = d.wDay;
    if (!isDate) {
        t.hour = d.wHour;
        t.minute = d.wMinute;
        t.second = 0;
    }
    t.is_date = isDate ? 1 : 0;
    return t;
}

icaltimetype DateOf(int year, int month, int day) {
    civil::SystemTime d;
    d.wYear = year;
    d.wMonth = month;
    d.wDay = day;
    return IcalTime(d, true);
}

void AddText(icalcomponent* c, icalproperty* p) { icalcomponent_add_property(c, p); }

void AddX(icalcomponent* c, const char* name, const QString& value) {
    icalproperty* p = icalproperty_new_x(value.toUtf8().constData());
    icalproperty_set_x_name(p, name);
    icalcomponent_add_property(c, p);
}

// Times of one alarm's events on its wall clock: floating for the
// computer's own clock, with the place's zone for a world-clock alarm, in UTC
// for a place with a fixed offset.
class WallTimes {
public:
    // Zone counts from 1, so Zone 2 reads zones[1]; 0 or a number past the list leaves the members
    // at their defaults, which gives floating times.
    WallTimes(const AlarmEntry& e, const std::vector<IcsZone>& zones) {
        if (e.Zone >= 1 && e.Zone <= static_cast<int>(zones.size())) {
            const IcsZone& z = zones[static_cast<std::size_t>(e.Zone - 1)];
            if (!z.iana.isEmpty()) tzid_ = z.iana.toUtf8();
            else {
                utc_ = true;
                offset_ = z.offset;
            }
        }
    }
    // wallMinutes counts minutes on the alarm's own clock. With offset_ 540, 09:00 becomes 00:00
    // UTC, and 08:00 becomes 23:00 of the day before. For a named zone the wall time stays as it
    // is and carries no zone here, so the property must also go through Zoned.
    icaltimetype At(std::int64_t wallMinutes) const {
        if (!utc_) return IcalTime(civil::FromSeconds(wallMinutes * 60), false);
        icaltimetype t = IcalTime(civil::FromSeconds((wallMinutes - offset_) * 60), false);
        t.zone = icaltimezone_get_utc_timezone();
        return t;
    }
    // Gives a time property the zone of the place.
    icalproperty* Zoned(icalproperty* p) const {
        if (!tzid_.isEmpty()) icalproperty_add_parameter(p, icalparameter_new_tzid(tzid_.constData()));
        return p;
    }
    const QByteArray& Tzid() const { return tzid_; }

private:
    QByteArray tzid_;
    bool utc_ = false;
    std::int32_t offset_ = 0;
};

// The Month field as a BYMONTH list; empty means every month. -1 gives the odd and -2 the even
// months, and -3 to -8 are pairs half a year apart: -8 gives 1,7 and -3 gives 6,12.
QString MonthList(int month) {
    switch (month) {
    case 0: return QString();
    case -1: return QStringLiteral("1,3,5,7,9,11");
    case -2: return QStringLiteral("2,4,6,8,10,12");
    default:
        if (month >= -8 && month <= -3) return QStringLiteral("%1,%2").arg(month + 9).arg(month + 15);
        return QString::number(month);
    }
}

// Whether the schedule's pattern (before the holiday rule) has rings on this day.
bool PatternOnDay(const AlarmEntry& e, int year, int month, int day, int weekday) {
    // The fixed year and the weekday rule are not looked at: AddAlarmEvent asks only about alarms
    // that AlarmRecurrenceRule accepted, and that refuses both for dates.
    switch (e.Type) {
    case AlarmTypeDaily: return true;
    case AlarmTypeWeekday: return (e.Week & WeekBit(weekday)) != 0;
    case AlarmTypeDate: {
        const QString months = MonthList(e.Month);
        if (!months.isEmpty() && !months.split(u',').contains(QString::number(month))) return false;
        // Day 0 stands for the month's last day. Day 31 finds no match in a 30-day month, just as
        // BYMONTHDAY=31 skips it.
        return e.Day > 0 ? e.Day == day : day == civil::DaysInMonth(year, month);
    }
    default: return false;
    }
}

// Alarm 7 gives an id that begins alarm-00007. It depends on the number alone, so a later export
// names the same event even when the alarm's fields have changed.
QString AlarmUid(int number) { return QStringLiteral("alarm-%1@marvolin").arg(number, 5, 10, QChar(u'0')); }
QString DayUid(const char* kind, int y, int m, int d) {
    return QStringLiteral("%1-%2%3%4@marvolin")
        .arg(QLatin1String(kind))
        .arg(y, 4, 10, QChar(u'0'))
        .arg(m, 2, 10, QChar(u'0'))
        .arg(d, 2, 10, QChar(u'0'));
}

icalcomponent* NewEvent(const QString& uid, icaltimetype stamp) {
    icalcomponent* ev = icalcomponent_new(ICAL_VEVENT_COMPONENT);
    AddText(ev, icalproperty_new_uid(uid.toUtf8().constData()));
    AddText(ev, icalproperty_new_dtstamp(stamp));
    return ev;
}

void AddAlarmEvent(icalcomponent* cal, const IcsExportInput& in, int i, icaltimetype stamp) {
    const AlarmTable& table = *in.table;
    const AlarmEntry& e = table.entries[static_cast<std::size_t>(i)];
    const std::optional<QString> rule = AlarmRecurrenceRule(e);
    // With a rule, one ring is enough as the start; without one, up to kIcsListedRings are written
    // out.
    const std::vector<std::int64_t> rings = UpcomingRings(table, i, in.schedule, rule ? 1 : kIcsListedRings);
    if (rings.empty()) return;
    const WallTimes wall(e, in.zones);

    icalcomponent* ev = NewEvent(AlarmUid(i + 1), stamp);
    const QString first = FirstLine(e.MES, kAlarmTextCapacity);
    const QString summary = first.isEmpty() ? QStringLiteral("アラーム %1").arg(i + 1) : first;
    AddText(ev, icalproperty_new_summary(summary.toUtf8().constData()));
    if (!e.MES.isEmpty()) {
        QString text = e.MES;
        AddText(ev, icalproperty_new_description(text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).toUtf8().constData()));
    }
    AddText(ev, wall.Zoned(icalproperty_new_dtstart(wall.At(rings.front()))));
    AddText(ev, icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT));
    if (rule) {
        AddText(ev, icalproperty_new_rrule(icalrecurrencetype_from_string(rule->toLatin1().constData())));
        // The rings that the holiday rule refuses, in the days the export covers.
        const int holidayRule = ValidHolidayRule(e.Holiday);
        // The RRULE does not carry the holiday rule, so each ring that the pattern has but the
        // holiday rule refuses becomes an EXDATE. Days outside the pattern are skipped, as there
        // is no occurrence to take out.
        if (holidayRule != AlarmHolidayAny) {
            const HolidayDays* holidays = in.schedule.holidays.get();
            const std::int64_t firstDay = civil::FloorDiv(rings.front(), 1440);
            const std::int64_t lastDay = civil::DaysFromCivil(in.toYear, 12, 31);
            for (std::int64_t day = firstDay; day <= lastDay; ++day) {
                std::int64_t y;
                int m, d;
                civil::CivilFromDays(day, y, m, d);
                const int wd = civil::WeekdayFromDays(day);
                if (HolidayRuleAllows(holidayRule, holidays, static_cast<int>(y), m, d, wd) ||
                    !PatternOnDay(e, static_cast<int>(y), m, d, wd))
                    continue;
                // A negative Hour means every hour, so the loop runs from 0 to 23; otherwise it
                // runs once. Hour 7 and Minute 30 add 450 minutes to the day's start.
                for (int h = e.Hour < 0 ? 0 : e.Hour; h <= (e.Hour < 0 ? 23 : e.Hour); ++h) {
                    const std::int64_t ring = day * 1440 + h * 60 + e.Minute;
                    // Leaves out the hours of the first day that lie before DTSTART, and DTSTART
                    // itself.
                    if (ring > rings.front()) AddText(ev, wall.Zoned(icalproperty_new_exdate(wall.At(ring))));
                }
            }
        }
    } else {
        // Starts at 1 because rings[0] is already the DTSTART; 50 rings give 49 RDATE properties.
        for (std::size_t k = 1; k < rings.size(); ++k) {
            icaldatetimeperiodtype p;
            p.time = wall.At(rings[k]);
            p.period = icalperiodtype_null_period();
            AddText(ev, wall.Zoned(icalproperty_new_rdate(p)));
        }
    }
    // The alarm's own fields, so that an import gives the same alarm again.
    AddX(ev, kIcsNumberProperty, QString::number(i + 1));
    // Base64 keeps the text's line breaks, commas and semicolons away from iCalendar's escaping.
    AddX(ev, kIcsFieldsProperty, QString::fromLatin1(CopyAlarmText(e).toUtf8().toBase64()));
    AddX(ev, kIcsVolumeProperty, QString::number(e.Volume));
    if (e.Wake != 0) AddX(ev, kIcsWakeProperty, QStringLiteral("1"));

    icalcomponent* alarm = icalcomponent_new(ICAL_VALARM_COMPONENT);
    icaltriggertype trigger;
    // A null time makes libical write the duration instead, and a duration of zero rings at the
    // event's start.
    trigger.time = icaltime_null_time();
    trigger.duration = icaldurationtype_null_duration();
    AddText(alarm, icalproperty_new_trigger(trigger));
    if (e.Action == AlarmActionFile && !e.File.isEmpty()) {
        AddText(alarm, icalproperty_new_action(ICAL_ACTION_AUDIO));
        const QString url = e.File.contains(QStringLiteral("://")) ? e.File : QUrl::fromLocalFile(e.File).toString();
        icalattach* attach = icalattach_new_from_url(url.toUtf8().constData());
        AddText(alarm, icalproperty_new_attach(attach));
        // The property holds a reference of its own, so this drops only the one from creation.
        icalattach_unref(attach);
    } else {
        AddText(alarm, icalproperty_new_action(ICAL_ACTION_DISPLAY));
        AddText(alarm, icalproperty_new_description(summary.toUtf8().constData()));
    }
    icalcomponent_add_component(ev, alarm);
    icalcomponent_add_component(cal, ev);
}

icalcomponent* DayEvent(const char* kind, int y, int m, int d, const QString& summary, const QString& category,
                        icaltimetype stamp) {
    icalcomponent* ev = NewEvent(DayUid(kind, y, m, d), stamp);
    AddText(ev, icalproperty_new_summary(summary.toUtf8().constData()));
    icalproperty* start = icalproperty_new_dtstart(DateOf(y, m, d));
    icalproperty_add_parameter(start, icalparameter_new_value(ICAL_VALUE_DATE));
    AddText(ev, start);
    // DTEND is exclusive, so a one-day event ends on the next day. Adding 86400 seconds carries
    // over month and year ends: 31 December 2024 gives 1 January 2025.
    const civil::SystemTime next = civil::FromSeconds(civil::ToSeconds(y, m, d) + 86400);
    icalproperty* end = icalproperty_new_dtend(DateOf(next.wYear, next.wMonth, next.wDay));
    icalproperty_add_parameter(end, icalparameter_new_value(ICAL_VALUE_DATE));
    AddText(ev, end);
    AddText(ev, icalproperty_new_categories(category.toUtf8().constData()));
    AddText(ev, icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT));
    return ev;
}

void AddDayEvents(icalcomponent* cal, const IcsExportInput& in, icaltimetype stamp) {
    constexpr int kMargin = 7;  // as the month views mark substitute days across a month's ends
    for (int y = in.fromYear; y <= in.toYear; ++y) {
        for (int m = 1; m <= 12; ++m) {
            const int length = civil::DaysInMonth(y, m);
            // The run starts seven days before the 1st, at day -6, and ends seven days after the
            // month's last: a 30-day month gives 44 entries with the 1st at index 7.
            std::vector<CalendarDay> run = MakeDayRun(y, m, 1 - kMargin, length + 2 * kMargin);
            if (in.content.holidays && in.calendar) MarkDays(run, *in.calendar);
            // Only the month's own days are written; a margin day belongs to a neighbouring month
            // and would be exported twice.
            for (int k = kMargin; k < kMargin + length; ++k) {
                const CalendarDay& d = run[static_cast<std::size_t>(k)];
                if (in.content.holidays && in.calendar) {
                    if (const int rule = HolidayRuleIndex(d.holidayMark); rule >= 0) {
                        const QString name = in.calendar->holidays[static_cast<std::size_t>(rule)].name;
                        icalcomponent_add_component(
                            cal, DayEvent("holiday", y, m, d.wDay, name, QStringLiteral("祝日"), stamp));
                    }
                }
                civil::SystemTime date;
                date.wYear = y;
                date.wMonth = m;
                date.wDay = d.wDay;
                if (in.content.rokuyo) {
                    const int rokuyo = LunarDate(date);
                    if (rokuyo >= 0)
                        icalcomponent_add_component(
                            cal, DayEvent("rokuyo", y, m, d.wDay, RokuyoName(rokuyo), QStringLiteral("六曜"), stamp));
                }
                if (in.content.dayMarks) {
                    const int rokuyo = LunarDate(date);
                    const QString lunar = LunarDateText(y, m, d.wDay);
                    // Needs both values, since the summary joins them; a day lacking either gets
                    // no event.
                    if (rokuyo >= 0 && !lunar.isEmpty()) {
                        icalcomponent* ev = DayEvent("day", y, m, d.wDay, RokuyoName(rokuyo) + u' ' + lunar,
                                                     QStringLiteral("暦"), stamp);
                        AddX(ev, kIcsRokuyoProperty, RokuyoName(rokuyo));
                        AddX(ev, kIcsLunarProperty, lunar);
                        icalcomponent_add_component(cal, ev);
                    }
                }
                if (in.content.lunar) {
                    const QString lunar = LunarDateText(y, m, d.wDay);
                    if (!lunar.isEmpty())
                        icalcomponent_add_component(cal, DayEvent("lunar", y, m, d.wDay, QStringLiteral("旧暦 ") + lunar,
                                                                  QStringLiteral("旧暦"), stamp));
                }
            }
        }
    }
}

// The place's zone as a VTIMEZONE named by its tz database name.
icalcomponent* ZoneComponent(const QByteArray& iana) {
    icaltimezone* zone = icaltimezone_get_builtin_timezone(iana.constData());
    if (!zone) return nullptr;
    icalcomponent* c = icaltimezone_get_component(zone);
    if (!c) return nullptr;
    // The zone's own component belongs to the library, while the calendar frees what is added to
    // it, so a copy is handed out.
    c = icalcomponent_new_clone(c);
    // Built-in zones can carry a longer TZID than their tz database name. The id must equal the
    // TZID parameter that Zoned writes, or readers cannot link event and zone.
    if (icalproperty* id = icalcomponent_get_first_property(c, ICAL_TZID_PROPERTY)) icalproperty_set_tzid(id, iana.constData());
    return c;
}

}  // namespace

const char* IcsProductId() { return "-//Dornwerk//Marvolin " MARVOLIN_VERSION "//JA"; }

// Names are matched without regard to case or surrounding blanks, and repeats do no harm. The
// first unknown name ends the parse and is handed back as it was given; an empty entry counts as
// unknown.
std::optional<IcsContent> ParseIcsCategories(const QStringList& names, QString* unknown) {
    if (names.isEmpty()) return IcsContent{};
    IcsContent c{false, false, false, false, false};
    for (const QString& n : names) {
        const QString name = n.trimmed().toLower();
        if (name == QLatin1String("alarms")) c.alarms = true;
        else if (name == QLatin1String("holidays")) c.holidays = true;
        else if (name == QLatin1String("rokuyo")) c.rokuyo = true;
        else if (name == QLatin1String("lunar")) c.lunar = true;
        else if (name == QLatin1String("daymarks")) c.dayMarks = true;
        else {
            if (unknown) *unknown = n;
            return std::nullopt;
        }
    }
    return c;
}

std::optional<QString> AlarmRecurrenceRule(const AlarmEntry& e) {
    // Only on holidays: the coming rings say it better than a rule that
    // excepts every other day.
    if (ValidHolidayRule(e.Holiday) == AlarmHolidayOnlyHolidays) return std::nullopt;
    // The rule itself names no hour or minute; they come from the event's DTSTART.
    const bool hourly = e.Hour < 0;
    switch (e.Type) {
    case AlarmTypeDaily: return hourly ? QStringLiteral("FREQ=HOURLY") : QStringLiteral("FREQ=DAILY");
    case AlarmTypeWeekday: {
        QStringList days;
        for (int w = 0; w < 7; ++w)
            if (e.Week & WeekBit(w)) days << QLatin1String(kDayNames[w]);
        if (days.isEmpty()) return std::nullopt;
        return QStringLiteral("FREQ=%1;BYDAY=%2").arg(hourly ? QStringLiteral("HOURLY") : QStringLiteral("WEEKLY"),
                                                       days.join(u','));
    }
    case AlarmTypeDate: {
        if (e.WeekdayRule != 0 || e.Year != 0 || e.Month > 12 || e.Month < -8 || e.Day < 0 || e.Day > 31)
            return std::nullopt;
        const QString months = MonthList(e.Month);
        const QString day = QString::number(e.Day > 0 ? e.Day : -1);
        // Month 5 with Day 3 gives FREQ=YEARLY;BYMONTH=5;BYMONTHDAY=3. Month -8 with Day 0 gives
        // FREQ=MONTHLY;BYMONTH=1,7;BYMONTHDAY=-1, the last day of January and of July.
        QString freq = hourly ? QStringLiteral("HOURLY") : e.Month > 0 ? QStringLiteral("YEARLY") : QStringLiteral("MONTHLY");
        QString r = QStringLiteral("FREQ=") + freq;
        if (!months.isEmpty()) r += QStringLiteral(";BYMONTH=") + months;
        return r + QStringLiteral(";BYMONTHDAY=") + day;
    }
    default: return std::nullopt;
    }
}

QByteArray ExportIcs(const IcsExportInput& in) {
    // Every libical function used below is reached through the loaded table, so this test must
    // come first.
    if (!IcalLibraryLoaded()) return {};
    icalcomponent* cal = icalcomponent_new(ICAL_VCALENDAR_COMPONENT);
    AddText(cal, icalproperty_new_version("2.0"));
    AddText(cal, icalproperty_new_prodid(IcsProductId()));
    AddText(cal, icalproperty_new_calscale("GREGORIAN"));
    const civil::SystemTime s = civil::FromSeconds(in.stampUtcSeconds);
    icaltimetype stamp = IcalTime(s, false);
    // IcalTime set the seconds to 0 and left no zone; DTSTAMP has to be in UTC.
    stamp.second = s.wSecond;
    stamp.zone = icaltimezone_get_utc_timezone();

    // The zones of the world-clock alarms first, so that readers know them
    // before the events that name them.
    QSet<QByteArray> zones;
    if (in.content.alarms && in.table) {
        for (const AlarmEntry& e : in.table->entries) {
            const WallTimes wall(e, in.zones);
            if ((e.ON & AlarmOnEnabled) && !wall.Tzid().isEmpty() && !zones.contains(wall.Tzid())) {
                // Marked as seen even if ZoneComponent finds nothing, so a name shared by several
                // alarms is looked up and written once at most.
                zones.insert(wall.Tzid());
                if (icalcomponent* z = ZoneComponent(wall.Tzid())) icalcomponent_add_component(cal, z);
            }
        }
        for (int i = 0; i < in.table->Count(); ++i)
            if (in.table->entries[static_cast<std::size_t>(i)].ON & AlarmOnEnabled) AddAlarmEvent(cal, in, i, stamp);
    }
    if (in.content.holidays || in.content.rokuyo || in.content.lunar || in.content.dayMarks) AddDayEvents(cal, in, stamp);

    char* text = icalcomponent_as_ical_string_r(cal);
    QByteArray out(text);
    icalmemory_free_buffer(text);
    icalcomponent_free(cal);
    return out;
}
