// The program's state: plain records grouped in one object that the
// application owns and hands to every window by reference. Tests build their
// own Model. Other subsystems' records join here as they are built.
#pragma once

#include "alarm/alarm_random.h"
#include "alarm/alarm_store.h"
#include "app/clock_time_base.h"
#include "calendar/holiday_rule.h"
#include "store/app_settings.h"
#include "zone/system_zone_table.h"
#include "zone/zone_entry.h"

#include <QRect>
#include <cstdint>

// Values of the running process that are not stored.
struct RunState {
    // Desktop generation and screen resolution class, mapped from what the
    // Linux desktop reports (app/platform_level.h).
    int WindowsLevel = 0;
    int DpiClass = 0;
    bool SaveOnExit = true;        // cleared by the uninstall: nothing is written back
    int OpenCountdown = 3;         // paints until the remembered windows reopen
    int StartTicks = 0;            // main ticks counted up to 11
    // 0 nothing pending, 1 the minute changed, 2 a forced recalculation.
    int AlarmCheckRequest = 0;
    bool alarmsPaused = false;     // the menu's "アラームと時報の一時停止"
    int resumeCountdown = 0;       // paints after a resume from standby
    bool modalDialogOpen = false;  // set while a modal settings dialog is open
    std::int64_t clockRunSeconds = 0;  // seconds the clock has painted since the start
    std::int64_t resumedAt = 0;        // ClockSeconds of the last resume from sleep, 0 none
    // The tool windows whose place was never stored (UnplacedWindow bits):
    // their first opening puts them beside the clock, each beside the last.
    std::uint8_t unplacedWindows = 0;
    QRect lastPlacedWindow;
};

namespace unplaced {
inline constexpr std::uint8_t Calendar = 1, DayCalendar = 2, WorldClock = 4, Timer = 8;
}

struct Model {
    AppSettings settings;
    ClockBase clock;
    RunState run;
    AlarmStoreData alarms;        // alarm table, time signal and timer values
    ZoneList zones;               // the world clock's places
    SystemZoneTable systemZones;  // the computer's time zones, west to east
    HolidayCalendar holidays;     // holidays, anniversaries and eras of the holiday file
    AlarmRandom random;           // draws of the random alarms, seeded at start-up
};
