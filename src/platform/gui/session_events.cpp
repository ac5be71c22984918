/*
 * Gathers events from the kernel, the login manager and the desktop and emits them as Qt signals.
 * Unix signals pass through a pipe shared by the whole process: the handler writes a byte, and a
 * notifier reads it back in the event loop. Sleep is learned from the login manager's notice or,
 * failing that, from the gap between two kernel clocks, which is checked when the wall clock is
 * reported as set. The constructor connects all of this except SIGUSR1, which needs a separate
 * call.
 */
#include "platform/gui/session_events.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QFileSystemWatcher>
#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>

#include <csignal>
#include <cstdint>
#include <limits>
#include <cerrno>
#include <fcntl.h>
#include <sys/timerfd.h>
#include <time.h>
#include <unistd.h>

namespace {

// Global because a signal handler receives no object. The pipe outlives a SessionEvents object,
// and a later one reuses it.
int gSignalPipe[2] = {-1, -1};

// Runs in signal context, where only async-signal-safe calls such as write are allowed, so no Qt
// code may be added here. The pipe does not block: when it is full, the byte is dropped instead of
// hanging the process.
void OnSignal(int sig) {
    const unsigned char b = static_cast<unsigned char>(sig);
    if (gSignalPipe[1] >= 0) {
        [[maybe_unused]] const ssize_t n = write(gSignalPipe[1], &b, 1);
    }
}

// Milliseconds the computer has slept since it booted: the boot-time clock
// runs on through a suspend, the monotonic one does not.
std::int64_t SleptMs() {
    timespec boot{}, mono{};
    clock_gettime(CLOCK_BOOTTIME, &boot);
    clock_gettime(CLOCK_MONOTONIC, &mono);
    // With 100.2 s on the boot clock and 90.7 s on the monotonic one: 10 * 1000 + (200000000 -
    // 700000000) / 1000000 = 9500 ms. The negative nanosecond part corrects the whole seconds.
    return (std::int64_t(boot.tv_sec) - mono.tv_sec) * 1000 + (boot.tv_nsec - mono.tv_nsec) / 1000000;
}

// A gap larger than this is a sleep, not the clocks' drift.
constexpr std::int64_t kSleepGapMs = 1500;

QDBusConnection LoginBus() {
    return qEnvironmentVariable("MARVOLIN_LOGIN1_BUS") == QLatin1String("session") ? QDBusConnection::sessionBus()
                                                                                  : QDBusConnection::systemBus();
}

}  // namespace

SessionEvents::SessionEvents(QObject* parent) : QObject(parent) {
    // On failure both ends stay -1 and no handler is installed, so the signals keep the effect
    // they had.
    if (gSignalPipe[0] < 0 && pipe2(gSignalPipe, O_CLOEXEC | O_NONBLOCK) != 0) gSignalPipe[0] = gSignalPipe[1] = -1;
    if (gSignalPipe[0] >= 0) {
        notifier_ = new QSocketNotifier(gSignalPipe[0], QSocketNotifier::Read, this);
        connect(notifier_, &QSocketNotifier::activated, this, &SessionEvents::OnSignalPipe);
        struct sigaction sa{};
        sa.sa_handler = OnSignal;
        sigemptyset(&sa.sa_mask);
        sa.sa_flags = SA_RESTART;
        for (int sig : {SIGTERM, SIGINT, SIGHUP}) sigaction(sig, &sa, nullptr);
    }

    QDBusConnection bus = LoginBus();
    if (bus.isConnected()) {
        // The string-based SLOT form finds the method by name at run time, so OnPrepareForSleep
        // must stay a declared slot with a bool parameter.
        sleepNotice_ = bus.connect(QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
                                   QStringLiteral("org.freedesktop.login1.Manager"),
                                   QStringLiteral("PrepareForSleep"), this, SLOT(OnPrepareForSleep(bool)));
    }

    // A timer far in the future that the kernel cancels whenever the wall
    // clock is set: reading it then fails with ECANCELED.
    sleptMs_ = SleptMs();
    // The wall clock is required here: cancelling on a clock change works only for an absolute
    // timer on it.
    clockFd_ = timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC);
    if (clockFd_ >= 0) {
        ArmClockWatch();
        clockNotifier_ = new QSocketNotifier(clockFd_, QSocketNotifier::Read, this);
        connect(clockNotifier_, &QSocketNotifier::activated, this, &SessionEvents::OnClockWatch);
    }
    // The time zone: the link /etc/localtime is replaced when it changes.
    auto* zoneWatch = new QFileSystemWatcher(this);
    zoneWatch->addPath(QStringLiteral("/etc/localtime"));
    connect(zoneWatch, &QFileSystemWatcher::fileChanged, this, [this, zoneWatch](const QString& path) {
        // A watched file that is replaced drops out of the watcher, so without adding it again
        // only the first zone change would be seen.
        if (!zoneWatch->files().contains(path)) zoneWatch->addPath(path);
        emit timeChanged();
    });

    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        // The session manager asks to save before the desktop session ends.
        connect(app, &QGuiApplication::commitDataRequest, this, [this](QSessionManager&) { emit endOfSession(); });
        // One shutdown can bring both this and the save request, so endOfSession may be emitted
        // twice.
        connect(app, &QGuiApplication::aboutToQuit, this, [this] { emit endOfSession(); });
    }
}

