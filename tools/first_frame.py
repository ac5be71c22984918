#!/usr/bin/python3
# Milliseconds from a program's launch to its first frame on the X server of
# $DISPLAY: the first moment a window it mapped holds more than one colour
# (a drawn face, not a bare background). Every new top-level window gets a
# damage watch; each report of drawing there is answered by reading the
# window's pixels. The same watch serves any program, so that two clocks are
# measured alike.
#
#   tools/first_frame.py COMMAND [ARG...]   prints the milliseconds; the
#   program is ended afterwards. Exit status 1 when no frame came in 30 s.
import ctypes
import ctypes.util
import select
import subprocess
import sys
import time

x = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11"))
xd = ctypes.cdll.LoadLibrary(ctypes.util.find_library("Xdamage") or "libXdamage.so.1")
ulong, long_, c_int, vp = ctypes.c_ulong, ctypes.c_long, ctypes.c_int, ctypes.c_void_p
x.XOpenDisplay.restype = vp
x.XOpenDisplay.argtypes = [ctypes.c_char_p]
x.XDefaultRootWindow.restype = ulong
x.XDefaultRootWindow.argtypes = [vp]
x.XSelectInput.argtypes = [vp, ulong, long_]
x.XPending.argtypes = [vp]
x.XNextEvent.argtypes = [vp, vp]
x.XFlush.argtypes = [vp]
x.XSync.argtypes = [vp, c_int]
x.XConnectionNumber.argtypes = [vp]
x.XGetImage.restype = vp
x.XGetImage.argtypes = [vp, ulong, c_int, c_int, ctypes.c_uint, ctypes.c_uint, ulong, c_int]
x.XFree.argtypes = [vp]
ERROR_HANDLER = ctypes.CFUNCTYPE(c_int, vp, vp)
x.XSetErrorHandler.argtypes = [ERROR_HANDLER]
xd.XDamageQueryExtension.argtypes = [vp, ctypes.POINTER(c_int), ctypes.POINTER(c_int)]
xd.XDamageCreate.restype = ulong
xd.XDamageCreate.argtypes = [vp, ulong, c_int]
xd.XDamageSubtract.argtypes = [vp, ulong, ulong, ulong]


class Head(ctypes.Structure):
    _fields_ = [("type", c_int), ("serial", ulong), ("send_event", c_int), ("display", vp)]


class Create(ctypes.Structure):  # XCreateWindowEvent
    _fields_ = Head._fields_ + [("parent", ulong), ("window", ulong), ("x", c_int), ("y", c_int),
                                ("width", c_int), ("height", c_int), ("border_width", c_int),
                                ("override_redirect", c_int)]


class Map(ctypes.Structure):  # XMapEvent
    _fields_ = Head._fields_ + [("event", ulong), ("window", ulong), ("override_redirect", c_int)]


class Configure(ctypes.Structure):  # XConfigureEvent
    _fields_ = Head._fields_ + [("event", ulong), ("window", ulong), ("x", c_int), ("y", c_int),
                                ("width", c_int), ("height", c_int)]


class Damage(ctypes.Structure):  # XDamageNotifyEvent
    _fields_ = Head._fields_ + [("drawable", ulong), ("damage", ulong), ("level", c_int), ("more", c_int)]


class Image(ctypes.Structure):  # the leading fields of XImage
    _fields_ = [("width", c_int), ("height", c_int), ("xoffset", c_int), ("format", c_int), ("data", vp),
                ("byte_order", c_int), ("bitmap_unit", c_int), ("bitmap_bit_order", c_int),
                ("bitmap_pad", c_int), ("depth", c_int), ("bytes_per_line", c_int), ("bits_per_pixel", c_int)]


CREATE_NOTIFY, MAP_NOTIFY, CONFIGURE_NOTIFY = 16, 19, 22
SUBSTRUCTURE_NOTIFY = 1 << 19
Z_PIXMAP, ALL_PLANES = 2, 0xFFFFFFFF


def ignore_errors(_display, _event):
    return 0  # a window may go away between an event and the look at it


def main():
    if len(sys.argv) < 2:
        print(__doc__ or "usage: first_frame.py COMMAND [ARG...]", file=sys.stderr)
        return 2
    handler = ERROR_HANDLER(ignore_errors)
    x.XSetErrorHandler(handler)
    d = x.XOpenDisplay(None)
    if not d:
        print("no X display", file=sys.stderr)
        return 2
    base, err = c_int(), c_int()
    if not xd.XDamageQueryExtension(d, ctypes.byref(base), ctypes.byref(err)):
        print("the X server has no damage extension", file=sys.stderr)
        return 2
    root = x.XDefaultRootWindow(d)
    x.XSelectInput(d, root, SUBSTRUCTURE_NOTIFY)
    x.XSync(d, 0)
    size, mapped = {}, set()
    ev = ctypes.create_string_buffer(192)
    start = time.monotonic()
    proc = subprocess.Popen(sys.argv[1:], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    frame = None
    fd = x.XConnectionNumber(d)
    try:
        while frame is None and time.monotonic() - start < 30:
            if not x.XPending(d):
                select.select([fd], [], [], 0.05)
                continue
            x.XNextEvent(d, ev)
            kind = Head.from_buffer(ev).type & 0x7F
            now = time.monotonic()
            if kind == CREATE_NOTIFY:
                c = Create.from_buffer(ev)
                if c.parent == root:
                    size[c.window] = (c.width, c.height)
                    xd.XDamageCreate(d, c.window, 3)  # one report until it is taken back
            elif kind == CONFIGURE_NOTIFY:
                c = Configure.from_buffer(ev)
                if c.window in size:
                    size[c.window] = (c.width, c.height)
            elif kind == MAP_NOTIFY:
                mapped.add(Map.from_buffer(ev).window)
            elif kind == base.value:
                dmg = Damage.from_buffer(ev)
                xd.XDamageSubtract(d, dmg.damage, 0, 0)
                w = dmg.drawable
                if w not in mapped or w not in size:
                    continue
                width, height = size[w]
                p = x.XGetImage(d, w, 0, 0, width, height, ALL_PLANES, Z_PIXMAP)
                if not p:
                    continue
                img = Image.from_address(p)
                pixel, line, w_px, h_px = img.bits_per_pixel // 8, img.bytes_per_line, img.width, img.height
                raw = ctypes.string_at(img.data, line * h_px)
                x.XFree(p)  # the pixel data stays behind: a few reads in a short run
                rows = [raw[r * line:r * line + w_px * pixel] for r in range(h_px)]
                if rows and any(row != rows[0][:pixel] * w_px for row in rows):
                    frame = now
    finally:
        proc.terminate()
        try:
            proc.wait(5)
        except subprocess.TimeoutExpired:
            proc.kill()
    if frame is None:
        return 1
    print("%.1f" % ((frame - start) * 1000))
    return 0


if __name__ == "__main__":
    sys.exit(main())
