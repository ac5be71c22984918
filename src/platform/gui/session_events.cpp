#include "platform/gui/session_events.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

int gSignalPipe[2] = {-1, -1};

void OnSignal(int sig) {
    const unsigned char b = static_cast<unsigned char>(sig);
    if (gSignalPipe[1] >= 0) {
        [[maybe_unused]] const ssize_t n = write(gSignalPipe[1], &b, 1);
    }
}

QDBusConnection LoginBus() {
    return qEnvironmentVariable("MARVOLIN_LOGIN1_BUS") == QLatin1String("session") ? QDBusConnection::sessionBus()
                                                                                  : QDBusConnection::systemBus();
}

}  // namespace

SessionEvents::SessionEvents(QObject* parent) : QObject(parent) {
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
        sleepNotice_ = bus.connect(QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
                                   QStringLiteral("org.freedesktop.login1.Manager"),
                                   QStringLiteral("PrepareForSleep"), this, SLOT(OnPrepareForSleep(bool)));
    }

    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        // The session manager asks to save before the desktop session ends.
        connect(app, &QGuiApplication::commitDataRequest, this, [this](QSessionManager&) { emit endOfSession(); });
        connect(app, &QGuiApplication::aboutToQuit, this, [this] { emit endOfSession(); });
    }
}

SessionEvents::~SessionEvents() {
    struct sigaction sa{};
    sa.sa_handler = SIG_DFL;
    sigemptyset(&sa.sa_mask);
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) sigaction(sig, &sa, nullptr);
}

void SessionEvents::OnPrepareForSleep(bool start) {
    if (start) emit aboutToSleep();
    else emit resumed();
}

void SessionEvents::OnSignalPipe() {
    unsigned char buf[16];
    bool any = false;
    while (read(gSignalPipe[0], buf, sizeof buf) > 0) any = true;
    if (any) emit terminateRequested();
}
