// Notifications through org.freedesktop.Notifications on the session bus.
#include "platform/gui/desktop_notifications.h"

#include <QHash>
#include <QObject>
#include <QSet>

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");
// Limits how long a call may stay unanswered; the calls are asynchronous, so the program does not
// wait meanwhile.
constexpr int kCallTimeoutMs = 3000;

// The "image-data" hint: width, height, row stride, alpha, bits per sample,
// channels, pixels.
struct NoticeImage {
    int width = 0, height = 0, stride = 0;
    bool alpha = true;
    int bits = 8, channels = 4;
    QByteArray pixels;
};

// The order of the fields is the wire format of the hint, a structure (iiibiiay), so it must not
// change; the reading operator mirrors it.
QDBusArgument& operator<<(QDBusArgument& a, const NoticeImage& i) {
    a.beginStructure();
    a << i.width << i.height << i.stride << i.alpha << i.bits << i.channels << i.pixels;
    a.endStructure();
    return a;
}
const QDBusArgument& operator>>(const QDBusArgument& a, NoticeImage& i) {
    a.beginStructure();
    a >> i.width >> i.height >> i.stride >> i.alpha >> i.bits >> i.channels >> i.pixels;
    a.endStructure();
    return a;
}

// Asks the bus and waits for the answer. Only a service running at this moment counts.
bool ServicePresent(const QDBusConnection& bus) {
    if (!bus.isConnected() || !bus.interface()) return false;
    const QDBusReply<bool> r = bus.interface()->isServiceRegistered(kService);
    return r.isValid() && r.value();
}

QString Markup(const QString& text) { return text.toHtmlEscaped(); }

}  // namespace

Q_DECLARE_METATYPE(NoticeImage)

class DBusNotifications final : public QObject, public DesktopNotifications {
    Q_OBJECT
public:
    DBusNotifications();
    quint64 Show(const DesktopNotice& notice) override;
    void Withdraw(quint64 handle) override;
    void SetActionListener(std::function<void(quint64, const QString&)> listener) override;

private slots:
    void OnActionInvoked(uint id, const QString& key);
    void OnClosed(uint id, uint reason);

private:
    void Send(quint64 handle, const DesktopNotice& notice);

    std::function<void(quint64, const QString&)> listener_;
    // Starts at 1 because 0 is what Show returns for "no service".
    quint64 nextHandle_ = 1;
    QHash<quint64, uint> ids_;        // handle -> the service's id, once it answered
    QSet<quint64> withdrawn_;         // withdrawn before the service answered
    bool capabilitiesKnown_ = false;
    bool bodyMarkup_ = false;
    bool connected_ = false;
};


// The type must be registered before the first image is put into a message, or it cannot be
// marshalled.
DBusNotifications::DBusNotifications() { qDBusRegisterMetaType<NoticeImage>(); }

void DBusNotifications::SetActionListener(std::function<void(quint64, const QString&)> listener) {
    listener_ = std::move(listener);
}

// Returns the handle before the service has answered. The first notice goes out only after the
// capabilities are known; later ones are sent at once.
quint64 DBusNotifications::Show(const DesktopNotice& notice) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!ServicePresent(bus)) return 0;
    // The signals are connected once for the object's life; a second connection would deliver each
    // button press twice.
    if (!connected_) {
        connected_ = true;
        bus.connect(kService, kPath, kInterface, QStringLiteral("ActionInvoked"), this,
                    SLOT(OnActionInvoked(uint, QString)));
        bus.connect(kService, kPath, kInterface, QStringLiteral("NotificationClosed"), this,
                    SLOT(OnClosed(uint, uint)));
    }
    const quint64 handle = nextHandle_++;
    if (capabilitiesKnown_) {
        Send(handle, notice);
        return handle;
    }
    // The body is plain text; a service that reads markup gets it escaped.
    QDBusMessage m = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("GetCapabilities"));
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(m, kCallTimeoutMs), this);
    // The notice is captured by value, since the caller's may be gone when the answer comes.
    // Notices shown before the first answer each ask for themselves and are sent from their own
    // reply.
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, handle, notice] {
        const QDBusPendingReply<QStringList> reply = *watcher;
        watcher->deleteLater();
        capabilitiesKnown_ = true;
        // An error or a timeout counts as no markup, and the body then goes out unescaped.
        bodyMarkup_ = reply.isValid() && reply.value().contains(QStringLiteral("body-markup"));
        Send(handle, notice);
    });
    return handle;
}

