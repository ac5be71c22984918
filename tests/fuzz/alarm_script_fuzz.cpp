// Scripted alarms and countdown lengths (the clock's bus interface and the
// command line): the input, split at NUL bytes, is a time, a repeat, days
// and a message. An alarm they make has fields in their ranges, and the
// fields its record shows make the same alarm again. A countdown length that
// reads is within the timer's range and reads back the same in seconds.
#include "alarm/alarm_script.h"
#include "fuzz_check.h"
#include "timer/timer_duration.h"
#include "timer/timer_state.h"
#include "zone/zone_entry.h"

#include <QStringList>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QStringList parts = FuzzText(data, size).split(QChar(u'\0'));
    if (const auto d = ParseTimerDuration(parts.value(0))) {
        FUZZ_CHECK(d->seconds >= 1 && d->seconds <= timerstate::LongestCount);
        FUZZ_CHECK(ParseTimerDuration(QString::number(d->seconds) + u's')->seconds == d->seconds);
    }

    ZoneList zones;
    zones.SetEntries(std::vector<ZoneEntry>(2));
    ScheduleContext ctx;
    ctx.zones = &zones;
    ctx.ClockSeconds = 1798934400;  // 2027-01-04 00:00
    QVariantMap fields{{QStringLiteral("time"), parts.value(0)}};
    const char* const names[] = {"repeat", "days", "message"};
    for (int i = 1; i < parts.size() && i <= 3; ++i) fields.insert(QLatin1String(names[i - 1]), parts[i]);
    ScriptError error;
    const auto e = AlarmFromFields(fields, AlarmEntry{}, ctx, error);
    if (!e) {
        FUZZ_CHECK(!error.field.isEmpty() && error.text.startsWith(error.field + QStringLiteral(": ")));
        return 0;
    }
    FUZZ_CHECK(e->Hour >= -1 && e->Hour <= 23 && e->Minute >= 0 && e->Minute <= 59);
    FUZZ_CHECK(e->Day >= 0 && e->Day <= 31 && e->Month >= 0 && e->Month <= 12);
    FUZZ_CHECK(e->MES.size() < kAlarmTextCapacity);
    FUZZ_CHECK(e->Type != AlarmTypeWeekday || (e->Week & 0x7F) != 0);

    AlarmTable table;
    table.Allocate(1);
    table.entries[0] = *e;
    const AlarmScriptRecord r = AlarmRecords(table, ctx, true, false)[0];
    const QString repeat = r.fields.value(QStringLiteral("repeat")).toString();
    const QString date = r.fields.value(QStringLiteral("date")).toString();
    QString time = r.fields.value(QStringLiteral("time")).toString();
    if (repeat == QLatin1String("hourly")) time.replace(u'*', QStringLiteral("00"));
    if (date.size() == 10) time = date + u' ' + time;
    else if (date.startsWith(QStringLiteral("---"))) time = QStringLiteral("2027-01-") + date.mid(3) + u' ' + time;
    else if (date.startsWith(QStringLiteral("--"))) time = QStringLiteral("2028-") + date.mid(2) + u' ' + time;
    QVariantMap again{{QStringLiteral("time"), time}, {QStringLiteral("repeat"), repeat}};
    if (repeat == QLatin1String("weekdays")) again.insert(QStringLiteral("days"), r.fields.value(QStringLiteral("days")));
    if (!e->MES.isEmpty()) again.insert(QStringLiteral("message"), fields.value(QStringLiteral("message")));
    const auto back = AlarmFromFields(again, AlarmEntry{}, ctx, error);
    FUZZ_CHECK(back && *back == *e);
    return 0;
}
