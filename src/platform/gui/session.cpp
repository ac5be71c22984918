// Power actions and log off over D-Bus. Suspend, power off and reboot go to
// the login manager, never asking for a password (interactive = false), and
// only when its "can" answer is "yes". Log off asks the desktop's session
// manager, trying the common ones in turn, and ends the login session as the
// last way.
#include "platform/gui/session.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QCoreApplication>

#include <pwd.h>
#include <unistd.h>

namespace {

const QString kLogin1 = QStringLiteral("org.freedesktop.login1");
const QString kLogin1Path = QStringLiteral("/org/freedesktop/login1");
const QString kLogin1Manager = QStringLiteral("org.freedesktop.login1.Manager");
// A call that gets no answer in this time counts as refused, so that a hung
// service cannot freeze the clock.
constexpr int kCallTimeoutMs = 5000;

// The variable is read at each call, and both the "can" questions and the actions come through
// here, so they reach the same login manager.
QDBusConnection Login1Bus() {
    if (qEnvironmentVariable("MARVOLIN_LOGIN1_BUS").compare(QLatin1String("session"), Qt::CaseInsensitive) == 0)
        return QDBusConnection::sessionBus();
    return QDBusConnection::systemBus();
}

bool HasService(const QDBusConnection& bus, const QString& name) {
    // The interface pointer is null on a bus that is not connected, so it must be tested before it
    // is used.
    if (!bus.isConnected() || !bus.interface()) return false;
    const QDBusReply<bool> r = bus.interface()->isServiceRegistered(name);
    return r.isValid() && r.value();
}

// Blocks until the reply or the timeout. A failure comes back as an error message rather than an
// exception, so callers pass the result through Ok() before they read its arguments.
QDBusMessage Call(const QDBusConnection& bus, const QString& service, const QString& path,
                  const QString& iface, const QString& method, const QVariantList& args = {}) {
    QDBusMessage m = QDBusMessage::createMethodCall(service, path, iface, method);
    m.setArguments(args);
    return bus.call(m, QDBus::Block, kCallTimeoutMs);
}

bool Ok(const QDBusMessage& reply) { return reply.type() == QDBusMessage::ReplyMessage; }

// Keeps no state between calls. Can() asks the services, Run() asks Can() again before it acts,
// and Refusal() repeats the questions to find the first one that fails, so its sentence describes
// the moment it is called.
class DBusSession final : public Session {
public:
    bool Can(PowerAction action) const override {
        if (action == PowerAction::LogOff) return LogOffWay() != Way::None;
        const QDBusConnection bus = Login1Bus();
        if (!HasService(bus, kLogin1)) return false;
        const QDBusMessage r = Call(bus, kLogin1, kLogin1Path, kLogin1Manager, CanMethod(action));
        // Only the exact answer "yes" passes. "challenge" would mean a password question, so it
        // counts as no, like "na", "no" and an error.
        return Ok(r) && !r.arguments().isEmpty() && r.arguments().first().toString() == QLatin1String("yes");
    }

    bool Run(PowerAction action) override {
        if (!Can(action)) return false;
        if (action == PowerAction::LogOff) return LogOff();
        // The single argument is the interactive flag; false makes the login manager refuse rather
        // than ask for authorization.
        return Ok(Call(Login1Bus(), kLogin1, kLogin1Path, kLogin1Manager, RunMethod(action), {false}));
    }

    // The checks run from the outside in: bus, service, reply, answer. Each one relies on those
    // before it having passed.
    QString Refusal(PowerAction action) const override {
        if (action == PowerAction::LogOff)
            return LogOffWay() == Way::None
                       ? QStringLiteral("デスクトップのセッション管理にも、ログインの管理サービス (login1) にもつながりません。")
                       : QStringLiteral("セッションの管理サービスが受け付けませんでした。");
        // One connection serves all the checks below, so they speak about the same bus.
        const QDBusConnection bus = Login1Bus();
        if (!bus.isConnected()) return QStringLiteral("システムのメッセージ・バス (D-Bus) につながりません。");
        if (!HasService(bus, kLogin1)) return QStringLiteral("電源の管理サービス (login1) がありません。");
        const QDBusMessage r = Call(bus, kLogin1, kLogin1Path, kLogin1Manager, CanMethod(action));
        if (!Ok(r) || r.arguments().isEmpty())
            return QStringLiteral("電源の管理サービス (login1) が答えません: ") + r.errorMessage();
        const QString answer = r.arguments().first().toString();
        if (answer == QLatin1String("challenge")) return QStringLiteral("管理者の許可が必要です。");
        if (answer == QLatin1String("na")) return QStringLiteral("このコンピューターはこの操作に対応していません。");
        if (answer == QLatin1String("no")) return QStringLiteral("このユーザーには許可されていません。");
        // Reached with "yes" when the action was allowed but its own call failed, and with an
        // answer not listed above.
        return QStringLiteral("電源の管理サービス (login1) が受け付けませんでした。");
    }

