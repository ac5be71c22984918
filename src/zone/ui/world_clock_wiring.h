// Wires the world clock into the program: the main window's factory of the
// window (command 1520) and the grabber of `--grab FILE --window worldclock`.
#pragma once

#include "app/ui/app_context.h"
#include "app/ui/window_grab.h"

#include <QImage>
#include <optional>

void WireWorldClock(AppContext& ctx);
// The world clock window for the profile's places at the clock time.
std::optional<QImage> GrabWorldClock(GrabScene& scene, const QString& arg);