void DBusNotifications::Send(quint64 handle, const DesktopNotice& notice) {
    // Withdrawn while the capabilities were being asked for: it is never sent, and the mark is
    // used up.
    if (withdrawn_.remove(handle)) return;
    QVariantMap hints;
    // The protocol wants a byte here, hence uchar; 2 is critical, 1 normal.
    hints.insert(QStringLiteral("urgency"), QVariant::fromValue<uchar>(notice.critical ? 2 : 1));
    // Asks the service to keep the notice after a button was pressed, so that taking it away is
    // left to Withdraw.
    hints.insert(QStringLiteral("resident"), true);
    hints.insert(QStringLiteral("desktop-entry"), notice.iconName);
    // The picture is sent only when its size fits exactly: 48 by 48 needs 9216 bytes. Otherwise
    // the icon name alone has to do. The cast keeps the product from overflowing int.
    if (notice.iconWidth > 0 && notice.iconHeight > 0 &&
        notice.iconRgba.size() == qsizetype(notice.iconWidth) * notice.iconHeight * 4) {
        NoticeImage image;
        image.width = notice.iconWidth;
        image.height = notice.iconHeight;
        image.stride = notice.iconWidth * 4;
        image.pixels = notice.iconRgba;
        hints.insert(QStringLiteral("image-data"), QVariant::fromValue(image));
    }
    QDBusMessage m = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
    // The uint 0 is the id of a notice to replace, here none; the protocol's type is unsigned, so
    // a plain 0 would not match.
    m.setArguments({QStringLiteral("マルボリン"), uint(0), notice.iconName, notice.summary,
                    bodyMarkup_ ? Markup(notice.body) : notice.body, notice.actions, hints,
                    // An alarm stays until it is answered; the timer's end as the service likes.
                    notice.critical ? 0 : -1});
    QDBusConnection bus = QDBusConnection::sessionBus();
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(m, kCallTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, handle] {
        const QDBusPendingReply<uint> reply = *watcher;
        watcher->deleteLater();
        // No id was given, so there is nothing to remember or close.
        if (!reply.isValid()) return;
        const uint id = reply.value();
        if (withdrawn_.remove(handle)) {
            // Withdrawn while the service was still answering.
            QDBusMessage close =
                QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("CloseNotification"));
            close.setArguments({id});
            QDBusConnection::sessionBus().asyncCall(close, kCallTimeoutMs);
            return;
        }
        ids_.insert(handle, id);
    });
}

// A notice with a known id is closed at once. One without is marked, and Send or the reply to
// Notify acts on the mark.
void DBusNotifications::Withdraw(quint64 handle) {
    if (handle == 0) return;
    const auto it = ids_.find(handle);
    if (it == ids_.end()) {
        // Handles not given out yet are ignored; a mark on one would make Send drop a later
        // notice.
        if (handle < nextHandle_) withdrawn_.insert(handle);
        return;
    }
    const uint id = it.value();
    // Forgotten before the close request, so the NotificationClosed signal that follows finds no
    // entry.
    ids_.erase(it);
    QDBusMessage m = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("CloseNotification"));
    m.setArguments({id});
    QDBusConnection::sessionBus().asyncCall(m, kCallTimeoutMs);
}

// The signal carries the service's id, so the handle is searched by value. Ids not found here,
// such as those of other programs' notices, are passed over.
void DBusNotifications::OnActionInvoked(uint id, const QString& key) {
    for (auto it = ids_.cbegin(); it != ids_.cend(); ++it) {
        if (it.value() != id) continue;
        // Copied before the call, because the listener may call Withdraw, which erases this entry;
        // the iterator is not touched afterwards.
        const quint64 handle = it.key();
        if (listener_) listener_(handle, key);
        return;
    }
}

void DBusNotifications::OnClosed(uint id, uint) {
    // The user or the service closed it: nothing is left to withdraw.
    for (auto it = ids_.begin(); it != ids_.end(); ++it) {
        if (it.value() == id) {
            ids_.erase(it);
            return;
        }
    }
}

std::unique_ptr<DesktopNotifications> MakeDesktopNotifications() { return std::make_unique<DBusNotifications>(); }

#include "desktop_notifications.moc"
