// The desktop's notifications (org.freedesktop.Notifications on the session
// bus): a notice with a summary, a body, an icon and buttons, withdrawn on
// request, and the button the user chose. Without a notification service on
// the bus nothing is shown and nothing is said: the caller's own window is
// the message.
//
// Only Qt Core types appear here; the real one is made by
// MakeDesktopNotifications(), and tests stand a fake behind the same interface.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

struct DesktopNotice {
    QString summary;
    QString body;               // plain text; marked up for the service where it reads markup
    bool critical = false;      // an alarm: it stays until it is answered
    QStringList actions;        // key, label, key, label, ...
    QString iconName;           // the installed icon's name
    // The icon's picture as 8-bit RGBA rows (for a program that is not installed).
    int iconWidth = 0, iconHeight = 0;
    QByteArray iconRgba;
};

class DesktopNotifications {
public:
    virtual ~DesktopNotifications() = default;
    // Shows a notice; returns its handle (never 0), or 0 when no notification
    // service is on the bus.
    virtual quint64 Show(const DesktopNotice& notice) = 0;
    // Takes a notice away (one the user closed already is left alone).
    virtual void Withdraw(quint64 handle) = 0;
    // The user chose the button `key` of notice `handle`.
    virtual void SetActionListener(std::function<void(quint64 handle, const QString& key)> listener) = 0;
};

std::unique_ptr<DesktopNotifications> MakeDesktopNotifications();