    QString LogonName() const override {
        // The entry lies in storage that getpwuid may overwrite at its next call, so the name is
        // copied into a QString at once. Without an entry the environment's USER is used, which
        // may be empty.
        if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_name) return QString::fromLocal8Bit(pw->pw_name);
        return qEnvironmentVariable("USER");
    }

private:
    // The order after None is the order of preference, and LogOff() falls through its cases in the
    // same order.
    enum class Way { None, Gnome, Kde, Login1 };

    // LogOff must not come here, since the default would turn it into the reboot question; Can()
    // and Refusal() branch it off first.
    static QString CanMethod(PowerAction a) {
        switch (a) {
        case PowerAction::Suspend: return QStringLiteral("CanSuspend");
        case PowerAction::PowerOff: return QStringLiteral("CanPowerOff");
        default: return QStringLiteral("CanReboot");
        }
    }
    // Has the same default: Run() handles LogOff before this is called, otherwise a log off would
    // reboot the computer.
    static QString RunMethod(PowerAction a) {
        switch (a) {
        case PowerAction::Suspend: return QStringLiteral("Suspend");
        case PowerAction::PowerOff: return QStringLiteral("PowerOff");
        default: return QStringLiteral("Reboot");
        }
    }

    // Picks the first way that is present, not one known to succeed. The login manager is asked
    // last, and only when neither desktop service owns its name.
    Way LogOffWay() const {
        const QDBusConnection session = QDBusConnection::sessionBus();
        if (HasService(session, QStringLiteral("org.gnome.SessionManager"))) return Way::Gnome;
        if (HasService(session, QStringLiteral("org.kde.ksmserver"))) return Way::Kde;
        if (!OwnSessionPath().isEmpty()) return Way::Login1;
        return Way::None;
    }

    // The login session this process belongs to, as the login manager names it.
    static QString OwnSessionPath() {
        const QDBusConnection bus = Login1Bus();
        if (!HasService(bus, kLogin1)) return {};
        // The process number is sent as an unsigned 32-bit value, the type the method expects. A
        // process that belongs to no login session gets an error, which becomes an empty path.
        const QDBusMessage r = Call(bus, kLogin1, kLogin1Path, kLogin1Manager, QStringLiteral("GetSessionByPID"),
                                    {quint32(QCoreApplication::applicationPid())});
        if (!Ok(r) || r.arguments().isEmpty()) return {};
        return qvariant_cast<QDBusObjectPath>(r.arguments().first()).path();
    }

    // Starts at the way found and moves on to the next when one refuses. With GNOME present but
    // its Logout failing, KDE is tried if it is there, then the login session is ended.
    bool LogOff() {
        const QDBusConnection session = QDBusConnection::sessionBus();
        switch (LogOffWay()) {
        case Way::Gnome:
            // Mode 1: log out without a confirmation dialog; the clock asked already.
            if (Ok(Call(session, QStringLiteral("org.gnome.SessionManager"), QStringLiteral("/org/gnome/SessionManager"),
                        QStringLiteral("org.gnome.SessionManager"), QStringLiteral("Logout"), {quint32(1)})))
                return true;
            [[fallthrough]];
        case Way::Kde:
            // Checked again because control may have fallen in from the GNOME case, where nothing
            // has yet asked for this service.
            if (HasService(session, QStringLiteral("org.kde.ksmserver")) &&
                Ok(Call(session, QStringLiteral("org.kde.ksmserver"), QStringLiteral("/KSMServer"),
                        QStringLiteral("org.kde.KSMServerInterface"), QStringLiteral("logout"), {0, 0, 0})))
                return true;
            [[fallthrough]];
        case Way::Login1: {
            // Looked up here because the cases above can fall in without having asked for the
            // path; an empty one means there is no session to end.
            const QString path = OwnSessionPath();
            return !path.isEmpty() && Ok(Call(Login1Bus(), kLogin1, path, QStringLiteral("org.freedesktop.login1.Session"),
                                              QStringLiteral("Terminate")));
        }
        case Way::None:
            break;
        }
        return false;
    }
};

}  // namespace

std::unique_ptr<Session> MakeSession() { return std::make_unique<DBusSession>(); }
