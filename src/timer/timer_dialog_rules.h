// Rules of the timer dialog: the units, what a start asks for, and the start
// button's text.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

// "秒", "分", "時間", "日" for units 0-3.
QStringList TimerUnitNames();
// Seconds of `amount` units.
std::int64_t TimerStartSeconds(int amount, int unit);
// The unit bits of TimerFlag for a countdown in `unit` (0x10 seconds .. 0x80 days).
std::int32_t TimerUnitFlag(int unit);
// "3分 タイマー開始(&S)".
QString TimerStartButtonText(int amount, int unit);
