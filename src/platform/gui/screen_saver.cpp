// The screen saver through org.freedesktop.ScreenSaver on the session bus.
#include "platform/gui/screen_saver.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QCoreApplication>

namespace {

const QString kService = QStringLiteral("org.freedesktop.ScreenSaver");
const QString kPath = QStringLiteral("/org/freedesktop/ScreenSaver");
const QString kInterface = QStringLiteral("org.freedesktop.ScreenSaver");
const QString kLogin1 = QStringLiteral("org.freedesktop.login1");
const QString kLogin1Path = QStringLiteral("/org/freedesktop/login1");
// Bounds each method call below. A service that hangs holds the caller for at most three seconds,
// and the error message that then comes back counts as a no.
constexpr int kCallTimeoutMs = 3000;

// Holds no state: every question goes to the bus anew, so a service that starts or stops while the
// program runs is noticed at the next call.
class DBusScreenSaver final : public ScreenSaver {
public:
    bool IsConfigured() const override {
        const QDBusConnection bus = QDBusConnection::sessionBus();
        if (!bus.isConnected() || !bus.interface()) return false;
        // Asks only whether the name has an owner at this moment, which does not start the
        // service. A failed query counts as absent.
        const QDBusReply<bool> r = bus.interface()->isServiceRegistered(kService);
        return r.isValid() && r.value();
    }

    bool IsRunning() const override {
        if (!IsConfigured()) return false;
        const QDBusMessage r = Call(QStringLiteral("GetActive"));
        // An error, a timeout and a reply without arguments all count as not running.
        return r.type() == QDBusMessage::ReplyMessage && !r.arguments().isEmpty() && r.arguments().first().toBool();
    }

    // Blocks the caller while it works: if GetActive answers but both actions then time out, the
    // wait is about 2 x 3000 ms = 6 s.
    void Wake() override {
        if (!IsRunning()) return;
        // User activity ends the screen saver and keeps it enabled for the
        // next idle time; deactivating it covers services that ignore the
        // simulated activity while they show.
        Call(QStringLiteral("SimulateUserActivity"));
        Call(QStringLiteral("SetActive"), {false});
    }

    bool Start() override {
        if (!IsConfigured()) return false;
        const QDBusMessage r = Call(QStringLiteral("SetActive"), {true});
        // A reply without a value counts as accepted, one with a boolean counts as that boolean:
        // an empty reply gives true, a reply of false gives false, an error message gives false.
        return r.type() == QDBusMessage::ReplyMessage && (r.arguments().isEmpty() || r.arguments().first().toBool());
    }

    void ShowScreen() override {
        if (IsConfigured()) {
            Call(QStringLiteral("SimulateUserActivity"));
            return;
        }
        // The session's own object at the login manager: not idle any more.
        const QDBusConnection bus = LoginBus();
        if (!bus.isConnected()) return;
        QDBusMessage find = QDBusMessage::createMethodCall(kLogin1, kLogin1Path, QStringLiteral("org.freedesktop.login1.Manager"),
                                                           QStringLiteral("GetSessionByPID"));
        // The method takes an unsigned 32-bit number. A signed variant would be sent as another
        // D-Bus type and would not match its signature.
        find.setArguments({static_cast<uint>(QCoreApplication::applicationPid())});
        const QDBusMessage r = bus.call(find, QDBus::Block, kCallTimeoutMs);
        if (r.type() != QDBusMessage::ReplyMessage || r.arguments().isEmpty()) return;
        // When the argument is not an object path, the cast yields an empty one, and the check
        // below stops before a call is made on it.
        const QString path = qvariant_cast<QDBusObjectPath>(r.arguments().first()).path();
        if (path.isEmpty()) return;
        QDBusMessage hint = QDBusMessage::createMethodCall(kLogin1, path, QStringLiteral("org.freedesktop.login1.Session"),
                                                           QStringLiteral("SetIdleHint"));
        hint.setArguments({false});
        bus.call(hint, QDBus::Block, kCallTimeoutMs);
    }

private:
    static QDBusConnection LoginBus() {
        return qEnvironmentVariable("MARVOLIN_LOGIN1_BUS") == QLatin1String("session") ? QDBusConnection::sessionBus()
                                                                                      : QDBusConnection::systemBus();
    }
    static QDBusMessage Call(const QString& method, const QVariantList& args = {}) {
        QDBusMessage m = QDBusMessage::createMethodCall(kService, kPath, kInterface, method);
        m.setArguments(args);
        return QDBusConnection::sessionBus().call(m, QDBus::Block, kCallTimeoutMs);
    }
};

}  // namespace

std::unique_ptr<ScreenSaver> MakeScreenSaver() { return std::make_unique<DBusScreenSaver>(); }
