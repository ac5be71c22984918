#!/usr/bin/python3
"""Recording stand-ins for the desktop services the clock talks to, for the
tests' private session bus: the login manager (org.freedesktop.login1), the
GNOME and KDE session managers and the screen saver (org.freedesktop.ScreenSaver).

Every call is appended as one line "<interface>.<method> <arguments>" to the
log file named by MARVOLIN_STANDIN_LOG (default: $MARVOLIN_TEST_RUNTIME/
dbus_calls.log). Nothing is ever passed on: a power action is only written down.
The control object org.marvolin.TestStandins lets a test change the answers.

It refuses to run outside the test services (MARVOLIN_TEST_RUNTIME must be set),
so that it never takes these names on a user's real session bus.
"""
import os
import select
import sys

import dbus
import dbus.mainloop.glib
import dbus.service
from gi.repository import GLib

LOGIN1 = "org.freedesktop.login1"
LOGIN1_MANAGER = "org.freedesktop.login1.Manager"
LOGIN1_SESSION = "org.freedesktop.login1.Session"
SESSION_PATH = "/org/freedesktop/login1/session/marvolin_test"
GNOME = "org.gnome.SessionManager"
KDE = "org.kde.ksmserver"
KDE_IFACE = "org.kde.KSMServerInterface"
SAVER = "org.freedesktop.ScreenSaver"
CONTROL = "org.marvolin.TestStandins"


class Recorder:
    def __init__(self, path):
        self.path = path
        self.calls = []

    def record(self, iface, method, *args):
        line = "%s.%s %s" % (iface, method, " ".join(_text(a) for a in args))
        line = line.rstrip()
        self.calls.append(line)
        with open(self.path, "a", encoding="utf-8") as f:
            f.write(line + "\n")


def _text(a):
    if isinstance(a, dbus.Boolean):
        return "true" if a else "false"
    return str(a)


class State:
    def __init__(self):
        self.answers = {"CanPowerOff": "yes", "CanReboot": "yes", "CanSuspend": "yes"}
        self.saver_active = False
        # Our ends of the inhibitor locks handed out: a lock is held while
        # the other end is open somewhere.
        self.locks = []

    def locks_held(self):
        held = []
        for fd in self.locks:
            p = select.poll()
            p.register(fd, select.POLLHUP)
            if p.poll(0):
                os.close(fd)
            else:
                held.append(fd)
        self.locks = held
        return len(held)


class Login1(dbus.service.Object):
    def __init__(self, bus, rec, state):
        super().__init__(bus, "/org/freedesktop/login1")
        self.rec, self.state = rec, state

    @dbus.service.method(LOGIN1_MANAGER, in_signature="", out_signature="s")
    def CanPowerOff(self):
        self.rec.record(LOGIN1_MANAGER, "CanPowerOff")
        return self.state.answers["CanPowerOff"]

    @dbus.service.method(LOGIN1_MANAGER, in_signature="", out_signature="s")
    def CanReboot(self):
        self.rec.record(LOGIN1_MANAGER, "CanReboot")
        return self.state.answers["CanReboot"]

    @dbus.service.method(LOGIN1_MANAGER, in_signature="", out_signature="s")
    def CanSuspend(self):
        self.rec.record(LOGIN1_MANAGER, "CanSuspend")
        return self.state.answers["CanSuspend"]

    @dbus.service.method(LOGIN1_MANAGER, in_signature="b", out_signature="")
    def PowerOff(self, interactive):
        self.rec.record(LOGIN1_MANAGER, "PowerOff", interactive)

    @dbus.service.method(LOGIN1_MANAGER, in_signature="b", out_signature="")
    def Reboot(self, interactive):
        self.rec.record(LOGIN1_MANAGER, "Reboot", interactive)

    @dbus.service.method(LOGIN1_MANAGER, in_signature="b", out_signature="")
    def Suspend(self, interactive):
        self.rec.record(LOGIN1_MANAGER, "Suspend", interactive)

    @dbus.service.method(LOGIN1_MANAGER, in_signature="u", out_signature="o")
    def GetSessionByPID(self, pid):
        self.rec.record(LOGIN1_MANAGER, "GetSessionByPID")
        return dbus.ObjectPath(SESSION_PATH)

    @dbus.service.method(LOGIN1_MANAGER, in_signature="s", out_signature="")
    def TerminateSession(self, session_id):
        self.rec.record(LOGIN1_MANAGER, "TerminateSession", session_id)

    @dbus.service.method(LOGIN1_MANAGER, in_signature="ssss", out_signature="h")
    def Inhibit(self, what, who, why, mode):
        self.rec.record(LOGIN1_MANAGER, "Inhibit", what, who, why, mode)
        ours, theirs = os.pipe()
        self.state.locks.append(ours)
        lock = dbus.types.UnixFd(theirs)  # a copy goes out with the reply
        os.close(theirs)
        return lock

    @dbus.service.signal(LOGIN1_MANAGER, signature="b")
    def PrepareForSleep(self, start):
        self.rec.record(LOGIN1_MANAGER, "PrepareForSleep", start)


