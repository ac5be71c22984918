// A shown date for the calendar tests: year, month and day set, every other
// field (weekday, time of day) left at the record's defaults.
#pragma once
#include "platform/civil_time.h"

inline civil::SystemTime Date(int y, int m, int d) {
    civil::SystemTime t;
    t.wYear = y;
    t.wMonth = m;
    t.wDay = d;
    return t;
}
