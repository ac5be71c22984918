// Wires the day calendar into the program: the maker of its window for the
// main window's menu item "日めくり(&D)" (command 122), and its picture for
// --grab --window daycalendar.
#pragma once

#include "app/ui/window_grab.h"

struct AppContext;

void WireDayCalendar(AppContext& ctx);

// The day calendar's page for the clock time, at its stored size.
std::optional<QImage> GrabDayCalendar(GrabScene& scene, const QString& arg);
