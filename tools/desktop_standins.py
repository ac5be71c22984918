#!/usr/bin/python3
"""Recording stand-ins for the desktop's notification service
(org.freedesktop.Notifications) and the tray's watcher
(org.kde.StatusNotifierWatcher), for a test's own private session bus.

Every call is appended as one line "<method> <arguments>" to the log file
named by MARVOLIN_DESKTOP_LOG. Notify is logged as
"Notify summary=<s> body=<s with \\n for line breaks> actions=<k:l|k:l> urgency=<n> resident=<b> image=<w>x<h>".
The control object org.marvolin.DesktopStandins lets the test act as the user
(choose a notification's button, close it) and take a service off the bus.

It refuses to run outside the test services (MARVOLIN_TEST_RUNTIME must be set).
"""
import os
import sys

import dbus
import dbus.mainloop.glib
import dbus.service
from gi.repository import GLib

NOTIFY = "org.freedesktop.Notifications"
NOTIFY_PATH = "/org/freedesktop/Notifications"
WATCHER = "org.kde.StatusNotifierWatcher"
WATCHER_PATH = "/StatusNotifierWatcher"
PROPS = "org.freedesktop.DBus.Properties"
CONTROL = "org.marvolin.DesktopStandins"

WATCHER_XML = """<node>
 <interface name="org.kde.StatusNotifierWatcher">
  <method name="RegisterStatusNotifierItem"><arg name="service" type="s" direction="in"/></method>
  <method name="RegisterStatusNotifierHost"><arg name="service" type="s" direction="in"/></method>
  <property name="RegisteredStatusNotifierItems" type="as" access="read"/>
  <property name="IsStatusNotifierHostRegistered" type="b" access="read"/>
  <property name="ProtocolVersion" type="i" access="read"/>
  <signal name="StatusNotifierItemRegistered"><arg type="s"/></signal>
  <signal name="StatusNotifierItemUnregistered"><arg type="s"/></signal>
  <signal name="StatusNotifierHostRegistered"/>
 </interface>
 <interface name="org.freedesktop.DBus.Properties">
  <method name="Get"><arg type="s" direction="in"/><arg type="s" direction="in"/><arg type="v" direction="out"/></method>
  <method name="GetAll"><arg type="s" direction="in"/><arg type="a{sv}" direction="out"/></method>
 </interface>
 <interface name="org.freedesktop.DBus.Introspectable">
  <method name="Introspect"><arg type="s" direction="out"/></method>
 </interface>
</node>"""


class Recorder:
    def __init__(self, path):
        self.path = path

    def record(self, line):
        with open(self.path, "a", encoding="utf-8") as f:
            f.write(line.replace("\n", "\\n") + "\n")


class Notifications(dbus.service.Object):
    def __init__(self, bus, rec):
        super().__init__(bus, NOTIFY_PATH)
        self.rec = rec
        self.next_id = 1

    @dbus.service.method(NOTIFY, in_signature="", out_signature="as")
    def GetCapabilities(self):
        return ["actions", "body", "persistence", "icon-static"]

    @dbus.service.method(NOTIFY, in_signature="", out_signature="ssss")
    def GetServerInformation(self):
        return ("marvolin-test", "marvolin", "1", "1.2")

    @dbus.service.method(NOTIFY, in_signature="susssasa{sv}i", out_signature="u")
    def Notify(self, app, replaces, icon, summary, body, actions, hints, timeout):
        nid = self.next_id
        self.next_id += 1
        pairs = "|".join("%s:%s" % (actions[i], actions[i + 1]) for i in range(0, len(actions) - 1, 2))
        image = hints.get("image-data")
        size = "%dx%d" % (image[0], image[1]) if image is not None else "none"
        self.rec.record("Notify id=%d app=%s icon=%s summary=%s body=%s actions=%s urgency=%s resident=%s image=%s"
                        % (nid, app, icon, summary, body, pairs, int(hints.get("urgency", -1)),
                           "true" if hints.get("resident", False) else "false", size))
        return dbus.UInt32(nid)

    @dbus.service.method(NOTIFY, in_signature="u", out_signature="")
    def CloseNotification(self, nid):
        self.rec.record("CloseNotification id=%d" % nid)
        self.NotificationClosed(nid, 3)

    @dbus.service.signal(NOTIFY, signature="uu")
    def NotificationClosed(self, nid, reason):
        pass

    @dbus.service.signal(NOTIFY, signature="us")
    def ActionInvoked(self, nid, key):
        pass


