#!/usr/bin/python3
# A login manager for one end-to-end test, on a private session bus: owns
# org.freedesktop.login1 and sends PrepareForSleep(true) for each "sleep"
# line and PrepareForSleep(false) for each "wake" line read from stdin.
import sys

import dbus
import dbus.service
from dbus.mainloop.glib import DBusGMainLoop

DBusGMainLoop(set_as_default=True)


class Manager(dbus.service.Object):
    @dbus.service.signal("org.freedesktop.login1.Manager", signature="b")
    def PrepareForSleep(self, start):
        pass


bus = dbus.SessionBus()
name = dbus.service.BusName("org.freedesktop.login1", bus)
manager = Manager(bus, "/org/freedesktop/login1")
print("ready", flush=True)
for line in sys.stdin:
    word = line.strip()
    if word == "sleep":
        manager.PrepareForSleep(True)
    elif word == "wake":
        manager.PrepareForSleep(False)
    bus.flush()
    print(word, flush=True)
