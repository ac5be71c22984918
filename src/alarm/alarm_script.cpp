/*
 * Builds an alarm entry from a map of named fields, changes the alarm table by one-based alarm
 * numbers, and reports the table as records or JSON. AlarmFromFields only checks and fills an
 * entry; AppendAlarm is what puts it into the table. Neither of them, nor switching an alarm on or
 * off, works out when it rings: RecomputeNextRings stores that in `Next`, and AlarmRecords reads
 * the stored value, so it has to run between a change and a report. Refusals come back as false or
 * an empty optional, with the field and the reason in ScriptError.
 */
#include "alarm/alarm_script.h"

#include "alarm/alarm_descriptions.h"
#include "alarm/alarm_edits.h"
#include "alarm/alarm_tree_item.h"
#include "platform/civil_time.h"
#include "zone/zone_entry.h"

#include <QJsonObject>
#include <QMetaType>
#include <QRegularExpression>

namespace {

// The words accepted as input. RepeatWord can also report "relative", "random" and "date", which
// are refused here, so a reported word cannot always be fed back.
const QStringList kRepeatWords = {QStringLiteral("once"),    QStringLiteral("daily"),
                                  QStringLiteral("weekdays"), QStringLiteral("monthly"),
                                  QStringLiteral("month-end"), QStringLiteral("yearly"),
                                  QStringLiteral("hourly")};
// A key outside this list is refused, so a new field must be added here as well as read in
// AlarmFromFields.
const QStringList kKnownFields = {QStringLiteral("time"), QStringLiteral("repeat"), QStringLiteral("days"),
                                  QStringLiteral("message"), QStringLiteral("file"), QStringLiteral("group"),
                                  QStringLiteral("zone"), QStringLiteral("wake")};
// Sunday first, as civil::WeekdayFromDays counts.
const char16_t kJapaneseDays[] = u"日月火水木金土";
// Also Sunday first, because ParseDays and DaysText use the index as the day number. Lower case,
// since ParseDays lowers its input before comparing.
const char* const kEnglishDays[] = {"sunday", "monday", "tuesday", "wednesday", "thursday", "friday", "saturday"};

// Returns false so that a bool function can end with `return Fail(...)`; functions that return an
// optional call it and then return nullopt themselves.
bool Fail(ScriptError& error, const QString& field, const QString& text) {
    error.field = field;
    error.text = field + QStringLiteral(": ") + text;
    return false;
}

bool IsInteger(const QVariant& v) {
    switch (v.metaType().id()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::UChar: case QMetaType::SChar:
        return true;
    default: return false;
    }
}

// An absent field succeeds and leaves `out` untouched, so the caller's initial value is the
// default, such as "once" for `repeat`.
bool TakeText(const QVariantMap& f, const QString& name, QString& out, ScriptError& error) {
    const auto it = f.find(name);
    if (it == f.end()) return true;
    if (it->metaType().id() != QMetaType::QString) return Fail(error, name, QStringLiteral("must be a string"));
    out = it->toString();
    return true;
}

// Both bounds are inclusive. An absent field leaves `out` empty, which lets the caller tell "not
// given" from a number.
bool TakeInteger(const QVariantMap& f, const QString& name, int low, int high, std::optional<int>& out,
                 ScriptError& error) {
    const auto it = f.find(name);
    if (it == f.end()) return true;
    const QString range = QStringLiteral("must be a number from %1 to %2").arg(low).arg(high);
    if (!IsInteger(*it)) return Fail(error, name, range);
    // The range is tested in 64 bits before narrowing; 4294967297 is refused instead of turning
    // into 1.
    const qlonglong v = it->toLongLong();
    if (v < low || v > high) return Fail(error, name, range + QStringLiteral(", not %1").arg(v));
    out = static_cast<int>(v);
    return true;
}

// Week bits of a weekday list: Japanese day characters ("月水金", also
// "月曜日、水曜日") or English names or their first three letters, separated
// by commas or blanks ("mon,wed,fri").
std::optional<std::int16_t> ParseDays(const QString& text) {
    int bits = 0;
    QString t = text.trimmed();
    // The two-character suffix must go first. In "月曜日" the trailing 日 would otherwise count as
    // Sunday; removing it whole leaves just 月. The next line then handles the short form "月曜".
    t.remove(QStringLiteral("曜日"));
    t.remove(u'曜');
    bool any = false;
    bool japanese = false;
    for (QChar c : t) {
        const int d = QStringView(kJapaneseDays).indexOf(c);
        if (d >= 0) {
            bits |= WeekBit(d);
            any = japanese = true;
        }
    }
    // One Japanese day character makes the whole text a Japanese list, where only day characters,
    // the listed separators and blanks may stand. "月、水" passes, but "月,mon" is refused instead of
    // losing its second half.
    if (japanese) {
        for (QChar c : t)
            if (QStringView(kJapaneseDays).indexOf(c) < 0 && c != u'、' && c != u',' && c != u'・' && !c.isSpace())
                return std::nullopt;
        return static_cast<std::int16_t>(bits);
    }
    static const QRegularExpression separators(QStringLiteral("[,\\s]+"));
    for (const QString& word : t.toLower().split(separators, Qt::SkipEmptyParts)) {
        int found = -1;
        for (int d = 0; d < 7; ++d) {
            const QString name = QString::fromLatin1(kEnglishDays[d]);
            // Three or more leading letters are enough: "thu", "thurs" and "thursday" all match,
            // while "th" and "thursdays" do not. The first three letters differ between the seven
            // names, so at most one day matches.
            if (word.size() >= 3 && name.startsWith(word)) found = d;
        }
        if (found < 0) return std::nullopt;
        bits |= WeekBit(found);
        any = true;
    }
    // Reached without a day when the text is empty or only separators. Refusing it keeps a weekday
    // alarm from being made without any weekday.
    if (!any) return std::nullopt;
    return static_cast<std::int16_t>(bits);
}

// Counting from 1 to 7 and taking the remainder puts Monday first and Sunday last, so Sunday and
// Monday together give "mon,sun". ParseDays accepts the result unless it is empty.
QString DaysText(std::int16_t week) {
    QStringList names;
    for (int d = 1; d <= 7; ++d)
        if (week & WeekBit(d % 7)) names << QString::fromLatin1(kEnglishDays[d % 7]).left(3);
    return names.join(u',');
}

// The inverse of the choice made in AlarmFromFields. For date alarms the zeros decide: year, month
// and day all 0 is "month-end", only a day is "monthly", month and day without a year is "yearly",
// and all three set is "once". Other combinations come out as "date".
QString RepeatWord(const AlarmEntry& e) {
    switch (e.Type) {
    case AlarmTypeDaily: return e.Hour < 0 ? QStringLiteral("hourly") : QStringLiteral("daily");
    case AlarmTypeWeekday: return QStringLiteral("weekdays");
    case AlarmTypeRelative: return QStringLiteral("relative");
    case AlarmTypeRandom: return QStringLiteral("random");
    default: break;
    }
    if (e.Year != 0 && e.Month > 0 && e.Day > 0) return QStringLiteral("once");
    if (e.Year == 0 && e.Month == 0) return e.Day == 0 ? QStringLiteral("month-end") : QStringLiteral("monthly");
    if (e.Year == 0 && e.Month > 0 && e.Day > 0) return QStringLiteral("yearly");
    return QStringLiteral("date");
}

// A negative hour marks an hourly alarm and prints as "*", for example "*:05".
QString TimeText(const AlarmEntry& e) {
    const QString minute = QStringLiteral("%1").arg(e.Minute, 2, 10, QChar(u'0'));
    if (e.Hour < 0) return QStringLiteral("*:") + minute;
    return QStringLiteral("%1:").arg(e.Hour, 2, 10, QChar(u'0')) + minute;
}

// The date part in ISO 8601 form: "2027-01-05" (once), "--01-05" (yearly),
// "---05" (monthly); empty for the other kinds.
QString DateText(const AlarmEntry& e, const QString& repeat) {
    const auto two = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QChar(u'0')); };
    // `Year` is stored as an offset from 1990, so 37 prints as 2027.
    if (repeat == QLatin1String("once")) return QStringLiteral("%1-").arg(1990 + e.Year) + two(e.Month) + u'-' + two(e.Day);
    if (repeat == QLatin1String("yearly")) return QStringLiteral("--") + two(e.Month) + u'-' + two(e.Day);
    if (repeat == QLatin1String("monthly")) return QStringLiteral("---") + two(e.Day);
    return {};
}