class Watcher(dbus.service.Object):
    def __init__(self, bus, rec):
        super().__init__(bus, WATCHER_PATH)
        self.rec = rec
        self.items = []

    @dbus.service.method("org.freedesktop.DBus.Introspectable", in_signature="", out_signature="s")
    def Introspect(self):
        return WATCHER_XML

    @dbus.service.method(WATCHER, in_signature="s", out_signature="", sender_keyword="sender")
    def RegisterStatusNotifierItem(self, service, sender=None):
        name = service if service.startswith(":") or "." in service else sender
        self.items.append(str(name))
        self.rec.record("RegisterStatusNotifierItem %s" % name)
        self.StatusNotifierItemRegistered(name)

    @dbus.service.method(WATCHER, in_signature="s", out_signature="")
    def RegisterStatusNotifierHost(self, service):
        self.rec.record("RegisterStatusNotifierHost %s" % service)

    @dbus.service.signal(WATCHER, signature="s")
    def StatusNotifierItemRegistered(self, service):
        pass

    def _props(self):
        return {"RegisteredStatusNotifierItems": dbus.Array(self.items, signature="s"),
                "IsStatusNotifierHostRegistered": dbus.Boolean(True),
                "ProtocolVersion": dbus.Int32(0)}

    @dbus.service.method(PROPS, in_signature="ss", out_signature="v")
    def Get(self, iface, name):
        return self._props()[str(name)]

    @dbus.service.method(PROPS, in_signature="s", out_signature="a{sv}")
    def GetAll(self, iface):
        return self._props()


class Control(dbus.service.Object):
    def __init__(self, bus, notifications, watcher, names):
        super().__init__(bus, "/org/marvolin/DesktopStandins")
        self.notifications, self.watcher, self.names = notifications, watcher, names

    @dbus.service.method(CONTROL, in_signature="us", out_signature="")
    def InvokeAction(self, nid, key):
        self.notifications.ActionInvoked(nid, key)

    @dbus.service.method(CONTROL, in_signature="u", out_signature="")
    def Dismiss(self, nid):
        self.notifications.NotificationClosed(nid, 2)

    @dbus.service.method(CONTROL, in_signature="", out_signature="as")
    def Items(self):
        return self.watcher.items

    @dbus.service.method(CONTROL, in_signature="s", out_signature="")
    def Remove(self, name):
        self.names.pop(str(name), None)


def main():
    if not os.environ.get("MARVOLIN_TEST_RUNTIME") or not os.environ.get("DBUS_SESSION_BUS_ADDRESS"):
        sys.stderr.write("desktop_standins: only for a test's private session bus\n")
        return 2
    log = os.environ.get("MARVOLIN_DESKTOP_LOG") or os.path.join(os.environ["MARVOLIN_TEST_RUNTIME"], "desktop.log")
    dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    rec = Recorder(log)
    notifications = Notifications(bus, rec)
    watcher = Watcher(bus, rec)
    names = {n: dbus.service.BusName(n, bus) for n in (NOTIFY, WATCHER)}
    Control(bus, notifications, watcher, names)
    names[CONTROL] = dbus.service.BusName(CONTROL, bus)
    GLib.MainLoop().run()
    return 0


if __name__ == "__main__":
    sys.exit(main())
