#include "platform/gui/sleep_inhibitor.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusUnixFileDescriptor>

#include <fcntl.h>
#include <unistd.h>

namespace {

QDBusConnection LoginBus() {
    return qEnvironmentVariable("MARVOLIN_LOGIN1_BUS") == QLatin1String("session") ? QDBusConnection::sessionBus()
                                                                                  : QDBusConnection::systemBus();
}

constexpr int kCallTimeoutMs = 3000;

}  // namespace

bool SleepInhibitor::Take() {
    if (fd_ >= 0) return true;
    QDBusConnection bus = LoginBus();
    if (!bus.isConnected()) return false;
    QDBusMessage m = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.login1"),
                                                    QStringLiteral("/org/freedesktop/login1"),
                                                    QStringLiteral("org.freedesktop.login1.Manager"),
                                                    QStringLiteral("Inhibit"));
    m.setArguments({QStringLiteral("sleep"), QStringLiteral("マルボリン"), QStringLiteral("アラームの起床時刻を設定します"),
                    QStringLiteral("delay")});
    const QDBusMessage r = bus.call(m, QDBus::Block, kCallTimeoutMs);
    if (r.type() != QDBusMessage::ReplyMessage || r.arguments().isEmpty()) return false;
    const auto lock = qvariant_cast<QDBusUnixFileDescriptor>(r.arguments().first());
    if (!lock.isValid()) return false;
    // The reply's descriptor closes with it: the lock is a copy of our own.
    fd_ = fcntl(lock.fileDescriptor(), F_DUPFD_CLOEXEC, 3);
    return fd_ >= 0;
}

void SleepInhibitor::Release() {
    if (fd_ < 0) return;
    close(fd_);
    fd_ = -1;
}
