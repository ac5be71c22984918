#!/usr/bin/python3
# A stand-in compositing manager for the end-to-end tests, and a look at a
# window's shape:
#   own      takes the screen's compositor selection (_NET_WM_CM_S<n>), prints
#            "owned" and holds it until it is killed
#   shaped WIN  prints 1 when the window's visible (bounding) shape is cut, else 0
import ctypes
import ctypes.util
import signal
import sys

x = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11"))
xext = ctypes.cdll.LoadLibrary(ctypes.util.find_library("Xext"))
ulong = ctypes.c_ulong
x.XOpenDisplay.restype = ctypes.c_void_p
x.XOpenDisplay.argtypes = [ctypes.c_char_p]
x.XDefaultScreen.argtypes = [ctypes.c_void_p]
x.XDefaultRootWindow.restype = ulong
x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x.XCreateSimpleWindow.restype = ulong
x.XCreateSimpleWindow.argtypes = [ctypes.c_void_p, ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint, ctypes.c_uint,
                                  ctypes.c_uint, ulong, ulong]
x.XInternAtom.restype = ulong
x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x.XSetSelectionOwner.argtypes = [ctypes.c_void_p, ulong, ulong, ulong]
x.XGetSelectionOwner.restype = ulong
x.XGetSelectionOwner.argtypes = [ctypes.c_void_p, ulong]
x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
x.XCloseDisplay.argtypes = [ctypes.c_void_p]
i = ctypes.c_int
xext.XShapeQueryExtents.restype = ctypes.c_int

d = x.XOpenDisplay(None)
if not d:
    sys.exit("no display")
if sys.argv[1:2] == ["own"]:
    atom = x.XInternAtom(d, b"_NET_WM_CM_S%d" % x.XDefaultScreen(d), 0)
    win = x.XCreateSimpleWindow(d, x.XDefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0)
    x.XSetSelectionOwner(d, atom, win, 0)
    x.XSync(d, 0)
    if x.XGetSelectionOwner(d, atom) != win:
        sys.exit("the selection is someone else's")
    print("owned", flush=True)
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
    while True:
        signal.pause()
elif sys.argv[1:2] == ["shaped"] and len(sys.argv) == 3:
    bounding, clip = i(), i()
    ints = [i() for _ in range(8)]
    uints = [ctypes.c_uint() for _ in range(4)]
    args = [ctypes.byref(bounding)] + [ctypes.byref(v) for v in ints[:2]] + [ctypes.byref(v) for v in uints[:2]]
    args += [ctypes.byref(clip)] + [ctypes.byref(v) for v in ints[2:4]] + [ctypes.byref(v) for v in uints[2:]]
    # XShapeQueryExtents(display, window, &bounding_shaped, &x, &y, &w, &h, &clip_shaped, &x, &y, &w, &h)
    argtypes = [ctypes.c_void_p, ulong, ctypes.POINTER(i), ctypes.POINTER(i), ctypes.POINTER(i),
                ctypes.POINTER(ctypes.c_uint), ctypes.POINTER(ctypes.c_uint), ctypes.POINTER(i), ctypes.POINTER(i),
                ctypes.POINTER(i), ctypes.POINTER(ctypes.c_uint), ctypes.POINTER(ctypes.c_uint)]
    xext.XShapeQueryExtents.argtypes = argtypes
    if not xext.XShapeQueryExtents(d, int(sys.argv[2]), *args):
        sys.exit("no shape extension")
    print(1 if bounding.value else 0)
else:
    sys.exit("usage: app_compositor_standin.py own | shaped WIN")
