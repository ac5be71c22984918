// The texts of the countdown timer: the length of a countdown ("3分"), the
// time shown in the timer window in its English and Japanese forms, and the
// window's tooltip with the start and end times.
#pragma once

#include <QString>
#include <cstdint>

// Unit bits of TimerFlag (bits 4-7): the unit the countdown was started in.
namespace timerflag {
inline constexpr std::int32_t Topmost = 0x1;
inline constexpr std::int32_t MouseHide = 0x2;
inline constexpr std::int32_t CountDown = 0x4;
inline constexpr std::int32_t NoSizingFrame = 0x8;
inline constexpr std::int32_t UnitSeconds = 0x10;
inline constexpr std::int32_t UnitMinutes = 0x20;
inline constexpr std::int32_t UnitHours = 0x40;
inline constexpr std::int32_t UnitDays = 0x80;
inline constexpr std::int32_t UnitMask = 0xF0;
}  // namespace timerflag

// "%d日", "%d時間", "%d秒" or "%d分" by the unit bits, in whole units.
QString FormatTimerLength(std::int32_t timerFlag, std::int64_t seconds);

// The time text of the timer window for a shown value of `shown` seconds.
QString TimerTimeText(std::int32_t timerFlag, std::int64_t shown, bool japaneseWords);

// The value the window shows: the elapsed time, or the remaining time when
// counting down. Never negative.
std::int64_t TimerShownValue(std::int32_t timerFlag, std::int64_t spTimer, std::int64_t iTimer);

// Tooltip of the timer window: "マルボリン タイマー <3分>" and the two lines
// "開始時間 ..." and "終了時間 ..." (with the date from two hours on).
QString TimerTipTitle(std::int32_t timerFlag, std::int64_t spTimer);
QString TimerTipText(std::int64_t spTimer, std::int64_t endTime);

// The end message: "3分 過ぎました。" and its title "マルボリン・タイマー".
QString TimerEndText(std::int32_t timerFlag, std::int64_t spTimer);
QString TimerEndTitle();

// The three looks of the timer window.
enum class TimerLook { Normal, Warning, Ended };
TimerLook TimerLookFor(std::uint32_t iTimer);
