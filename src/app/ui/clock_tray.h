// The clock's entry in the panel's tray (a StatusNotifierItem through Qt's
// tray support, the older tray protocol where the desktop has only that):
// its tooltip says the next alarm, the running countdown and the rings put
// off by a snooze; a click brings every window of the clock back; its menu
// is the clock's own menu with the put-off rings. Without a tray on the
// desktop nothing is made.
#pragma once

#include <QObject>
#include <QImage>
#include <QString>
#include <optional>

class ClockWindow;
class QMenu;
class QSystemTrayIcon;
struct AppContext;

class ClockTray : public QObject {
    Q_OBJECT
public:
    ClockTray(ClockWindow& clock, AppContext& ctx);
    ~ClockTray() override;

    // Whether the desktop has a tray for the entry.
    static bool Available();
    // The tooltip from the clock's texts and the countdown; set only when it changed.
    void RefreshTooltip();
    // The menu made again (check marks, greying, the put-off rings).
    void RefreshMenu();
    QString ToolTip() const { return tip_; }
    QMenu* Menu() const { return menu_; }

private:
    ClockWindow& clock_;
    AppContext& ctx_;
    QSystemTrayIcon* icon_ = nullptr;
    QMenu* menu_ = nullptr;
    QString tip_;
};

struct GrabScene;
// The tray entry's menu as it would open now (--window traymenu).
std::optional<QImage> GrabTrayMenu(GrabScene& scene, const QString& arg);
