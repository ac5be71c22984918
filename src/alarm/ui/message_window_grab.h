// Pictures of the message window (--window message[:N[:chooser]]): alarm N's
// ring as it would show now (N 1-based, the first alarm by default), with its
// snooze, and with the snooze delay's list open after ":chooser".
#pragma once

#include "app/ui/window_grab.h"

std::optional<QImage> GrabMessageWindow(GrabScene& scene, const QString& arg);
