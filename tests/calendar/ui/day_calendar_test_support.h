// A Model with the shipped holiday file, a fixed clock and an AppContext
// around them, for the day calendar's window and page tests.
#pragma once

#include "app/clock_time_base.h"
#include "app/ui/app_context.h"
#include "calendar/holiday_file.h"
#include "platform/system_clock.h"

#include <gtest/gtest.h>

class DayCalendarClock : public SystemClock {
public:
    std::int64_t local = civil::ToSeconds(2026, 2, 10, 9, 0, 0);
    civil::SystemTime LocalTime() const override { return civil::FromSeconds(local); }
    civil::SystemTime UtcTime() const override { return civil::FromSeconds(local - 9 * 3600); }
    int CurrentBiasMinutes() const override { return -540; }
};

class DayCalendarFixture : public ::testing::Test {
protected:
    DayCalendarFixture() : ctx(model, clock) {
        LoadHolidayFile(QStringLiteral(MARVOLIN_SOURCE_DIR "/res/MarvolinJapanCalendar.ini"), model.holidays);
        model.settings.AnimateWindow = 0;  // no slides in tests
        At(2026, 2, 10);
    }
    // Sets the clock time (09:00 of that day), as the main window's paint does.
    void At(int y, int m, int d) {
        clock.local = civil::ToSeconds(y, m, d, 9, 0, 0);
        ComputeClockTime(model.clock, model.settings, clock.local);
    }
    Model model;
    DayCalendarClock clock;
    AppContext ctx;
};
