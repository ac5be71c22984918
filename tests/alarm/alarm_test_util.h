// Helpers shared by the alarm tests: readable times, small tables, a scripted
// random sequence, and printing of texts in failure messages.
#pragma once

#include "alarm/alarm_entry.h"
#include "alarm/alarm_random.h"
#include "alarm/alarm_schedule.h"
#include "platform/civil_time.h"
#include "support/qt_print.h"

#include <QString>
#include <vector>

inline std::int64_t Sec(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return civil::ToSeconds(y, mo, d, h, mi, s);
}
inline std::int64_t Min(int y, int mo, int d, int h = 0, int mi = 0) { return Sec(y, mo, d, h, mi) / 60; }

inline AlarmEntry Daily(int hour, int minute) {
    AlarmEntry e;
    e.ON = AlarmOnEnabled;
    e.Type = AlarmTypeDaily;
    e.Hour = static_cast<std::int16_t>(hour);
    e.Minute = static_cast<std::int16_t>(minute);
    return e;
}

inline AlarmTable TableOf(std::vector<AlarmEntry> entries) {
    AlarmTable t;
    t.Allocate(static_cast<int>(entries.size()));
    t.entries = std::move(entries);
    return t;
}

// Returns the given numbers in turn, then repeats the last one.
class ScriptedRandom : public AlarmRandom {
public:
    explicit ScriptedRandom(std::vector<int> values) : values_(std::move(values)) {}
    int Next() override {
        const int v = values_[pos_];
        if (pos_ + 1 < values_.size()) ++pos_;
        return v;
    }

private:
    std::vector<int> values_;
    std::size_t pos_ = 0;
};
