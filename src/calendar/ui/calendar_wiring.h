// The month calendar's place in the program: the factory of its window for
// the main window's command 101, and its picture for --grab.
#pragma once

#include "app/ui/window_grab.h"

struct AppContext;

void WireCalendar(AppContext& ctx);

// --grab FILE --window calendar: the calendar of the profile at its stored
// size and layout, for the clock time.
std::optional<QImage> GrabCalendarWindow(GrabScene& scene, const QString& arg);
