/*
 * Opens and at once closes a trial connection to DISPLAY; a missing name or a build without X11
 * counts as unreachable.
 */
#include "platform/gui/x_display_probe.h"

#include <cstdlib>

#ifdef MARVOLIN_HAVE_X11
#include <X11/Xlib.h>
#endif

bool XDisplayReachable() {
    const char* name = std::getenv("DISPLAY");
    if (!name || !*name) return false;
#ifdef MARVOLIN_HAVE_X11
    Display* d = XOpenDisplay(name);
    if (!d) return false;
    XCloseDisplay(d);
    return true;
#else
    return false;
#endif
}