class Login1Session(dbus.service.Object):
    def __init__(self, bus, rec):
        super().__init__(bus, SESSION_PATH)
        self.rec = rec

    @dbus.service.method(LOGIN1_SESSION, in_signature="", out_signature="")
    def Terminate(self):
        self.rec.record(LOGIN1_SESSION, "Terminate")

    @dbus.service.method(LOGIN1_SESSION, in_signature="b", out_signature="")
    def SetIdleHint(self, idle):
        self.rec.record(LOGIN1_SESSION, "SetIdleHint", idle)


class GnomeSession(dbus.service.Object):
    def __init__(self, bus, rec):
        super().__init__(bus, "/org/gnome/SessionManager")
        self.rec = rec

    @dbus.service.method(GNOME, in_signature="u", out_signature="")
    def Logout(self, mode):
        self.rec.record(GNOME, "Logout", mode)


class KdeSession(dbus.service.Object):
    def __init__(self, bus, rec):
        super().__init__(bus, "/KSMServer")
        self.rec = rec

    @dbus.service.method(KDE_IFACE, in_signature="iii", out_signature="")
    def logout(self, confirm, sdtype, sdmode):
        self.rec.record(KDE_IFACE, "logout", confirm, sdtype, sdmode)


class ScreenSaver(dbus.service.Object):
    def __init__(self, bus, rec, state):
        super().__init__(bus, "/org/freedesktop/ScreenSaver")
        self.rec, self.state = rec, state

    @dbus.service.method(SAVER, in_signature="", out_signature="b")
    def GetActive(self):
        self.rec.record(SAVER, "GetActive")
        return self.state.saver_active

    @dbus.service.method(SAVER, in_signature="b", out_signature="b")
    def SetActive(self, active):
        self.rec.record(SAVER, "SetActive", active)
        self.state.saver_active = bool(active)
        return True

    @dbus.service.method(SAVER, in_signature="", out_signature="")
    def SimulateUserActivity(self):
        self.rec.record(SAVER, "SimulateUserActivity")
        self.state.saver_active = False


class Control(dbus.service.Object):
    """Lets a test set the answers, read and clear the record, and take a
    service off the bus (to test what the clock does without it)."""

    def __init__(self, bus, rec, state, names, login1):
        super().__init__(bus, "/org/marvolin/TestStandins")
        self.bus, self.rec, self.state, self.names, self.login1 = bus, rec, state, names, login1

    @dbus.service.method(CONTROL, in_signature="ss", out_signature="")
    def SetAnswer(self, key, value):
        self.state.answers[str(key)] = str(value)

    @dbus.service.method(CONTROL, in_signature="b", out_signature="")
    def SetScreenSaverActive(self, active):
        self.state.saver_active = bool(active)

    @dbus.service.method(CONTROL, in_signature="b", out_signature="")
    def SendPrepareForSleep(self, start):
        """The login manager announces sleep (true) or the wake from it (false)."""
        self.login1.PrepareForSleep(bool(start))

    @dbus.service.method(CONTROL, in_signature="", out_signature="i")
    def LocksHeld(self):
        return self.state.locks_held()

    @dbus.service.method(CONTROL, in_signature="", out_signature="as")
    def Calls(self):
        return self.rec.calls

    @dbus.service.method(CONTROL, in_signature="", out_signature="")
    def Reset(self):
        self.rec.calls = []
        for fd in self.state.locks:
            os.close(fd)
        self.state.__init__()
        for name in (LOGIN1, GNOME, KDE, SAVER):
            if name not in self.names:
                self.names[name] = dbus.service.BusName(name, self.bus)

    @dbus.service.method(CONTROL, in_signature="s", out_signature="")
    def Remove(self, name):
        name = str(name)
        if name in self.names:
            # Dropping the last reference gives the name back to the bus.
            self.names.pop(name)


def main():
    runtime = os.environ.get("MARVOLIN_TEST_RUNTIME")
    if not runtime or not os.environ.get("DBUS_SESSION_BUS_ADDRESS"):
        sys.stderr.write("dbus_standins: only for the tests' private session bus\n")
        return 2
    log = os.environ.get("MARVOLIN_STANDIN_LOG", os.path.join(runtime, "dbus_calls.log"))
    dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    rec, state = Recorder(log), State()
    login1 = Login1(bus, rec, state)
    Login1Session(bus, rec)
    GnomeSession(bus, rec)
    KdeSession(bus, rec)
    ScreenSaver(bus, rec, state)
    names = {n: dbus.service.BusName(n, bus) for n in (LOGIN1, GNOME, KDE, SAVER)}
    Control(bus, rec, state, names, login1)
    # The control name last: once it is on the bus, every stand-in is ready.
    names[CONTROL] = dbus.service.BusName(CONTROL, bus)
    GLib.MainLoop().run()
    return 0


if __name__ == "__main__":
    sys.exit(main())