// Checks the full 64-bit number, so callers may subtract one and narrow it to an index only after
// this has passed.
bool ValidNumber(const AlarmTable& table, std::int64_t number, ScriptError& error) {
    if (number >= 1 && number <= table.Count()) return true;
    return Fail(error, QStringLiteral("number"),
                QStringLiteral("there is no alarm %1 (the alarms are 1 to %2)").arg(number).arg(table.Count()));
}

}  // namespace

// Whatever the fields do not set keeps its value from `templ`, including `Next`, which is not
// computed here. The checks stop at the first problem, and the work is done on a copy, so a
// refusal changes nothing but `error`.
std::optional<AlarmEntry> AlarmFromFields(const QVariantMap& f, const AlarmEntry& templ, const ScheduleContext& ctx,
                                          ScriptError& error) {
    // Names are checked before values, so a misspelt key is reported and not silently ignored.
    for (auto it = f.begin(); it != f.end(); ++it)
        if (!kKnownFields.contains(it.key())) {
            Fail(error, it.key(), QStringLiteral("unknown field (known: %1)").arg(kKnownFields.join(u' ')));
            return std::nullopt;
        }
    QString time, repeat = QStringLiteral("once"), days, message, file;
    std::optional<int> group, zone;
    // Tested separately because TakeText accepts a missing field.
    if (!f.contains(QStringLiteral("time"))) {
        Fail(error, QStringLiteral("time"), QStringLiteral("is required (\"HH:MM\" or \"YYYY-MM-DD HH:MM\")"));
        return std::nullopt;
    }
    if (!TakeText(f, QStringLiteral("time"), time, error) || !TakeText(f, QStringLiteral("repeat"), repeat, error) ||
        !TakeText(f, QStringLiteral("days"), days, error) || !TakeText(f, QStringLiteral("message"), message, error) ||
        !TakeText(f, QStringLiteral("file"), file, error) ||
        !TakeInteger(f, QStringLiteral("group"), 1, 10, group, error) ||
        !TakeInteger(f, QStringLiteral("zone"), 0, 8, zone, error))
        return std::nullopt;
    bool wake = false;
    if (const auto it = f.find(QStringLiteral("wake")); it != f.end()) {
        if (it->metaType().id() != QMetaType::Bool) {
            Fail(error, QStringLiteral("wake"), QStringLiteral("must be true or false"));
            return std::nullopt;
        }
        wake = it->toBool();
    }

    AlarmEntry e = templ;
    // Sets only the enabled bit; other bits of the template's `ON` stay.
    e.ON = static_cast<std::int16_t>(e.ON | AlarmOnEnabled);
    if (group) e.Group = static_cast<std::int16_t>(*group - 1);
    if (zone) {
        const int places = ctx.zones ? static_cast<int>(ctx.zones->entries.size()) : 0;
        // Zone 0 is the computer's own clock and passes even without a list, when `places` is 0.
        // The zone has to be stored before the date is worked out below, since WallSeconds reads
        // it from the entry.
        if (*zone > places) {
            Fail(error, QStringLiteral("zone"),
                 QStringLiteral("there is no world-clock place %1 (the list has %2)").arg(*zone).arg(places));
            return std::nullopt;
        }
        e.Zone = static_cast<std::int16_t>(*zone);
    }
    // Written even when `wake` is absent, so the template's value does not carry over, unlike
    // those of `group` and `zone`.
    e.Wake = wake ? 1 : 0;

    // The time of day, and a date when one is given.
    static const QRegularExpression timeForm(
        QStringLiteral("^\\s*(?:(\\d{4})-(\\d{1,2})-(\\d{1,2})[ T])?(\\d{1,2}):(\\d{2})\\s*$"));
    const auto m = timeForm.match(time);
    const QString timeProblem = QStringLiteral("\"%1\" is not \"HH:MM\" or \"YYYY-MM-DD HH:MM\"").arg(time);
    if (!m.hasMatch()) {
        Fail(error, QStringLiteral("time"), timeProblem);
        return std::nullopt;
    }
    const int hour = m.captured(4).toInt(), minute = m.captured(5).toInt();
    // The pattern limits only the number of digits; "24:00" and "07:60" match it and are refused
    // here.
    if (hour > 23 || minute > 59) {
        Fail(error, QStringLiteral("time"), timeProblem);
        return std::nullopt;
    }
    // Without a date the first three groups are empty and convert to 0, so the numbers below mean
    // something only when `dated` is true.
    const bool dated = !m.captured(1).isEmpty();
    const int year = m.captured(1).toInt(), month = m.captured(2).toInt(), day = m.captured(3).toInt();
    if (dated) {
        // The year starts at 1991 because 1990 would be stored as 0, which stands for no fixed
        // year. The month is tested before DaysInMonth is called with it. 2027-02-29 is refused,
        // as that February has 28 days.
        if (year < 1991 || year > 9999 || month < 1 || month > 12 || day < 1 || day > civil::DaysInMonth(year, month)) {
            Fail(error, QStringLiteral("time"),
                 QStringLiteral("%1-%2-%3 is not a date from 1991 to 9999").arg(m.captured(1), m.captured(2), m.captured(3)));
            return std::nullopt;
        }
    }
    e.Hour = static_cast<std::int16_t>(hour);
    e.Minute = static_cast<std::int16_t>(minute);

    if (!kRepeatWords.contains(repeat)) {
        Fail(error, QStringLiteral("repeat"),
             QStringLiteral("\"%1\" is not one of %2").arg(repeat, kRepeatWords.join(QStringLiteral(", "))));
        return std::nullopt;
    }
    const bool weekdays = repeat == QLatin1String("weekdays");
    // Catches both mismatches: weekdays without `days`, and `days` with another repeat word, even
    // if its text is empty.
    if (f.contains(QStringLiteral("days")) != weekdays) {
        Fail(error, QStringLiteral("days"),
             weekdays ? QStringLiteral("repeat weekdays needs the days, such as \"月水金\" or \"mon,wed,fri\"")
                      : QStringLiteral("goes only with repeat weekdays"));
        return std::nullopt;
    }
    // Monthly and yearly need a date to take their day from; for "once" the date is optional. The
    // parts that do not repeat are dropped, so "2027-01-05 07:30" monthly keeps only day 5, and a
    // date already past is accepted.
    const bool needsDate = repeat == QLatin1String("monthly") || repeat == QLatin1String("yearly");
    const bool takesDate = needsDate || repeat == QLatin1String("once");
    if (dated && !takesDate) {
        Fail(error, QStringLiteral("time"), QStringLiteral("repeat %1 takes \"HH:MM\" without a date").arg(repeat));
        return std::nullopt;
    }
    if (!dated && needsDate) {
        Fail(error, QStringLiteral("time"),
             QStringLiteral("repeat %1 takes its day from \"YYYY-MM-DD HH:MM\"").arg(repeat));
        return std::nullopt;
    }

    if (repeat == QLatin1String("daily")) {
        e.Type = AlarmTypeDaily;
    } else if (repeat == QLatin1String("hourly")) {
        e.Type = AlarmTypeDaily;
        // Replaces the hour stored above: "09:15" hourly keeps only minute 15.
        e.Hour = -1;
    } else if (weekdays) {
        const auto bits = ParseDays(days);
        if (!bits) {
            Fail(error, QStringLiteral("days"),
                 QStringLiteral("\"%1\" is not a list of weekdays such as \"月水金\" or \"mon,wed,fri\"").arg(days));
            return std::nullopt;
        }
        e.Type = AlarmTypeWeekday;
        e.Week = *bits;
    } else {
        e.Type = AlarmTypeDate;
        if (repeat == QLatin1String("month-end")) {
            e.Year = 0;
            e.Month = 0;
            e.Day = 0;
        } else if (repeat == QLatin1String("monthly")) {
            e.Year = 0;
            e.Month = 0;
            e.Day = static_cast<std::int16_t>(day);
        } else if (repeat == QLatin1String("yearly")) {
            e.Year = 0;
            e.Month = static_cast<std::int16_t>(month);
            e.Day = static_cast<std::int16_t>(day);
        } else {
            // Once: on the date given, or at the next such minute of the
            // alarm's own clock.
            const std::int64_t nowMin = civil::FloorDiv(ctx.WallSeconds(e), 60);
            std::int64_t at;
            if (dated) {
                at = civil::ToSeconds(year, month, day, hour, minute) / 60;
                // The current minute already counts as passed: at 07:30:20 a dated 07:30 of the
                // same day is refused.
                if (at <= nowMin) {
                    Fail(error, QStringLiteral("time"), QStringLiteral("%1 has passed").arg(time.trimmed()));
                    return std::nullopt;
                }
            } else {
                const civil::SystemTime now = civil::FromSeconds(nowMin * 60);
                at = civil::ToSeconds(now.wYear, now.wMonth, now.wDay, hour, minute) / 60;
                // Starts from today's date on the alarm's clock. At 08:00, "07:30" lies 30 minutes
                // back and moves on by 1440 minutes to tomorrow. One step is enough, as the time
                // is never a whole day behind.
                if (at <= nowMin) at += 24 * 60;
            }
            // The date is read back from the minute count, so a step past 31 December gives 1
            // January of the next year. The year is checked again because an undated time takes it
            // from the clock, not from the tested input.
            const civil::SystemTime d = civil::FromSeconds(at * 60);
            if (d.wYear < 1991 || d.wYear > 9999) {
                Fail(error, QStringLiteral("time"), QStringLiteral("the year must be 1991 to 9999"));
                return std::nullopt;
            }
            e.Year = static_cast<std::int16_t>(d.wYear - 1990);
            e.Month = static_cast<std::int16_t>(d.wMonth);
            e.Day = static_cast<std::int16_t>(d.wDay);
        }
    }

    // Texts as the dialog keeps them: CR LF between message lines, within
    // the fields' capacity.
    QString mes = message;
    // Reducing CR LF to LF first keeps existing pairs from becoming CR CR LF in the next step. The
    // length is measured afterwards, so each line break counts as two characters.
    mes.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    mes.replace(u'\n', QStringLiteral("\r\n"));
    if (mes.size() > kAlarmTextCapacity - 1) {
        Fail(error, QStringLiteral("message"),
             QStringLiteral("is %1 characters long; at most %2 fit").arg(mes.size()).arg(kAlarmTextCapacity - 1));
        return std::nullopt;
    }
    e.MES = mes;
    // With no file, or an empty one, the template's `Action` and `File` stay. The message differs:
    // it is overwritten even when the field is absent.
    if (!file.isEmpty()) {
        if (file.size() > kAlarmTextCapacity - 1) {
            Fail(error, QStringLiteral("file"), QStringLiteral("is longer than %1 characters").arg(kAlarmTextCapacity - 1));
            return std::nullopt;
        }
        // The clock's own working folder means nothing to the caller.
        if (!file.startsWith(u'/') && !file.contains(QStringLiteral("://"))) {
            Fail(error, QStringLiteral("file"), QStringLiteral("\"%1\" is neither an absolute path nor a URL").arg(file));
            return std::nullopt;
        }
        e.Action = AlarmActionFile;
        e.File = file;
    }
    return e;
}

