// The wake from sleep that the clock's state asks for: the wake time of the
// alarms that wake the computer and, when it wakes too, the running
// countdown timer (see alarm/wake_time.h); and the lines of --wake-status.
#pragma once

#include "alarm/alarm_store.h"
#include "alarm/wake_time.h"
#include "store/app_settings.h"
#include "store/tool_context.h"

#include <QStringList>
#include <vector>

// The wake for the clock's alarms and timer at ctx's time, with more rings
// that wake (a snoozed alarm) handed in.
WakeTime ClockWakeTime(const AppSettings& settings, const AlarmStoreData& alarms, const ScheduleContext& ctx,
                       std::vector<WakeRing> extraRings = {});

// The computer's local wall-clock time of a wake on the clock's scale (the
// clock's adjustment taken off).
inline std::int64_t ComputerLocalOf(const WakeTime& w, const AppSettings& settings) {
    return w.wakeSeconds - settings.AdjustOffset();
}

// The three lines of --wake-status: the wake as "YYYY-MM-DD HH:MM:SS" of the
// computer's local time or "none"; the ring it is for ("alarm N" with its
// schedule and message, "timer", or "none"); how it is armed.
QStringList WakeStatusLines(const WakeTime& wake, const AppSettings& settings, const AlarmTable& table,
                            const QString& wayText);

int RunWakeStatusTool(ToolContext& ctx);  // --wake-status
