/*
 * Turns the bytes of an iCalendar file into alarms of an alarm table. ImportIcs parses the bytes
 * and walks the events: one carrying the program's own fields is restored from them, another has
 * its start and trigger brought to the computer's wall clock and its rule compared with what an
 * alarm can express. A rule that fits is mapped whole; otherwise the next occurrence becomes a
 * one-time alarm. Links between alarms and ring times are settled only after the last event,
 * because they need the final places. Until then the work stays in a copy of the table.
 */
#include "ical/ics_import.h"

#include "alarm/alarm_clipboard_text.h"
#include "alarm/alarm_edits.h"
#include "ical/ical_library.h"
#include "ical/ics_names.h"
#include "platform/civil_time.h"
#include "zone/zone_entry.h"

#include <QDateTime>
#include <QMap>
#include <QTimeZone>
#include <algorithm>
#include <memory>

namespace {

constexpr int kOccurrenceSteps = 100000;  // bound of the search for a next occurrence
constexpr int kFirstAlarmYear = 1991;     // a fixed year is stored as year - 1990, 0 meaning every year

// Deleter for the parsed tree. Freeing the root frees its children too, so the calendar and event
// pointers taken from it are borrowed and must not be freed or kept past the root.
struct Freer {
    void operator()(icalcomponent* c) const { icalcomponent_free(c); }
};

// A place that holds no alarm of the user's: off, without a message or
// parameters, and with no file or the one a new alarm gets.
bool IsFree(const AlarmTable& table, const AlarmEntry& e) {
    return !(e.ON & AlarmOnEnabled) && e.MES.isEmpty() && (e.File.isEmpty() || e.File == table.NewAlarm.File) &&
           e.Param.isEmpty();
}

QString PropertyText(icalcomponent* c, icalproperty_kind kind) {
    icalproperty* p = icalcomponent_get_first_property(c, kind);
    // The returned text lies in a buffer that libical reuses, so it is copied into a QString at
    // once.
    const char* v = p ? icalproperty_get_value_as_string(p) : nullptr;
    return v ? QString::fromUtf8(v) : QString();
}

// Finds an extension property by name, ignoring case; the first match wins. A missing property and
// one without a value both give an empty string.
QString XText(icalcomponent* c, const char* name) {
    for (icalproperty* p = icalcomponent_get_first_property(c, ICAL_X_PROPERTY); p;
         p = icalcomponent_get_next_property(c, ICAL_X_PROPERTY)) {
        const char* n = icalproperty_get_x_name(p);
        if (n && qstricmp(n, name) == 0) {
            const char* v = icalproperty_get_x(p);
            return v ? QString::fromUtf8(v) : QString();
        }
    }
    return QString();
}

// A zone name as calendars write it: the tz database name, perhaps behind a
// prefix of the writer's own ("/example.org/Europe/London").
QTimeZone ZoneNamed(const QString& tzid) {
    QString name = tzid;
    while (!name.isEmpty()) {
        const QTimeZone zone(name.toUtf8());
        if (zone.isValid()) return zone;
        // Searching from index 1 steps over a leading slash: "/example.org/Europe/London" finds
        // the slash at 12 and retries with "Europe/London". Each round shortens the name, so the
        // loop ends.
        const qsizetype slash = name.indexOf(u'/', 1);
        if (slash < 0) break;
        name = name.mid(slash + 1);
    }
    return QTimeZone();
}

// The moment t on the computer's wall clock, in seconds since 1970.
std::int64_t LocalSeconds(icaltimetype t, const QString& tzid) {
    // The fields as written, read as if no zone existed. This is the result for floating times and
    // also for a TZID that names no zone known here.
    const std::int64_t wall = civil::ToSeconds(t.year, t.month, t.day, t.hour, t.minute, t.second);
    QDateTime at;
    if (icaltime_is_utc(t)) at = QDateTime(QDate(t.year, t.month, t.day), QTime(t.hour, t.minute, t.second), QTimeZone::utc());
    else if (const QTimeZone zone = ZoneNamed(tzid); !tzid.isEmpty() && zone.isValid())
        at = QDateTime(QDate(t.year, t.month, t.day), QTime(t.hour, t.minute, t.second), zone);
    else return wall;  // floating: the reader's own clock
    // Converts the instant to the local zone, then counts its fields as plain wall seconds: 09:00
    // UTC on a computer at UTC+9 gives the seconds of 18:00. Results are therefore comparable with
    // each other and with ClockSeconds, but are not UTC timestamps.
    const QDateTime local = at.toLocalTime();
    return civil::ToSeconds(local.date().year(), local.date().month(), local.date().day(), local.time().hour(),
                            local.time().minute(), local.time().second());
}

QString TzidOf(icalproperty* p) {
    icalparameter* tz = p ? icalproperty_get_first_parameter(p, ICAL_TZID_PARAMETER) : nullptr;
    const char* v = tz ? icalparameter_get_tzid(tz) : nullptr;
    return v ? QString::fromUtf8(v) : QString();
}

// Length of a libical BY... list, which ends at a marker value. The bound N matters because a
// completely filled array has no marker.
template <std::size_t N>
int Used(const short (&array)[N]) {
    int n = 0;
    while (n < static_cast<int>(N) && array[n] != ICAL_RECURRENCE_ARRAY_MAX) ++n;
    return n;
}

// Month code of a BYMONTH list, or nullopt when no code says it.
std::optional<int> MonthCode(const icalrecurrencetype& r) {
    const int n = Used(r.by_month);
    QList<int> months;
    for (int k = 0; k < n; ++k) months << r.by_month[k];
    // Sorted so that the comparisons below do not depend on the order in which the rule lists its
    // months.
    std::sort(months.begin(), months.end());
    if (n == 0) return 0;
    if (months == QList<int>{1, 3, 5, 7, 9, 11}) return -1;
    if (months == QList<int>{2, 4, 6, 8, 10, 12}) return -2;
    // Two months half a year apart share one code, the earlier month minus 9: {1, 7} gives -8 and
    // {6, 12} gives -3, clear of the -1 and -2 used for odd and even months.
    if (n == 2 && months[0] >= 1 && months[0] <= 6 && months[1] == months[0] + 6) return months[0] - 9;
    if (n == 1) return months[0];
    return std::nullopt;
}

// Result of MapRule; the alarm means something only when exact is true.
struct Mapped {
    bool exact = false;
    AlarmEntry alarm;
};

// The alarm schedule that equals the rule, for an event starting at `start`
// (the computer's wall clock, the trigger applied) `dayShift` days from the
// event's own start day.
Mapped MapRule(const icalrecurrencetype& r, const civil::SystemTime& start, const civil::SystemTime& eventStart,
               int dayShift, AlarmEntry e) {
    Mapped m;
    e.Hour = static_cast<std::int16_t>(start.wHour);
    e.Minute = static_cast<std::int16_t>(start.wMinute);
    // An alarm has no counterpart for an end, a count or these finer selectors, so a rule using
    // one of them is left to the next-occurrence path.
    const bool plain = r.count == 0 && icaltime_is_null_time(r.until) && Used(r.by_set_pos) == 0 &&
                       Used(r.by_second) == 0 && Used(r.by_minute) == 0 && Used(r.by_hour) == 0 &&
                       Used(r.by_year_day) == 0 && Used(r.by_week_no) == 0;
    if (!plain) return m;
    const int days = Used(r.by_day);
    int week = 0;
    for (int k = 0; k < days; ++k) {
        // A numbered weekday, such as the second Monday (2MO), is no plain weekly pattern.
        if (icalrecurrencetype_day_position(r.by_day[k]) != 0) return m;
        const int w = static_cast<int>(icalrecurrencetype_day_day_of_week(r.by_day[k])) - 1;  // 0 Sunday
        // Moves the weekday along with the trigger. A Sunday event (0) reminded the day before has
        // dayShift -1: -1 % 7 stays -1 in C++, and adding 7 gives 6, Saturday. The outer % 7
        // brings results of 7 or more back into 0..6.
        week |= WeekBit(((w + dayShift) % 7 + 7) % 7);
    }
    const int monthDays = Used(r.by_month_day);
    switch (r.freq) {
    case ICAL_HOURLY_RECURRENCE:
    case ICAL_DAILY_RECURRENCE:
    case ICAL_WEEKLY_RECURRENCE:
        if (r.interval != 1 || monthDays != 0 || Used(r.by_month) != 0) return m;
        // Hour -1 takes the place of a fixed hour, so only the minute of the start remains in the
        // schedule.
        if (r.freq == ICAL_HOURLY_RECURRENCE) e.Hour = -1;
        // Without BYDAY the weekday comes from the start, which already includes the trigger;
        // dayShift must not be applied again.
        if (r.freq == ICAL_WEEKLY_RECURRENCE && days == 0) week = WeekBit(start.wDayOfWeek);
        e.Type = week != 0 ? AlarmTypeWeekday : AlarmTypeDaily;
        if (week != 0) e.Week = static_cast<std::int16_t>(week);
        break;
    case ICAL_MONTHLY_RECURRENCE:
    case ICAL_YEARLY_RECURRENCE: {
        // A shift by days cannot be carried over to a day of the month: the day before the 1st is
        // the 28th, 29th, 30th or 31st depending on the month.
        if (days != 0 || monthDays > 1 || dayShift != 0) return m;
        const int day = monthDays == 1 ? r.by_month_day[0] : eventStart.wDay;
        // Of the negative days only -1, the last day of the month, can be expressed; it is stored
        // as day 0 below.
        if (day != -1 && (day < 1 || day > 31)) return m;
        std::optional<int> code;
        if (r.freq == ICAL_YEARLY_RECURRENCE) {
            if (r.interval != 1) return m;
            // A day of the month without months is that day of every month.
            if (Used(r.by_month) == 0) code = monthDays == 1 ? 0 : eventStart.wMonth;
            else code = MonthCode(r);
        } else if (Used(r.by_month) != 0) {
            if (r.interval != 1) return m;
            code = MonthCode(r);
        } else if (r.interval == 1) {
            code = 0;
        } else if (r.interval == 2) {
            // Steps of two months never change parity, as December to February shows, so the
            // event's first month decides between odd and even.
            code = eventStart.wMonth % 2 == 1 ? -1 : -2;
        } else if (r.interval == 6) {
            // Gives the same pair code as MonthCode: a start in October is (10 - 1) % 6 + 1 - 9 =
            // -5, as {4, 10} gives 4 - 9.
            code = (eventStart.wMonth - 1) % 6 + 1 - 9;
        }
        // Reached without a code for monthly intervals other than 1, 2 and 6, and for month lists
        // that MonthCode cannot express.
        if (!code) return m;
        e.Type = AlarmTypeDate;
        e.Month = static_cast<std::int16_t>(*code);
        e.Day = static_cast<std::int16_t>(day == -1 ? 0 : day);
        break;
    }
    default: return m;
    }
    m.exact = true;
    m.alarm = e;
    return m;
}

// A date alarm for one moment (fixed year), or false when the year cannot be stored.
bool OnceAt(std::int64_t seconds, AlarmEntry& e) {
    const civil::SystemTime d = civil::FromSeconds(seconds);
    // Keeps the stored year within 1..32767: 2024 becomes 34, while 1990 would become 0 and ring
    // every year. The entry is still untouched when this returns false.
    if (d.wYear < kFirstAlarmYear || d.wYear > 1990 + 32767) return false;
    e.Type = AlarmTypeDate;
    e.Year = static_cast<std::int16_t>(d.wYear - 1990);
    e.Month = static_cast<std::int16_t>(d.wMonth);
    e.Day = static_cast<std::int16_t>(d.wDay);
    e.Hour = static_cast<std::int16_t>(d.wHour);
    e.Minute = static_cast<std::int16_t>(d.wMinute);
    return true;
}

// The event's first occurrence after `now` (wall seconds of the event's own
// clock, like `start`), 0 when there is none within the search's bound.
std::int64_t NextOccurrence(const icalrecurrencetype& r, icaltimetype dtstart, std::int64_t nowWall) {
    icalrecur_iterator* it = icalrecur_iterator_new(r, dtstart);
    if (!it) return 0;
    std::int64_t found = 0;
    for (int k = 0; k < kOccurrenceSteps; ++k) {
        // The iterator yields times on the clock of dtstart, without zone conversion, so nowWall
        // must be on that clock too.
        const icaltimetype t = icalrecur_iterator_next(it);
        if (icaltime_is_null_time(t)) break;
        const std::int64_t s = civil::ToSeconds(t.year, t.month, t.day, t.hour, t.minute, t.second);
        // Strictly later: an occurrence falling exactly on nowWall counts as past.
        if (s > nowWall) {
            found = s;
            break;
        }
    }
    icalrecur_iterator_free(it);
    return found;
}

// Hands out places in the table it refers to, moving only forward. The cursor goes past each place
// given, so a place is not handed out twice even when the alarm put there still looks free.
struct Placed {
    AlarmTable& table;
    int cursor = 0;
    // The index of the next free place, a new one after the end, or -1 at the limit.
    int Take() {
        for (; cursor < table.Count(); ++cursor)
            if (IsFree(table, table.entries[static_cast<std::size_t>(cursor)])) return cursor++;
        if (table.Count() >= kMaxAlarms) return -1;
        // The player slots and pending messages run parallel to the entries, so all three grow
        // together and AlarmNumber follows the new count.
        table.entries.push_back(table.Template);
        table.playerSlots.push_back(0);
        table.pendingMessages.push_back(PendingMessage{});
        table.AlarmNumber = static_cast<std::int16_t>(table.Count());
        cursor = table.Count();
        return table.Count() - 1;
    }
};

QString Quoted(const QString& summary) { return QStringLiteral("「%1」").arg(summary.left(40)); }

}  // namespace

