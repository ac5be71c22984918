/*
 * Picks the platform by precedence: a named one, then a reachable X display, then a notice on
 * Wayland.
 */
#include "app/window_system_choice.h"

WindowSystemChoice ChooseWindowSystem(const QString& named, bool xReachable, bool waylandSession) {
    if (!named.isEmpty()) return {};
    if (xReachable) return {QStringLiteral("xcb"), QString()};
    if (waylandSession)
        return {QString(),
                QStringLiteral("no X display is reachable (XWayland is not running); the clock runs on Wayland, "
                               "where it can neither keep its place nor show the desktop around its dial")};
    // Neither X nor Wayland was found: both strings stay empty, so the toolkit decides.
    return {};
}

bool XProbeNeeded(const QString& named, bool waylandSession) { return named.isEmpty() && waylandSession; }
