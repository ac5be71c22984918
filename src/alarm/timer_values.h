// The countdown timer's values that are stored with the alarms (subkey
// "Timer" of the program's key and the ALARM section of a settings file).
// The running state of the countdown (iTimer, spTimer, TimerEnd, TimerFlag)
// is kept with the main settings; the timer model builds on both.
#pragma once

#include <QString>
#include <cstdint>

inline constexpr int kTimerPathCapacity = 261;  // up to 260 characters

struct TimerValues {
    std::int16_t TimerTime = 3;       // amount 1..999
    std::int16_t TimerUnit = 1;       // 0 秒, 1 分, 2 時間, 3 日
    QString TimerFile;                // sound, video, program, document, folder, drive or URL
    QString TimerParam;               // program parameters
    // TimerMovieDisp "%d,%d,%d,%d,"
    std::int32_t TimerVideoSize = 2;  // 0 quarter, 1 half, 2 standard, 3 double
    std::int16_t TimerOpenWithApp = 0;
    std::int16_t TimerRepeat = 0;
    std::int16_t TimerMovieSpare = 0; // stored and read back, no effect
    std::int16_t TimerMBox = 0;       // 1: no end message
    std::int32_t TimerDo = 0;         // window state of an opened program, 0..3
    std::int16_t TimerWake = 0;       // 1: wake the computer from sleep for the timer's end

    bool operator==(const TimerValues&) const = default;
};
