// Which window system the clock runs on. A shaped desktop clock that keeps
// its own place needs X11: on a Wayland session it runs through the
// session's X server (XWayland) when one is reachable. A platform the user
// named in QT_QPA_PLATFORM is always kept.
#pragma once

#include <QString>

struct WindowSystemChoice {
    QString platform;  // the toolkit platform to ask for; empty: the toolkit's own choice
    QString notice;    // said once on standard error; empty: nothing to say
};

// `named` is QT_QPA_PLATFORM, `xReachable` whether an X display answers,
// `waylandSession` whether the session is a Wayland one.
WindowSystemChoice ChooseWindowSystem(const QString& named, bool xReachable, bool waylandSession);

// Whether the choice needs to know if an X display answers: only in a
// Wayland session with no platform named. Elsewhere the session's display is
// the one to use (`xReachable` is then whether one is named), so that the
// clock connects to the X server once.
bool XProbeNeeded(const QString& named, bool waylandSession);