void SessionEvents::ListenForClockSkip() {
    if (gSignalPipe[0] < 0) return;
    struct sigaction sa{};
    sa.sa_handler = OnSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    sigaction(SIGUSR1, &sa, nullptr);
    skipListened_ = true;
}

void SessionEvents::ArmClockWatch() {
    struct itimerspec when{};
    when.it_value.tv_sec = std::numeric_limits<time_t>::max() / 2;
    timerfd_settime(clockFd_, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &when, nullptr);
}

void SessionEvents::OnClockWatch() {
    std::uint64_t expirations = 0;
    const ssize_t n = read(clockFd_, &expirations, sizeof expirations);
    if (n < 0 && errno == ECANCELED) {
        ArmClockWatch();
        emit timeChanged();
        const std::int64_t slept = SleptMs();
        // A sleep of 9500 ms since the last look exceeds 1500 and counts as waking; a clock set by
        // hand leaves the difference near 0 and emits only timeChanged.
        const bool woke = slept - sleptMs_ > kSleepGapMs;
        sleptMs_ = slept;
        // A sleep the login manager announced is ended by its own signal.
        if (woke && !sleepAnnounced_) emit resumed();
    }
}

SessionEvents::~SessionEvents() {
    if (clockFd_ >= 0) close(clockFd_);
    struct sigaction sa{};
    sa.sa_handler = SIG_DFL;
    sigemptyset(&sa.sa_mask);
    // Back to the default action, so that these signals end the process again once nobody reads
    // the pipe.
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) sigaction(sig, &sa, nullptr);
    if (skipListened_) sigaction(SIGUSR1, &sa, nullptr);
}

void SessionEvents::OnPrepareForSleep(bool start) {
    sleepAnnounced_ = start;
    if (start) {
        emit aboutToSleep();
    } else {
        // Takes the finished sleep into account, so that a clock notice arriving afterwards does
        // not report the same wake-up again.
        sleptMs_ = SleptMs();
        emit resumed();
    }
}

void SessionEvents::OnSignalPipe() {
    unsigned char buf[16];
    bool terminate = false;
    bool skip = false;
    ssize_t n = 0;
    // Reads until the pipe is empty, which relies on its non-blocking mode to stop. Repeated
    // signals merge: two SIGTERM and one SIGUSR1 give one signal of each kind, the skip first.
    while ((n = read(gSignalPipe[0], buf, sizeof buf)) > 0) {
        for (ssize_t i = 0; i < n; ++i) (buf[i] == SIGUSR1 ? skip : terminate) = true;
    }
    if (skip) emit clockSkipRequested();
    if (terminate) emit terminateRequested();
}
