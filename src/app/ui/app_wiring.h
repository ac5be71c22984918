// Start-up wiring: each subsystem fills its part of the AppContext (paint
// hooks, command handlers, window factories) in one function; WireSubsystems
// calls them all in a fixed order before the main clock window is shown.
#pragma once

#include "app/ui/app_context.h"

// The clock's own services: event sounds, the hourly signal, the screen-saver query.
void WireApp(AppContext& ctx);
// Every subsystem's wiring, in order.
void WireSubsystems(AppContext& ctx);
