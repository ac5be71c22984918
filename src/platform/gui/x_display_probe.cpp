/*
 * Probes $DISPLAY at two costs: a full Xlib connection, or a bare connect to the local server's
 * Unix socket. The socket probe gets its number from LocalDisplayNumber and answers true when
 * there is none, so only its false tells the caller something definite.
 */
#include "platform/gui/x_display_probe.h"

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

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

std::optional<int> LocalDisplayNumber(const char* display) {
    if (!display) return std::nullopt;
    // Skips four of the five matched characters to keep the colon: "unix:2" goes on as ":2".
    if (std::strncmp(display, "unix:", 5) == 0) display += 4;
    if (display[0] != ':' || display[1] < '0' || display[1] > '9') return std::nullopt;
    char* end = nullptr;
    const long n = std::strtol(display + 1, &end, 10);
    // ":1.0" stops at the dot and gives 1, while ":1x" is refused. A number too big for strtol
    // comes back as LONG_MAX and fails the range test.
    if (n > 65535 || (*end != '\0' && *end != '.')) return std::nullopt;
    return static_cast<int>(n);
}

namespace {

bool Connects(const char* path, bool abstract) {
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const size_t skip = abstract ? 1 : 0;  // an abstract name starts with a NUL
    const size_t length = std::strlen(path);
    if (skip + length >= sizeof addr.sun_path) return false;
    std::memcpy(addr.sun_path + skip, path, length);
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    // The length covers just the bytes in use, as every byte counts in an abstract name and
    // trailing zeros would name another socket.
    const bool ok = connect(fd, reinterpret_cast<const sockaddr*>(&addr),
                            static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + skip + length)) == 0;
    close(fd);
    return ok;
}

}  // namespace

bool XDisplaySocketAnswers() {
    const std::optional<int> n = LocalDisplayNumber(std::getenv("DISPLAY"));
    if (!n) return true;  // another host or form: only the toolkit can tell
    char path[64];
    std::snprintf(path, sizeof path, "/tmp/.X11-unix/X%d", *n);
    // The server listens on the abstract name and on the file alike.
    return Connects(path, true) || Connects(path, false);
}
