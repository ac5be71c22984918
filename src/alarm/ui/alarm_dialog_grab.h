// Pictures of the alarm dialog (--window alarms[:PAGE], PAGE 0-3 or
// date/action/message/other) and of the timer dialog (--window timer[:details]).
#pragma once

#include "app/ui/window_grab.h"

std::optional<QImage> GrabAlarmDialog(GrabScene& scene, const QString& arg);
std::optional<QImage> GrabTimerDialog(GrabScene& scene, const QString& arg);
