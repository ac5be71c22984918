// The first opening of a tool window whose place was never stored: beside
// the clock (right of it, else left, else below), each new one beside the
// last, inside the work area of the clock's monitor.
#pragma once

#include <cstdint>

struct AppContext;
class QWidget;

// Moves `window` beside the clock when its bit of the run state's unplaced
// windows is set, and clears the bit. True when it placed the window.
bool PlaceUnplacedWindow(AppContext& ctx, std::uint8_t bit, QWidget* window);
