#!/usr/bin/python3
# Milliseconds from a program's launch to its first frame on the X server of
# $DISPLAY: the first moment a window it mapped shows more than one colour
# (a drawn face, not a bare background). Only pixels that can be seen count:
# in a window with an alpha channel a fully transparent pixel is not drawn,
# so a window filled with one colour inside transparent corners is still
# bare. Every new top-level window gets a damage watch; each report of
# drawing there is answered by reading the window's pixels. The moment is the
# X server's own time of the report (its clock is the monotonic one this
# script starts from), not the time this script got to it: the look at one
# picture then never delays the next one's time. The same watch serves any
# program, so that two clocks are measured alike.
#
#   tools/first_frame.py [--save FILE.png] COMMAND [ARG...]   prints the
#   milliseconds; the program is ended afterwards. --save writes the picture
#   taken for the first frame, to look at. Exit status 1 when no frame came
#   in 30 s.
import array
import ctypes
import ctypes.util
import select
import struct
import subprocess
import sys
import time
import zlib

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


class Damage(ctypes.Structure):  # XDamageNotifyEvent (the areas after the time are not needed)
    _fields_ = Head._fields_ + [("drawable", ulong), ("damage", ulong), ("level", c_int), ("more", c_int),
                                ("timestamp", ulong)]


class Image(ctypes.Structure):  # the leading fields of XImage
    _fields_ = [("width", c_int), ("height", c_int), ("xoffset", c_int), ("format", c_int), ("data", vp),
                ("byte_order", c_int), ("bitmap_unit", c_int), ("bitmap_bit_order", c_int),
                ("bitmap_pad", c_int), ("depth", c_int), ("bytes_per_line", c_int), ("bits_per_pixel", c_int)]


CREATE_NOTIFY, MAP_NOTIFY, CONFIGURE_NOTIFY = 16, 19, 22
SUBSTRUCTURE_NOTIFY = 1 << 19
Z_PIXMAP, ALL_PLANES = 2, 0xFFFFFFFF


def ignore_errors(_display, _event):
    return 0  # a window may go away between an event and the look at it


def server_ms_since(start, server_time):
    """The server's time of an event (milliseconds of the monotonic clock,
    kept in 32 bits) as milliseconds since `start` (time.monotonic())."""
    return ((server_time - int(start * 1000)) & 0xFFFFFFFF) - (start * 1000 - int(start * 1000))


def drawn(raw, line, width, height, depth, msb_first):
    """True when the visible pixels of a Z-pixmap picture (4 bytes a pixel)
    hold more than one colour."""
    pixels = array.array("I")
    for r in range(height):
        pixels.frombytes(raw[r * line:r * line + width * 4])
    if msb_first != (sys.byteorder == "big"):
        pixels.byteswap()
    colours = set(pixels)
    if depth == 32:
        visible = {c for c in colours if c >> 24}  # fully transparent pixels show nothing
    else:
        visible = {c & 0xFFFFFF for c in colours}  # the fourth byte is padding
    return len(visible) > 1


def save_png(path, raw, line, width, height, depth):
    rows = []
    for r in range(height):
        row = raw[r * line:r * line + width * 4]
        out = bytearray(b"\0")
        for i in range(0, len(row), 4):
            out += bytes((row[i + 2], row[i + 1], row[i], row[i + 3] if depth == 32 else 255))  # from B, G, R, A
        rows.append(bytes(out))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(b"".join(rows))) + chunk(b"IEND", b""))


def main():
    args = sys.argv[1:]
    save = None
    if len(args) >= 2 and args[0] == "--save":
        save, args = args[1], args[2:]
    if not args:
        print(__doc__ or "usage: first_frame.py [--save FILE.png] COMMAND [ARG...]", file=sys.stderr)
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
    proc = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    frame = None
    fd = x.XConnectionNumber(d)
    try:
        while frame is None and time.monotonic() - start < 30:
            if not x.XPending(d):
                select.select([fd], [], [], 0.05)
                continue
            x.XNextEvent(d, ev)
            kind = Head.from_buffer(ev).type & 0x7F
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
                w, when = dmg.drawable, dmg.timestamp
                if w not in mapped or w not in size:
                    continue
                width, height = size[w]
                p = x.XGetImage(d, w, 0, 0, width, height, ALL_PLANES, Z_PIXMAP)
                if not p:
                    continue
                img = Image.from_address(p)
                line, w_px, h_px, depth = img.bytes_per_line, img.width, img.height, img.depth
                msb_first = img.byte_order == 1
                if img.bits_per_pixel != 32:
                    x.XFree(p)
                    print("only 32-bit pixels are read (%d here)" % img.bits_per_pixel, file=sys.stderr)
                    return 2
                raw = ctypes.string_at(img.data, line * h_px)
                x.XFree(p)  # the pixel data stays behind: a few reads in a short run
                if not drawn(raw, line, w_px, h_px, depth, msb_first):
                    continue
                # Drawing reported after the subtraction above may be what the
                # picture shows: its report is queued by now, and the latest
                # one is the moment taken (never earlier than the drawing).
                while x.XPending(d):
                    x.XNextEvent(d, ev)
                    if Head.from_buffer(ev).type & 0x7F == base.value:
                        later = Damage.from_buffer(ev)
                        if later.drawable == w:
                            when = later.timestamp
                frame = server_ms_since(start, when)
                arrived = (time.monotonic() - start) * 1000
                if not 0 <= frame <= arrived + 1:
                    frame = arrived  # a server whose clock is not the monotonic one: the time it came
                if save:
                    save_png(save, raw, line, w_px, h_px, depth)
    finally:
        proc.terminate()
        try:
            proc.wait(5)
        except subprocess.TimeoutExpired:
            proc.kill()
    if frame is None:
        return 1
    print("%.1f" % frame)
    return 0


if __name__ == "__main__":
    sys.exit(main())
