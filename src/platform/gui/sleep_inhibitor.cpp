/*
 * Requests the lock asynchronously and keeps it as a private copy of the descriptor in the reply.
 * Take sends the call and returns, and its handler fills fd_ later from the event loop. Because
 * Release may run in between, wanted_ carries the caller's latest wish to the handler, which
 * closes a descriptor that is no longer wanted.
 */
#include "platform/gui/sleep_inhibitor.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusUnixFileDescriptor>

#include <fcntl.h>
#include <unistd.h>

namespace {

QDBusConnection LoginBus() {
    return qEnvironmentVariable("MARVOLIN_LOGIN1_BUS") == QLatin1String("session") ? QDBusConnection::sessionBus()
                                                                                  : QDBusConnection::systemBus();
}

constexpr int kCallTimeoutMs = 10000;

}  // namespace

bool SleepInhibitor::Take() {
    // Set before the early return, so that Take, Release, Take during one pending call adopts the
    // request already on its way.
    wanted_ = true;
    if (fd_ >= 0 || asked_) return true;
    QDBusConnection bus = LoginBus();
    if (!bus.isConnected()) return false;
    QDBusMessage m = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.login1"),
                                                    QStringLiteral("/org/freedesktop/login1"),
                                                    QStringLiteral("org.freedesktop.login1.Manager"),
                                                    QStringLiteral("Inhibit"));
    m.setArguments({QStringLiteral("sleep"), QStringLiteral("マルボリン"), QStringLiteral("アラームの起床時刻を設定します"),
                    QStringLiteral("delay")});
    asked_ = true;
    // The watcher is a child of this object and dies with it, so the handler cannot run on a
    // destroyed inhibitor.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(m, kCallTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
        w->deleteLater();
        // Cleared before the error checks, so that a failed request leaves the next Take free to
        // ask again.
        asked_ = false;
        const QDBusPendingReply<QDBusUnixFileDescriptor> reply = *w;
        if (reply.isError() || !reply.value().isValid()) return;
        // The reply's descriptor closes with it: the lock is a copy of our own.
        const int fd = fcntl(reply.value().fileDescriptor(), F_DUPFD_CLOEXEC, 3);
        if (fd < 0) return;
        if (wanted_ && fd_ < 0) fd_ = fd;
        else close(fd);
    });
    return true;
}

void SleepInhibitor::Release() {
    wanted_ = false;
    if (fd_ < 0) return;
    close(fd_);
    fd_ = -1;
}
