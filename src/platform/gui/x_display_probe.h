// Whether an X server answers on the display the environment names, asked
// before the toolkit starts (it decides which window system to use).
#pragma once

#include <optional>

bool XDisplayReachable();

// The display number of a local display name (":0", ":1.0", "unix:2"); none
// for a display on another host or a name of another form.
std::optional<int> LocalDisplayNumber(const char* display);

// A cheap look, without the X protocol: false only when $DISPLAY names a
// local display whose socket takes no connection (no server runs there).
// Costs a connect(), so that it can run beside the toolkit's own connection.
bool XDisplaySocketAnswers();
