// The running clock's iCalendar import: a file handed over by --import-ics or
// chosen in the settings-file dialog becomes alarms of the live table, which
// is stored at once; the report is shown in a message box.
#pragma once

#include "alarm/alarm_schedule.h"

#include <QString>
#include <functional>

struct AppContext;

void WireCalendarImport(AppContext& ctx, std::function<ScheduleContext()> schedule);

// The import itself, without the message box: the report's text, and whether it succeeded.
bool ImportCalendarIntoClock(AppContext& ctx, const ScheduleContext& schedule, const QString& path, int group,
                             QString& report);
