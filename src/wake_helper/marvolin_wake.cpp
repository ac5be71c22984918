// marvolin-wake: holds one wake-up timer of the kernel's alarm clock
// (CLOCK_REALTIME_ALARM), which brings the computer out of suspend, for a
// clock that may not hold such a timer itself.
//
// Making such a timer takes the capability CAP_WAKE_ALARM. The package gives
// this small program that one capability as a file capability, so that the
// clock, which runs without it, starts this program and talks to it over a
// pipe. It keeps no other capability: everything else is dropped before it
// reads a line, and it gains nothing more later (no_new_privs).
//
// Talk, one line each way (the clock writes to standard input, this program
// answers on standard output):
//   first line out:  "ready" | "cannot: REASON"  (then it ends)
//   "arm SECONDS"    wake at SECONDS since 1970 (UTC) -> "armed SECONDS"
//   "disarm"         no wake                          -> "disarmed"
//   anything else                                     -> "error: WHAT"
//   the timer runs out                                -> "fired"
// It ends when its standard input closes or its parent process goes away.
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <linux/capability.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/timerfd.h>
#include <unistd.h>

namespace {

void Say(const std::string& line) {
    const std::string out = line + "\n";
    std::size_t done = 0;
    while (done < out.size()) {
        const ssize_t n = write(STDOUT_FILENO, out.data() + done, out.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) std::exit(0);  // nobody listens any more
        done += static_cast<std::size_t>(n);
    }
}

// Keeps CAP_WAKE_ALARM alone in the permitted and effective sets (or nothing,
// when it was not held), and drops every other capability from the bounding
// set where that is allowed.
void KeepOnlyWakeAlarm() {
    __user_cap_header_struct header{};
    header.version = _LINUX_CAPABILITY_VERSION_3;
    header.pid = 0;
    __user_cap_data_struct data[2]{};
    if (syscall(SYS_capget, &header, data) != 0) return;
    const unsigned word = CAP_WAKE_ALARM / 32, bit = 1u << (CAP_WAKE_ALARM % 32);
    const bool held = (data[word].permitted & bit) != 0;
    __user_cap_data_struct keep[2]{};
    if (held) {
        keep[word].permitted = bit;
        keep[word].effective = bit;
    }
    // Bounding set first: dropping from it takes CAP_SETPCAP, which only a
    // process started with every capability (root) has at this point.
    for (int cap = 0; cap <= CAP_LAST_CAP; ++cap)
        if (cap != CAP_WAKE_ALARM) prctl(PR_CAPBSET_DROP, cap, 0, 0, 0);
    syscall(SYS_capset, &header, keep);
}

std::string CannotReason(int error) {
    switch (error) {
    case EPERM: return "no CAP_WAKE_ALARM";
    case EINVAL:
    case EOPNOTSUPP:
    case ENODEV: return "no wake-up clock (RTC) in this computer";
    default: return std::strerror(error);
    }
}

bool ParseSeconds(const std::string& text, std::int64_t& out) {
    if (text.empty() || text.size() > 18) return false;
    std::int64_t v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    out = v;
    return true;
}

void Answer(int timer, const std::string& line) {
    itimerspec when{};
    if (line == "disarm") {
        timerfd_settime(timer, TFD_TIMER_ABSTIME, &when, nullptr);
        Say("disarmed");
        return;
    }
    std::int64_t seconds = 0;
    if (line.rfind("arm ", 0) != 0 || !ParseSeconds(line.substr(4), seconds) || seconds <= 0) {
        Say("error: not understood");
        return;
    }
    when.it_value.tv_sec = static_cast<time_t>(seconds);
    if (timerfd_settime(timer, TFD_TIMER_ABSTIME, &when, nullptr) != 0) {
        Say(std::string("error: ") + std::strerror(errno));
        return;
    }
    Say("armed " + std::to_string(seconds));
}

}  // namespace

int main() {
    std::signal(SIGPIPE, SIG_IGN);
    const pid_t parent = getppid();
    // The clock's end ends this program too.
    prctl(PR_SET_PDEATHSIG, SIGTERM, 0, 0, 0);
    if (getppid() != parent || parent == 1) return 0;
    KeepOnlyWakeAlarm();
    prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0);

    const int timer = timerfd_create(CLOCK_REALTIME_ALARM, TFD_CLOEXEC | TFD_NONBLOCK);
    if (timer < 0) {
        Say("cannot: " + CannotReason(errno));
        return 1;
    }
    Say("ready");

    std::string pending;
    for (;;) {
        pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {timer, POLLIN, 0}};
        // Wakes now and then to see that the parent is still there.
        const int n = poll(fds, 2, 2000);
        if (getppid() != parent) return 0;
        if (n < 0) {
            if (errno == EINTR) continue;
            return 1;
        }
        if (fds[1].revents & POLLIN) {
            std::uint64_t expirations = 0;
            if (read(timer, &expirations, sizeof expirations) > 0) Say("fired");
        }
        if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
            char buf[256];
            const ssize_t got = read(STDIN_FILENO, buf, sizeof buf);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) return 0;  // the clock closed the pipe
            pending.append(buf, static_cast<std::size_t>(got));
            std::size_t end;
            while ((end = pending.find('\n')) != std::string::npos) {
                std::string line = pending.substr(0, end);
                pending.erase(0, end + 1);
                if (!line.empty() && line.back() == '\r') line.pop_back();
                Answer(timer, line);
            }
            // A line that never ends is not a request.
            if (pending.size() > 64) {
                pending.clear();
                Say("error: line too long");
            }
        }
    }
}
