// The iCalendar export's recurrence rules and holiday exceptions, and the
// import's mapping of rules to alarm schedules, its places in the table and
// its refusals.
#include "alarm/alarm_edits.h"
#include "calendar/holiday_days.h"
#include "calendar/holiday_file.h"
#include "ical/ics_export.h"
#include "ical/ics_import.h"
#include "support/qt_print.h"

#include <gtest/gtest.h>

namespace {

// Whole minutes are enough here, so the seconds part is fixed at 0, and a call with only a date
// means midnight. The result counts seconds, while an alarm's Next counts minutes, so comparing
// the two needs a division by 60.
std::int64_t Sec(int y, int mo, int d, int h = 0, int mi = 0) { return civil::ToSeconds(y, mo, d, h, mi, 0); }

// The fields carry their own encoding. Type is 0 for a date, 1 for weekdays, 2 for daily, 3 for
// relative and 4 for random. Hour -1 means every hour. Month 0 means every month, -1 the odd
// months, -2 the even ones and -8 January and July; day 0 is the month's end. Week is a bit mask
// running from Sunday at 64 down to Saturday at 1, so 127 is the whole week and 42 = 32 + 8 + 2 is
// Monday, Wednesday and Friday.
AlarmEntry Alarm(int type, int month, int day, int hour, int minute, int week = 127) {
    AlarmEntry e;
    e.ON = AlarmOnEnabled;
    e.Type = type;
    e.Month = static_cast<std::int16_t>(month);
    e.Day = static_cast<std::int16_t>(day);
    e.Hour = static_cast<std::int16_t>(hour);
    e.Minute = static_cast<std::int16_t>(minute);
    e.Week = static_cast<std::int16_t>(week);
    return e;
}

// One row of the export table: the name is printed when the row fails, and the alarm is turned
// into a rule and compared with the expected text.
struct RuleCase {
    const char* name;
    AlarmEntry alarm;
    const char* rule;  // nullptr: none says it
};

// Takes the alarm by value and returns the changed copy, so a row can adjust a field that Alarm()
// has no parameter for. The change is a plain function pointer, so a lambda passed here must not
// capture anything.
AlarmEntry With(AlarmEntry e, void (*change)(AlarmEntry&)) {
    change(e);
    return e;
}

TEST(IcsExport, RecurrenceRuleOfEachSchedule) {
    // For the daily and weekday types the month and day arguments are only fillers: the expected
    // rules name neither. The weekend row shows the mask at work, as 65 = 64 + 1 gives SU,SA.
    const RuleCase cases[] = {
        {"daily", Alarm(2, 1, 1, 7, 0), "FREQ=DAILY"},
        {"every hour", Alarm(2, 1, 1, -1, 15), "FREQ=HOURLY"},
        {"月水金", Alarm(1, 1, 1, 6, 45, 42), "FREQ=WEEKLY;BYDAY=MO,WE,FR"},
        {"weekend every hour", Alarm(1, 1, 1, -1, 5, 65), "FREQ=HOURLY;BYDAY=SU,SA"},
        {"every month", Alarm(0, 0, 15, 12, 0), "FREQ=MONTHLY;BYMONTHDAY=15"},
        {"month end", Alarm(0, 0, 0, 9, 0), "FREQ=MONTHLY;BYMONTHDAY=-1"},
        {"odd months", Alarm(0, -1, 5, 6, 30), "FREQ=MONTHLY;BYMONTH=1,3,5,7,9,11;BYMONTHDAY=5"},
        {"1,7月", Alarm(0, -8, 15, 8, 0), "FREQ=MONTHLY;BYMONTH=1,7;BYMONTHDAY=15"},
        {"yearly", Alarm(0, 2, 29, 8, 0), "FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=29"},
        {"every hour of a date", Alarm(0, 5, 5, -1, 30), "FREQ=HOURLY;BYMONTH=5;BYMONTHDAY=5"},
        {"moved off weekends", With(Alarm(0, 0, 10, 7, 0), [](AlarmEntry& e) { e.WeekdayRule = 1; }), nullptr},
        {"a fixed year", With(Alarm(0, 12, 24, 20, 0), [](AlarmEntry& e) { e.Year = 37; }), nullptr},
        {"only on holidays", With(Alarm(2, 1, 1, 7, 0), [](AlarmEntry& e) { e.Holiday = 2; }), nullptr},
        {"not on holidays", With(Alarm(2, 1, 1, 7, 0), [](AlarmEntry& e) { e.Holiday = 1; }), "FREQ=DAILY"},
        {"relative", Alarm(3, 1, 1, 0, 0), nullptr},
        {"random", Alarm(4, 1, 1, 0, 0), nullptr},
    };
    for (const RuleCase& c : cases) {
        // An empty optional means that no single rule can express the schedule, which is a valid
        // answer and not an error.
        const std::optional<QString> rule = AlarmRecurrenceRule(c.alarm);
        if (c.rule) {
            // The fallback text makes a missing rule fail as a readable mismatch, where
            // dereferencing the empty optional would be undefined.
            EXPECT_EQ(rule.value_or(QStringLiteral("(none)")), QString::fromLatin1(c.rule)) << c.name;
        } else {
            EXPECT_FALSE(rule) << c.name << " " << rule.value_or(QString()).toStdString();
        }
    }
}

// Reads the calendar from the source tree through a path fixed at build time. The holiday dates
// and counts expected below therefore depend on that file's contents, and editing its 2027 entries
// can change them.
struct Shipped {
    HolidayCalendar calendar;
    Shipped() { LoadHolidayFile(QStringLiteral(MARVOLIN_SOURCE_DIR "/res/MarvolinJapanCalendar.ini"), calendar); }
};

// The returned input keeps the addresses of the table and the calendar, so both must outlive it;
// callers pass locals of the test, never temporaries. The clock is passed in to keep the start
// dates repeatable.
IcsExportInput ExportOf(const AlarmTable& table, const HolidayCalendar& calendar, std::int64_t now) {
    IcsExportInput in;
    in.table = &table;
    in.schedule.ClockSeconds = now;
    in.schedule.holidays = std::make_shared<const HolidayDays>(calendar);
    in.calendar = &calendar;
    // Both ends are the same year, which bounds the exceptions and the all-day events to 2027.
    in.fromYear = 2027;
    in.toYear = 2027;
    // Off by default here, so that an alarm export is not mixed with holiday events; a test that
    // wants them turns them on again.
    in.content.holidays = false;
    return in;
}

// A Monday-to-Friday alarm that keeps off holidays starts after 成人の日 and
// excepts the working-day holidays of the exported years, nothing else.
TEST(IcsExport, HolidayRuleGivesExceptions) {
    const Shipped shipped;
    AlarmTable t;
    t.Allocate(1);
    // 62 = 32 + 16 + 8 + 4 + 2, Monday to Friday. Together with Holiday = 1 it rings on working
    // days only.
    t.entries[0] = Alarm(1, 1, 1, 7, 0, 62);
    t.entries[0].Holiday = 1;
    // The clock stands at Friday 8 January 08:00, an hour after that day's ring. The next weekday,
    // Monday the 11th, is a holiday, so the first ring is on Tuesday the 12th at 07:00.
    const QString ics = QString::fromUtf8(ExportIcs(ExportOf(t, shipped.calendar, Sec(2027, 1, 8, 8, 0))));
    EXPECT_TRUE(ics.contains(QStringLiteral("DTSTART:20270112T070000"))) << ics.toStdString();
    EXPECT_TRUE(ics.contains(QStringLiteral("EXDATE:20270429T070000")));
    EXPECT_TRUE(ics.contains(QStringLiteral("EXDATE:20271103T070000")));
    EXPECT_FALSE(ics.contains(QStringLiteral("EXDATE:20270111")));           // before the start
    EXPECT_FALSE(ics.contains(QStringLiteral("EXDATE:20280110")));           // beyond the years exported
    // The year has 17 holidays. 1 and 11 January fall before the start and 21 March is a Sunday,
    // on which the alarm does not ring anyway, which leaves 17 - 2 - 1 = 14.
    EXPECT_EQ(ics.count(QStringLiteral("EXDATE:")), 14);                     // 2027's holidays on weekdays after 1/12
}

// The days of a year as all-day events, each kind with its own UIDs; the
// rokuyō and old-calendar date also as properties of one event per day.
TEST(IcsExport, DaysOfTheCalendarAsAllDayEvents) {
    const Shipped shipped;
    AlarmTable none;
    IcsExportInput in = ExportOf(none, shipped.calendar, Sec(2027, 1, 5));
    // Replaces the choice made by ExportOf. The first flag is off, and the four that are on match
    // the four UID prefixes counted below.
    in.content = {false, true, true, true, true};
    const QString ics = QString::fromUtf8(ExportIcs(in));
    EXPECT_EQ(ics.count(QStringLiteral("UID:holiday-2027")), 17);
    // 2027 is not a leap year, so one event per day makes 365. Counting the UID prefix counts each
    // event once, however many lines it has.
    EXPECT_EQ(ics.count(QStringLiteral("UID:rokuyo-2027")), 365);
    EXPECT_EQ(ics.count(QStringLiteral("UID:lunar-2027")), 365);
    EXPECT_EQ(ics.count(QStringLiteral("UID:day-2027")), 365);
    // The two properties must be adjacent and in this order, as the CRLF between them is part of
    // the match. The values also agree with each other: the rokuyō follows from the old month plus
    // day, and 11 + 24 = 35 leaves 5 when divided by 6, which is 仏滅.
    EXPECT_TRUE(ics.contains(QStringLiteral("X-MARVOLIN-ROKUYO:仏滅\r\nX-MARVOLIN-LUNAR:十一月二十四日")))
        << ics.left(3000).toStdString();
    EXPECT_TRUE(ics.contains(QStringLiteral("SUMMARY:旧暦 十一月二十四日")));
    EXPECT_EQ(ics.count(QStringLiteral("CATEGORIES:祝日")), 17);
    QString unknown;
    // One unknown name refuses the whole list, although the other name is a known one, and the
    // offending name is handed back for the message.
    EXPECT_FALSE(ParseIcsCategories({QStringLiteral("alarms"), QStringLiteral("weather")}, &unknown));
    EXPECT_EQ(unknown, QStringLiteral("weather"));
}

// Each event already ends with its own CRLF, so the placeholder sits directly before the END line
// without another break.
QByteArray Calendar(const QString& events) {
    return QStringLiteral("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//test//EN\r\n%1END:VCALENDAR\r\n").arg(events).toUtf8();
}
// The summary also serves as the UID, so events in the same calendar need different summaries to
// stay distinct. The start is written without a zone and so is a floating local time.
QString Event(const QString& start, const QString& rule, const QString& summary = QStringLiteral("予定"),
              const QString& trigger = QString()) {
    QString s = QStringLiteral("BEGIN:VEVENT\r\nUID:%1@test\r\nDTSTAMP:20270101T000000Z\r\nSUMMARY:%1\r\nDTSTART:%2\r\n")
                    .arg(summary, start);
    if (!rule.isEmpty()) s += QStringLiteral("RRULE:%1\r\n").arg(rule);
    // The trigger is relative to the start: -PT10M on an event at 00:05 rings at 23:55 on the day
    // before.
    if (!trigger.isEmpty())
        s += QStringLiteral("BEGIN:VALARM\r\nACTION:DISPLAY\r\nDESCRIPTION:x\r\nTRIGGER:%1\r\nEND:VALARM\r\n").arg(trigger);
    return s + QStringLiteral("END:VEVENT\r\n");
}

// Fixes only the clock, since the next ring and the date of an approximated alarm are counted from
// it. The other options keep their defaults.
IcsImportOptions At(std::int64_t now) {
    IcsImportOptions o;
    o.schedule.ClockSeconds = now;
    return o;
}

struct MapCase {
    const char* rule;
    const char* start;
    const char* trigger;
    int type, month, day, hour, minute, week, year;  // the alarm; year 0 unless approximated
    bool approximate;
};

// 2027-01-04 is a Monday.
TEST(IcsImport, RulesBecomeTheSchedulesTheyEqual) {
    // Year 37 stands for 2027. A trigger can move the day as well as the time: Monday 00:05 less
    // ten minutes is Sunday 23:55, so the mask is 64 and not 32. INTERVAL=2 from March gives the
    // odd months, -1, and INTERVAL=6 from February gives February and August, -7. With COUNT=3
    // from 4 January, the ring of the 5th at 08:00 is already past at 09:00, so the 6th is taken.
    const MapCase cases[] = {
        {"FREQ=DAILY", "20270104T080000", "", 2, 1, 1, 8, 0, 127, 0, false},
        {"FREQ=DAILY", "20270104T000500", "-PT10M", 2, 1, 1, 23, 55, 127, 0, false},
        {"FREQ=WEEKLY;BYDAY=MO,WE,FR", "20270104T073000", "", 1, 1, 1, 7, 30, 42, 0, false},
        {"FREQ=WEEKLY", "20270104T073000", "", 1, 1, 1, 7, 30, 32, 0, false},
        {"FREQ=WEEKLY;BYDAY=MO", "20270104T000500", "-PT10M", 1, 1, 1, 23, 55, 64, 0, false},  // Sunday evening
        {"FREQ=HOURLY", "20270104T081500", "", 2, 1, 1, -1, 15, 127, 0, false},
        {"FREQ=MONTHLY;BYMONTHDAY=15", "20270115T120000", "", 0, 0, 15, 12, 0, 127, 0, false},
        {"FREQ=MONTHLY", "20270131T120000", "", 0, 0, 31, 12, 0, 127, 0, false},
        {"FREQ=MONTHLY;BYMONTHDAY=-1", "20270131T120000", "", 0, 0, 0, 12, 0, 127, 0, false},
        {"FREQ=MONTHLY;INTERVAL=2", "20270305T063000", "", 0, -1, 5, 6, 30, 127, 0, false},
        {"FREQ=MONTHLY;INTERVAL=6", "20270215T080000", "", 0, -7, 15, 8, 0, 127, 0, false},
        {"FREQ=MONTHLY;BYMONTH=2,4,6,8,10,12;BYMONTHDAY=1", "20270201T080000", "", 0, -2, 1, 8, 0, 127, 0, false},
        {"FREQ=YEARLY", "20270303T090000", "", 0, 3, 3, 9, 0, 127, 0, false},
        {"FREQ=YEARLY;BYMONTH=5;BYMONTHDAY=5", "20270505T090000", "", 0, 5, 5, 9, 0, 127, 0, false},
        {"FREQ=YEARLY;BYMONTHDAY=5", "20270505T090000", "", 0, 0, 5, 9, 0, 127, 0, false},
        {"FREQ=YEARLY;BYMONTH=1,7;BYMONTHDAY=5", "20270105T090000", "", 0, -8, 5, 9, 0, 127, 0, false},
        // No alarm schedule says these: the alarm of the next occurrence after 2027-01-05 09:00.
        {"FREQ=MONTHLY;BYDAY=MO,TU,WE,TH,FR;BYSETPOS=-1", "20270129T180000", "", 0, 1, 29, 18, 0, 127, 37, true},
        {"FREQ=DAILY;COUNT=3", "20270104T080000", "", 0, 1, 6, 8, 0, 127, 37, true},
        {"FREQ=DAILY;INTERVAL=3", "20270104T080000", "", 0, 1, 7, 8, 0, 127, 37, true},
        {"FREQ=MONTHLY;BYDAY=2MO", "20270111T080000", "", 0, 1, 11, 8, 0, 127, 37, true},
        {"FREQ=MONTHLY;BYMONTHDAY=1", "20270101T000500", "-PT10M", 0, 1, 31, 23, 55, 127, 37, true},
        // No rule: one date.
        {"", "20270301T080000", "", 0, 3, 1, 8, 0, 127, 37, false},
    };
    for (const MapCase& c : cases) {
        // A new table with one free place for each row, so the imported alarm lands at index 0 and
        // nothing carries over from the row before.
        AlarmTable t;
        t.Allocate(1);
        const IcsImportReport r =
            ImportIcs(Calendar(Event(QString::fromLatin1(c.start), QString::fromLatin1(c.rule), QStringLiteral("予定"),
                                     QString::fromLatin1(c.trigger))),
                      t, At(Sec(2027, 1, 5, 9, 0)));
        ASSERT_TRUE(r.ok) << c.rule;
        ASSERT_EQ(r.added, 1) << c.rule;
        EXPECT_EQ(r.approximate, c.approximate ? 1 : 0) << c.rule;
        const AlarmEntry& e = t.entries[0];
        const std::string name = std::string(c.rule) + " " + c.start + " " + c.trigger;
        EXPECT_EQ(e.Type, c.type) << name;
        EXPECT_EQ(e.Hour, c.hour) << name;
        EXPECT_EQ(e.Minute, c.minute) << name;
        // The week, month, day and year columns are compared only for the type that uses them; in
        // other rows they are fillers.
        if (c.type == AlarmTypeWeekday) {
            EXPECT_EQ(e.Week, c.week) << name;
        }
        if (c.type == AlarmTypeDate) {
            EXPECT_EQ(e.Month, c.month) << name;
            EXPECT_EQ(e.Day, c.day) << name;
            EXPECT_EQ(e.Year, c.year) << name;
        }
        EXPECT_EQ(e.ON, AlarmOnEnabled) << name;
        EXPECT_EQ(e.MES, QStringLiteral("予定"));
    }
}

// New alarms take the free places first (off, without message, file or
// parameters), then come after the end; the limit of the table holds, and
// the alarms go into the chosen group or the group of the first free place.
TEST(IcsImport, FreePlacesFirstThenTheEndUpToTheLimit) {
    AlarmTable t;
    t.Allocate(3);
    // Being off does not make a place free: the message keeps place 0 taken, and place 2 is taken
    // because it is on. Only place 1 is left, so the second alarm has to be appended at index 3.
    t.entries[0].MES = QStringLiteral("使用中");
    t.entries[2].ON = AlarmOnEnabled;
    t.entries[1].Group = 4;
    const QByteArray two = Calendar(Event(QStringLiteral("20270104T080000"), QStringLiteral("FREQ=DAILY"), QStringLiteral("一")) +
                                    Event(QStringLiteral("20270104T090000"), QStringLiteral("FREQ=DAILY"), QStringLiteral("二")));
    IcsImportReport r = ImportIcs(two, t, At(Sec(2027, 1, 5)));
    ASSERT_EQ(r.added, 2);
    ASSERT_EQ(t.Count(), 4);
    EXPECT_EQ(t.entries[0].MES, QStringLiteral("使用中"));
    EXPECT_EQ(t.entries[1].MES, QStringLiteral("一"));
    EXPECT_EQ(t.entries[3].MES, QStringLiteral("二"));
    EXPECT_EQ(t.entries[1].Group, 4);
    EXPECT_EQ(t.entries[3].Group, 4);
    // The event began on 4 January, but at midnight on the 5th its next ring is that day at 09:00.
    // Next is in minutes, hence the division.
    EXPECT_EQ(t.entries[3].Next, Sec(2027, 1, 5, 9, 0) / 60);
    // The player slots must grow together with the entries when an alarm is appended.
    EXPECT_EQ(t.playerSlots.size(), 4u);

    AlarmTable full;
    full.Allocate(kMaxAlarms - 1);
    // With every place on, none is free, and the table has room for just one more at its end. The
    // second event is refused while the first stays imported.
    for (AlarmEntry& e : full.entries) e.ON = AlarmOnEnabled;
    IcsImportOptions options = At(Sec(2027, 1, 5));
    options.group = 7;
    r = ImportIcs(two, full, options);
    EXPECT_EQ(r.added, 1);
    EXPECT_EQ(full.Count(), kMaxAlarms);
    EXPECT_EQ(full.entries.back().Group, 7);
    EXPECT_TRUE(r.Text().contains(QStringLiteral("上限"))) << r.Text().toStdString();
}

// An export read back gives the same alarms (also what the clipboard text
// leaves out: the volume and the wake), a relative one following its target
// at the target's new number, and the all-day days are skipped.
TEST(IcsImport, OwnExportComesBackWithTheTargetsRenumbered) {
    const Shipped shipped;
    AlarmTable source;
    source.Allocate(2);
    source.entries[0] = Alarm(0, 0, 0, 9, 0);
    source.entries[0].Holiday = 4;
    source.entries[0].Volume = 250;
    source.entries[0].Wake = 1;  // a field the clipboard text leaves out
    source.entries[0].File = QStringLiteral("/home/u/朝.wav");
    source.entries[1] = Alarm(3, 1, 1, 0, 0);
    // Targets are numbered from 1, so this follows entries[0].
    source.entries[1].RelTarget = 1;
    source.entries[1].RelUnit = 4;
    IcsExportInput in = ExportOf(source, shipped.calendar, Sec(2027, 1, 5));
    // Puts all-day events into the file, so that the import has something to skip; the count of 2
    // added shows that they did not become alarms.
    in.content.holidays = true;
    const QByteArray ics = ExportIcs(in);

    AlarmTable t;
    t.Allocate(2);
    t.entries[0].ON = AlarmOnEnabled;  // taken: the alarms land at 2 and 3
    const IcsImportReport r = ImportIcs(ics, t, At(Sec(2027, 1, 5)));
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.added, 2);
    ASSERT_EQ(t.Count(), 3);
    AlarmEntry expected = source.entries[0];
    // The source alarm was never scheduled, so its Next is taken from the result. All the other
    // fields that the comparison covers must come back unchanged.
    expected.Next = t.entries[1].Next;
    EXPECT_EQ(t.entries[1], expected);
    // The target landed at index 1, which is number 2. Keeping the old number 1 would tie the
    // alarm to the one that was already in the table.
    EXPECT_EQ(t.entries[2].RelTarget, 2);
    EXPECT_NE(t.entries[2].Next, 0);
    EXPECT_TRUE(r.Text().contains(QStringLiteral("終日の予定"))) << r.Text().toStdString();
}

TEST(IcsImport, BadFilesChangeNothing) {
    AlarmTable t;
    t.Allocate(2);
    // A full copy, taken before any import. The table has free places, so an alarm wrongly taken
    // from a bad file would have room to land and would show up in the comparison.
    const AlarmTable before = t;
    for (const QByteArray& bad : {QByteArray("not a calendar"), QByteArray("BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nDTSTART:2027"),
                                  QByteArray("BEGIN:VCARD\r\nEND:VCARD\r\n"), QByteArray()}) {
        const IcsImportReport r = ImportIcs(bad, t, At(Sec(2027, 1, 5)));
        EXPECT_FALSE(r.ok) << bad.constData();
        EXPECT_FALSE(r.error.isEmpty());
        EXPECT_EQ(t.entries, before.entries);
    }
}

}  // namespace