QString IcsImportReport::Text() const {
    if (!ok) return error;
    QString s = QStringLiteral("%1 件の予定をアラームにしました。").arg(added);
    if (approximate > 0) s += QStringLiteral("うち %1 件は次の 1 回だけの近似です。").arg(approximate);
    for (const QString& line : lines) s += u'\n' + line;
    return s;
}

IcsImportReport ImportIcs(const QByteArray& bytes, AlarmTable& table, const IcsImportOptions& options) {
    IcsImportReport report;
    if (!bytes.contains("BEGIN:VCALENDAR")) {
        report.error = QStringLiteral("iCalendar のファイルではありません。");
        return report;
    }
    if (!IcalLibraryLoaded()) {
        report.error = QStringLiteral("iCalendar を読むライブラリを読み込めません (%1)。")
                           .arg(QString::fromLocal8Bit(IcalLibraryError()));
        return report;
    }
    // The root owns the whole parsed tree until the function returns; cal and the events below
    // only point into it.
    const std::unique_ptr<icalcomponent, Freer> root(icalparser_parse_string(bytes.constData()));
    icalcomponent* cal = root.get();
    // libical wraps several top-level components in an XROOT; only the first calendar inside it is
    // imported.
    if (cal && icalcomponent_isa(cal) == ICAL_XROOT_COMPONENT)
        cal = icalcomponent_get_first_component(cal, ICAL_VCALENDAR_COMPONENT);
    // A calendar cut short (no end of the calendar) is damaged, whatever the parser made of it.
    if (!cal || icalcomponent_isa(cal) != ICAL_VCALENDAR_COMPONENT || !bytes.contains("END:VCALENDAR")) {
        report.error = QStringLiteral("iCalendar のファイルが壊れています。");
        return report;
    }

    // The work goes into a copy, so that a refused file changes nothing.
    AlarmTable work = table;
    Placed places{work};
    int group = options.group;
    // Without a chosen group, events from other programs join the group of the first free place,
    // or group 0 when no place is free.
    if (group < 0) {
        group = 0;
        for (const AlarmEntry& e : work.entries)
            if (IsFree(work, e)) {
                group = e.Group;
                break;
            }
    }
    QMap<int, int> ownNumbers;  // exported number -> new index
    std::vector<int> added;
    QMap<QString, int> skipped;
    const std::int64_t nowLocal = options.schedule.ClockSeconds;
    const int zoneCount = options.schedule.zones ? static_cast<int>(options.schedule.zones->entries.size()) : 0;

    for (icalcomponent* ev = icalcomponent_get_first_component(cal, ICAL_VEVENT_COMPONENT); ev;
         ev = icalcomponent_get_next_component(cal, ICAL_VEVENT_COMPONENT)) {
        const QString summary = PropertyText(ev, ICAL_SUMMARY_PROPERTY);
        AlarmEntry e = work.Template;
        bool approximate = false;

        const QString fields = XText(ev, kIcsFieldsProperty);
        AlarmEntry own;
        // The program's own fields win over DTSTART and RRULE. If they cannot be decoded, the
        // event is read like one from any other program.
        if (!fields.isEmpty() &&
            PasteAlarmText(QString::fromUtf8(QByteArray::fromBase64(fields.toLatin1())), work.Template, zoneCount, own)) {
            e = own;
            // The old ring time is dropped; it is worked out anew after all alarms are placed.
            e.Next = 0;
            bool volumeOk = false;
            const int volume = XText(ev, kIcsVolumeProperty).toInt(&volumeOk);
            // An absent, unreadable or out-of-range volume leaves the one the entry already has.
            if (volumeOk && volume >= 0 && volume <= 1000) e.Volume = static_cast<std::int16_t>(volume);
            e.Wake = static_cast<std::int16_t>(XText(ev, kIcsWakeProperty).trimmed() == QLatin1String("1"));
            if (options.group >= 0) e.Group = static_cast<std::int16_t>(options.group);
        } else {
            icalproperty* startProperty = icalcomponent_get_first_property(ev, ICAL_DTSTART_PROPERTY);
            const icaltimetype dtstart = startProperty ? icalproperty_get_dtstart(startProperty) : icaltime_null_time();
            // An all-day event has a date but no time of day to ring at. Skipped events are
            // counted by reason and reported in one line per reason.
            if (icaltime_is_null_time(dtstart) || dtstart.is_date) {
                ++skipped[dtstart.is_date ? QStringLiteral("終日の予定") : QStringLiteral("開始時刻のない予定")];
                continue;
            }
            const QString tzid = TzidOf(startProperty);
            const std::int64_t eventStart = LocalSeconds(dtstart, tzid);
            // The reminder's moment: the first VALARM's trigger, before or after the start.
            std::int64_t start = eventStart;
            if (icalcomponent* valarm = icalcomponent_get_first_component(ev, ICAL_VALARM_COMPONENT)) {
                if (icalproperty* trig = icalcomponent_get_first_property(valarm, ICAL_TRIGGER_PROPERTY)) {
                    // A trigger is either an absolute time or a signed duration: -PT15M is -900
                    // seconds and turns a 10:00 start into 09:45.
                    const icaltriggertype t = icalproperty_get_trigger(trig);
                    if (!icaltime_is_null_time(t.time)) start = LocalSeconds(t.time, TzidOf(trig));
                    else start += icaldurationtype_as_int(t.duration);
                }
            }
            e.ON = AlarmOnEnabled;
            e.Group = static_cast<std::int16_t>(group);
            e.MES = summary.left(kAlarmTextCapacity - 1);
            const civil::SystemTime s = civil::FromSeconds(start);
            // Counts midnights crossed, not full days: a 00:10 event reminded 15 minutes earlier
            // rings at 23:55, which is dayShift -1.
            const int dayShift = static_cast<int>(civil::FloorDiv(start, 86400) - civil::FloorDiv(eventStart, 86400));
            icalproperty* rrule = icalcomponent_get_first_property(ev, ICAL_RRULE_PROPERTY);
            if (!rrule) {
                if (!OnceAt(start, e)) {
                    ++skipped[QStringLiteral("%1年より前の予定").arg(kFirstAlarmYear)];
                    continue;
                }
            } else {
                const icalrecurrencetype r = icalproperty_get_rrule(rrule);
                const Mapped mapped = MapRule(r, s, civil::FromSeconds(eventStart), dayShift, e);
                if (mapped.exact) {
                    e = mapped.alarm;
                } else {
                    // No alarm schedule equals the rule: the alarm of the next occurrence.
                    const std::int64_t offset = start - eventStart;
                    const std::int64_t wallStart =
                        civil::ToSeconds(dtstart.year, dtstart.month, dtstart.day, dtstart.hour, dtstart.minute, dtstart.second);
                    const std::int64_t shiftToLocal = eventStart - wallStart;
                    // Now is carried back to the event's own clock and start. For 09:00 UTC at
                    // UTC+9 with a 15-minute reminder, offset is -900 and shiftToLocal 32400; at
                    // 17:50 local the limit becomes 09:05, so today's 09:00, whose reminder was at
                    // 17:45, is passed over. The result is carried forward by the same two
                    // amounts.
                    const std::int64_t next = NextOccurrence(r, dtstart, nowLocal - offset - shiftToLocal);
                    if (next == 0 || !OnceAt(next + shiftToLocal + offset, e)) {
                        report.lines << QStringLiteral("%1: これから先の日時がないため、読み込みませんでした。").arg(Quoted(summary));
                        continue;
                    }
                    approximate = true;
                    report.lines << QStringLiteral("%1: 繰り返し (%2) はアラームの指定で表せないため、次の 1 回 (%3) のアラームにしました。")
                                        .arg(Quoted(summary), QString::fromUtf8(icalproperty_get_value_as_string(rrule)),
                                             QStringLiteral("%1/%2/%3 %4:%5")
                                                 .arg(e.Year + 1990).arg(e.Month).arg(e.Day).arg(e.Hour)
                                                 .arg(e.Minute, 2, 10, QChar(u'0')));
                }
            }
        }
        // A place is taken only once the alarm is complete, so events skipped above use none up.
        const int at = places.Take();
        if (at < 0) {
            ++skipped[QStringLiteral("アラームの数が上限 (%1) に達したため読み込めなかった予定").arg(kMaxAlarms)];
            continue;
        }
        work.entries[static_cast<std::size_t>(at)] = e;
        added.push_back(at);
        if (approximate) ++report.approximate;
        bool numberOk = false;
        const int number = XText(ev, kIcsNumberProperty).toInt(&numberOk);
        if (numberOk && !fields.isEmpty()) ownNumbers[number] = at;
    }

    // Relative alarms of an export follow the alarms they followed there.
    for (const int at : added) {
        AlarmEntry& e = work.entries[static_cast<std::size_t>(at)];
        // RelTarget counts from 1 while indexes count from 0: if exported alarm 3 landed at index
        // 7, a target of 3 becomes 8. This waits for the loop above because an alarm may come
        // before the one it follows.
        if (e.Type == AlarmTypeRelative && ownNumbers.contains(e.RelTarget))
            e.RelTarget = static_cast<std::int16_t>(ownNumbers[e.RelTarget] + 1);
    }
    // Puts relative alarms last, so that the ring times of the other alarms are set before theirs;
    // otherwise the file's order is kept.
    std::stable_sort(added.begin(), added.end(), [&](int a, int b) {
        return work.entries[static_cast<std::size_t>(a)].Type != AlarmTypeRelative &&
               work.entries[static_cast<std::size_t>(b)].Type == AlarmTypeRelative;
    });
    for (const int at : added) work.entries[static_cast<std::size_t>(at)].Next = NextRingTime(work, at, options.schedule);

    for (auto it = skipped.cbegin(); it != skipped.cend(); ++it)
        report.lines << QStringLiteral("%1 %2 件は読み込みませんでした。").arg(it.key()).arg(it.value());
    report.added = static_cast<int>(added.size());
    report.ok = true;
    // The only write to the caller's table; every refusal returns before it.
    table = std::move(work);
    return report;
}
