// The time-signal values that are stored with the alarms (subkey "Signal" of
// the program's key and the ALARM section of a settings file).
#pragma once

#include <QString>
#include <cstdint>

inline constexpr int kSignalPathCapacity = 261;  // up to 260 characters

struct SignalSettings {
    std::int16_t SignalON = 0;     // 0 off, 1 on
    std::int16_t SignalN = 0;      // chime pattern 0..4
    std::int16_t SignalON30 = 0;   // 1: one B sound at the half hour
    QString SignalWAV;             // sound A
    QString SignalWAV3;            // sound B

    bool operator==(const SignalSettings&) const = default;
};