// Returns the zero-based index of the new alarm; the number that the other functions take is one
// higher.
std::optional<int> AppendAlarm(AlarmTable& table, const AlarmEntry& entry, ScriptError& error) {
    if (table.Count() >= kMaxAlarms) {
        Fail(error, QStringLiteral("time"), QStringLiteral("the table holds %1 alarms, its most").arg(kMaxAlarms));
        return std::nullopt;
    }
    int index;
    // There is no last alarm to add after, so the first row is made by hand, with the count and
    // the two per-alarm lists set to one to match.
    if (table.entries.empty()) {
        table.entries.push_back(entry);
        table.AlarmNumber = 1;
        table.playerSlots.resize(1, 0);
        table.pendingMessages.resize(1);
        index = 0;
    } else {
        index = AddAlarmAfter(table, table.Count() - 1);
        if (index < 0) {
            Fail(error, QStringLiteral("time"), QStringLiteral("no alarm can be added"));
            return std::nullopt;
        }
        // Overwrites the whole new row, `Next` included, with the caller's entry.
        table.entries[static_cast<std::size_t>(index)] = entry;
    }
    return index;
}

// Numbers are positions in the table, not lasting identities, so read them again after alarms are
// added or removed. A negative result from DeleteAlarmAt is reported as the refusal to remove the
// only alarm.
bool RemoveAlarmNumber(AlarmTable& table, std::int64_t number, ScriptError& error) {
    if (!ValidNumber(table, number, error)) return false;
    if (DeleteAlarmAt(table, static_cast<int>(number - 1)) < 0)
        return Fail(error, QStringLiteral("number"),
                    QStringLiteral("alarm %1 is the only alarm; it can be switched off but not removed").arg(number));
    return true;
}

