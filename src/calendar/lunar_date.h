// The old lunisolar calendar (旧暦) date and the rokuyō (六曜) of a Gregorian
// date between 1900-01-01 and 2050-12-31, looked up in the month table, and
// small numbers written as kanji numerals for the old-calendar line.
#pragma once

#include "platform/civil_time.h"

#include <QString>

// Rokuyō names by index 0..5: 大安, 赤口, 先勝, 友引, 先負, 仏滅.
QString RokuyoName(int index);
// Weekday names 日 月 火 水 木 金 土 by day of week (0 = Sunday).
QString WeekdayName(int dayOfWeek);

// Returns the rokuyō index 0..5 of `date` (year, month and day used), or -1
// outside 1900-01-01 .. 2050-12-31. `month` (1..12) and `leap` are written
// together, only when `month` is asked for; `day` (1..30) when asked for.
int LunarDate(const civil::SystemTime& date, int* month = nullptr, bool* leap = nullptr, int* day = nullptr);

// Writes the kanji numeral of n (1..99) into `out`: 10 十, 11 十一, 20 二十,
// 29 二十九. Any other n leaves `out` unchanged (callers clear it first).
void KanjiNumber(int n, QString& out);
