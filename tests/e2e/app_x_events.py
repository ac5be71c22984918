#!/usr/bin/python3
# Logs what the X server tells about the top-level windows, for the
# end-to-end tests: every window made on the root, its configures and maps,
# and each change of its opacity property with the value read at once.
# Prints "ready" once it listens, then one line per event:
#   create WIN X Y W H | configure WIN X Y W H | map WIN | opacity WIN ALPHA TIME
# (WIN in decimal as xdotool prints it, ALPHA 0..255, TIME the server's
# milliseconds). Runs for the seconds given, or until killed.
import ctypes
import ctypes.util
import sys
import time

x = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11"))
ulong, long_ = ctypes.c_ulong, ctypes.c_long
x.XOpenDisplay.restype = ctypes.c_void_p
x.XOpenDisplay.argtypes = [ctypes.c_char_p]
x.XDefaultRootWindow.restype = ulong
x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x.XSelectInput.argtypes = [ctypes.c_void_p, ulong, long_]
x.XInternAtom.restype = ulong
x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x.XPending.argtypes = [ctypes.c_void_p]
x.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
x.XFlush.argtypes = [ctypes.c_void_p]
x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
x.XFree.argtypes = [ctypes.c_void_p]
x.XGetWindowProperty.argtypes = [ctypes.c_void_p, ulong, ulong, long_, long_, ctypes.c_int, ulong,
                                 ctypes.POINTER(ulong), ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ulong),
                                 ctypes.POINTER(ulong), ctypes.POINTER(ctypes.c_void_p)]
ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)
x.XSetErrorHandler.argtypes = [ERROR_HANDLER]


class Head(ctypes.Structure):  # the fields every event starts with
    _fields_ = [("type", ctypes.c_int), ("serial", ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p)]


class Create(ctypes.Structure):
    _fields_ = Head._fields_ + [("parent", ulong), ("window", ulong), ("x", ctypes.c_int), ("y", ctypes.c_int),
                                ("width", ctypes.c_int), ("height", ctypes.c_int)]


class Configure(ctypes.Structure):
    _fields_ = Head._fields_ + [("event", ulong), ("window", ulong), ("x", ctypes.c_int), ("y", ctypes.c_int),
                                ("width", ctypes.c_int), ("height", ctypes.c_int)]


class Map(ctypes.Structure):
    _fields_ = Head._fields_ + [("event", ulong), ("window", ulong)]


class Property(ctypes.Structure):
    _fields_ = Head._fields_ + [("window", ulong), ("atom", ulong), ("time", ulong), ("state", ctypes.c_int)]


CREATE, MAP, CONFIGURE, PROPERTY = 16, 19, 22, 28
SUBSTRUCTURE, PROPERTY_CHANGE = 1 << 19, 1 << 22

ignore_errors = ERROR_HANDLER(lambda d, e: 0)  # a window gone before we looked at it
x.XSetErrorHandler(ignore_errors)
d = x.XOpenDisplay(None)
if not d:
    sys.exit("no display")
root = x.XDefaultRootWindow(d)
opacity = x.XInternAtom(d, b"_NET_WM_WINDOW_OPACITY", 0)
x.XSelectInput(d, root, SUBSTRUCTURE)
x.XSync(d, 0)
print("ready", flush=True)


def read_opacity(win):
    t, fmt = ulong(), ctypes.c_int()
    n, after, data = ulong(), ulong(), ctypes.c_void_p()
    x.XGetWindowProperty(d, win, opacity, 0, 1, 0, 0, ctypes.byref(t), ctypes.byref(fmt), ctypes.byref(n),
                         ctypes.byref(after), ctypes.byref(data))
    value = None
    if data.value and n.value:
        value = ctypes.cast(data, ctypes.POINTER(ulong))[0] & 0xFFFFFFFF
        x.XFree(data)
    return value


limit = time.monotonic() + (float(sys.argv[1]) if len(sys.argv) > 1 else 3600)
event = (ctypes.c_char * 192)()
while time.monotonic() < limit:
    if not x.XPending(d):
        time.sleep(0.002)
        continue
    x.XNextEvent(d, event)
    kind = Head.from_buffer(event).type
    if kind == CREATE:
        e = Create.from_buffer(event)
        if e.parent == root:
            x.XSelectInput(d, e.window, PROPERTY_CHANGE)
            x.XFlush(d)
            print("create", e.window, e.x, e.y, e.width, e.height, flush=True)
    elif kind == CONFIGURE:
        e = Configure.from_buffer(event)
        if e.event == root:
            print("configure", e.window, e.x, e.y, e.width, e.height, flush=True)
    elif kind == MAP:
        e = Map.from_buffer(event)
        if e.event == root:
            print("map", e.window, flush=True)
    elif kind == PROPERTY:
        e = Property.from_buffer(event)
        if e.atom == opacity and e.state == 0:
            value = read_opacity(e.window)
            if value is not None:
                print("opacity", e.window, round(value * 255 / 0xFFFFFFFF), e.time, flush=True)