bool SetAlarmNumberOn(AlarmTable& table, std::int64_t number, bool on, ScriptError& error) {
    if (!ValidNumber(table, number, error)) return false;
    AlarmEntry& e = table.entries[static_cast<std::size_t>(number - 1)];
    // Changes just the enabled bit and leaves `Next` as it was.
    e.ON = static_cast<std::int16_t>(on ? (e.ON | AlarmOnEnabled) : (e.ON & ~AlarmOnEnabled));
    return true;
}

// Stores results in table order. A random alarm may draw a new time here, but only once its stored
// `Next` has passed.
void RecomputeNextRings(AlarmTable& table, const ScheduleContext& ctx) {
    for (int i = 0; i < table.Count(); ++i) table.entries[static_cast<std::size_t>(i)].Next = NextRingTime(table, i, ctx);
}

std::vector<AlarmScriptRecord> AlarmRecords(const AlarmTable& table, const ScheduleContext& ctx, bool use24h,
                                            bool onlyOn) {
    std::vector<AlarmScriptRecord> records;
    for (int i = 0; i < table.Count(); ++i) {
        const AlarmEntry& e = table.entries[static_cast<std::size_t>(i)];
        const bool on = (e.ON & AlarmOnEnabled) != 0;
        if (onlyOn && !on) continue;
        AlarmScriptRecord r;
        // Taken from the table position, so numbers stay valid for the editing functions when
        // `onlyOn` skips alarms: with only the second alarm on, its record says 2.
        r.number = static_cast<std::uint32_t>(i + 1);
        r.on = on;
        r.description = AlarmTreeText(e, use24h);
        const std::int64_t nowMin = civil::FloorDiv(ctx.WallSeconds(e), 60);
        // A ring that is not in the future, or an alarm that cannot ring, leaves `nextUtc` at its
        // initial value. Otherwise subtracting the zone shift gives the computer's wall clock, and
        // adding the bias gives UTC. With a bias of -540 and a zone at UTC, the shift is -540:
        // 08:00 there becomes 17:00 on the computer and 08:00 UTC again, then minutes become
        // seconds.
        if (e.Next > nowMin && RingTest(table, i))
            r.nextUtc = (e.Next - ctx.ZoneShiftMinutes(e.Zone) + ctx.ComputerBias) * 60;
        r.message = FirstLine(e.MES, kAlarmTextCapacity);
        const QString repeat = RepeatWord(e);
        // Group goes back to counting from 1, matching the input field. `days` is filled only for
        // weekday alarms, because other types may still hold week bits from a template. Snooze
        // gets the same conversion to UTC seconds as the next ring, with 0 for none.
        r.fields = {
            {QStringLiteral("type"), static_cast<int>(e.Type)},
            {QStringLiteral("repeat"), repeat},
            {QStringLiteral("time"), TimeText(e)},
            {QStringLiteral("date"), DateText(e, repeat)},
            {QStringLiteral("days"), e.Type == AlarmTypeWeekday ? DaysText(e.Week) : QString()},
            {QStringLiteral("group"), static_cast<uint>(e.Group + 1)},
            {QStringLiteral("zone"), static_cast<uint>(e.Zone)},
            {QStringLiteral("file"), e.File},
            {QStringLiteral("action"), ActionText(e)},
            {QStringLiteral("wake"), e.Wake != 0},
            {QStringLiteral("holiday"), static_cast<int>(e.Holiday)},
            {QStringLiteral("snooze"), static_cast<qint64>(
                                           e.Snooze > 0 ? (e.Snooze - ctx.ZoneShiftMinutes(e.Zone) + ctx.ComputerBias) * 60
                                                        : 0)},
        };
        records.push_back(std::move(r));
    }
    return records;
}

QJsonArray AlarmRecordsJson(const std::vector<AlarmScriptRecord>& records) {
    QJsonArray array;
    for (const AlarmScriptRecord& r : records) {
        // The fields become members of the same object as the values inserted below. An insert
        // replaces a member of the same name, so a new field must not be called "number", "on",
        // "description", "next" or "message".
        QJsonObject o = QJsonObject::fromVariantMap(r.fields);
        o.insert(QStringLiteral("number"), static_cast<qint64>(r.number));
        o.insert(QStringLiteral("on"), r.on);
        o.insert(QStringLiteral("description"), r.description);
        o.insert(QStringLiteral("next"), static_cast<qint64>(r.nextUtc));
        o.insert(QStringLiteral("message"), r.message);
        array.append(o);
    }
    return array;
}
