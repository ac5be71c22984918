// The program's state: plain records grouped in one object that the
// application owns and hands to every window by reference. Tests build their
// own Model. Other subsystems' records join here as they are built.
#pragma once

#include "app/clock_time_base.h"
#include "store/app_settings.h"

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
};

struct Model {
    AppSettings settings;
    ClockBase clock;
    RunState run;
};
