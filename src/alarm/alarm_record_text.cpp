/*
 * Turns groups of AlarmEntry fields into short number lists and back. Numbers are matched by
 * position alone, so each writer and its Apply counterpart must keep the same order.
 * StoredAlarmBase runs the default texts through the same Apply functions, and CorrectReadAlarm
 * then repairs values that the lists let through.
 */
#include "alarm/alarm_record_text.h"

#include "alarm/alarm_holiday_rule.h"

#include "alarm/alarm_list_text.h"

namespace {
// Keeps the low 16 bits, so 70000 becomes 4464 rather than being refused.
std::int16_t S16(int v) { return static_cast<std::int16_t>(v); }
}  // namespace

QString TimeListText(const AlarmEntry& e, bool trailingComma) {
    // Without the fifth separator the text simply ends after the weekday rule; ApplyTimeList reads
    // both forms alike.
    return NumberList({e.Month, e.Day, e.Hour, e.Minute, e.WeekdayRule}, trailingComma ? u"/,:,," : u"/,:,");
}

QString BetweenListText(const AlarmEntry& e) { return CommaList({e.RelTarget, e.RelAmount, e.RelUnit, e.RelAfter}); }
// The closing 0 only fills the third place: ApplyRandomList reads two numbers.
QString RandomListText(const AlarmEntry& e) { return CommaList({e.RandomCount, e.RandomUnit, 0}); }
// The 32-bit fields go out as 16-bit signed numbers.
QString MovieListText(const AlarmEntry& e) {
    return CommaList({S16(e.VideoSize), e.OpenWithApp, e.Repeat, e.MovieSpare, e.Volume});
}
QString DoListText(const AlarmEntry& e) { return CommaList({S16(e.Action), e.DoSpare, S16(e.WindowState)}); }
QString LateListText(const AlarmEntry& e) { return CommaList({e.LateCount, S16(e.LateUnit), e.LateUnlimited}); }
QString ZoneListText(const AlarmEntry& e) { return CommaList({e.Zone, 0, 0}); }

void ApplyTimeList(AlarmEntry& e, const QString& text) {
    // A short text is completed from these: "12/24" gives December 24 at 0:00 with weekday rule 0.
    const std::vector<int> n = ReadListNumbers(text, {1, 1, 0, 0, 0});
    e.Month = S16(n[0]);
    e.Day = S16(n[1]);
    e.Hour = S16(n[2]);
    e.Minute = S16(n[3]);
    // Not cut by S16 like the others; CorrectReadAlarm limits it to 0..4.
    e.WeekdayRule = n[4];
}

void ApplyBetweenList(AlarmEntry& e, const QString& text) {
    const std::vector<int> n = ReadListNumbers(text, {1, 1, 3, 0});
    e.RelTarget = S16(n[0]);
    e.RelAmount = S16(n[1]);
    e.RelUnit = S16(n[2]);
    e.RelAfter = S16(n[3]);
}

void ApplyRandomList(AlarmEntry& e, const QString& text) {
    const std::vector<int> n = ReadListNumbers(text, {1, 3});
    e.RandomCount = S16(n[0]);
    e.RandomUnit = S16(n[1]);
}

void ApplyMovieList(AlarmEntry& e, const QString& text) {
    const std::vector<int> n = ReadListNumbers(text, {2, 0, 0, 0, 1000});
    e.VideoSize = S16(n[0]);
    e.OpenWithApp = S16(n[1]);
    e.Repeat = S16(n[2]);
    e.MovieSpare = S16(n[3]);
    e.Volume = S16(n[4]);
    // Tested after the cut, so a stored 65536 also ends up as 1000.
    if (e.Volume == 0) e.Volume = 1000;
}

void ApplyDoList(AlarmEntry& e, const QString& text) {
    const std::vector<int> n = ReadListNumbers(text, {0, 0, 0});
    e.Action = S16(n[0]);
    e.DoSpare = S16(n[1]);
    e.WindowState = S16(n[2]);
}

void ApplyLateList(AlarmEntry& e, const QString& text) {
    // These differ from kDefaultLateList: a list holding just "5" gives 5,0,0, not 5,3,1.
    const std::vector<int> n = ReadListNumbers(text, {0, 0, 0});
    e.LateCount = S16(n[0]);
    e.LateUnit = S16(n[1]);
    e.LateUnlimited = S16(n[2]);
}

void ApplyZoneList(AlarmEntry& e, const QString& text) { e.Zone = S16(ReadListNumbers(text, {0})[0]); }

// Every field that a list sets is overwritten, Zone included; only the other fields come from the
// template.
AlarmEntry StoredAlarmBase(const AlarmEntry& templ) {
    AlarmEntry e = templ;
    ApplyMovieList(e, kDefaultMovieList);
    ApplyLateList(e, kDefaultLateList);
    ApplyTimeList(e, kDefaultTimeList);
    ApplyBetweenList(e, kDefaultBetweenList);
    ApplyRandomList(e, kDefaultRandomList);
    ApplyDoList(e, kDefaultDoList);
    ApplyZoneList(e, kDefaultZoneList);
    return e;
}

// Only exact zeros are replaced in these three; a negative RelTarget stays, and RingTest rejects a
// relative alarm that has one.
void CorrectReadAlarm(AlarmEntry& e) {
    if (e.RandomCount == 0) e.RandomCount = 1;
    if (e.RelAmount == 0) e.RelAmount = 1;
    if (e.RelTarget == 0) e.RelTarget = 1;
    // Weekday moves are 0..4; any other number moves nothing, and is kept as
    // 0 so that its text always fits the stored list when written again.
    if (e.WeekdayRule < 0 || e.WeekdayRule > 4) e.WeekdayRule = 0;
    e.Holiday = ValidHolidayRule(e.Holiday);
}
