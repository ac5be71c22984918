#include "app/ui/clock_tray.h"

#include "app/command_line.h"
#include "app/ui/app_context.h"
#include "app/ui/clock_cursor.h"
#include "app/ui/clock_menu.h"
#include "app/ui/clock_window.h"
#include "timer/timer_text.h"

#include <QMenu>
#include <QSystemTrayIcon>

ClockTray::ClockTray(ClockWindow& clock, AppContext& ctx) : QObject(&clock), clock_(clock), ctx_(ctx) {
    menu_ = new QMenu;
    icon_ = new QSystemTrayIcon(ProgramIcon(), this);
    connect(menu_, &QMenu::aboutToShow, this, &ClockTray::RefreshMenu);
    connect(menu_, &QMenu::triggered, this, [this](QAction* a) {
        if (!a->data().isValid()) return;
        clock_.Command(a->data().toInt(), a->property("param").toLongLong());
    });
    connect(icon_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason why) {
        if (why == QSystemTrayIcon::Trigger || why == QSystemTrayIcon::DoubleClick ||
            why == QSystemTrayIcon::MiddleClick)
            clock_.RaiseAllWindows();
    });
    RefreshMenu();
    icon_->setContextMenu(menu_);
    RefreshTooltip();
    icon_->show();
}

ClockTray::~ClockTray() {
    icon_->hide();
    delete icon_;
    icon_ = nullptr;
    delete menu_;
}

bool ClockTray::Available() { return QSystemTrayIcon::isSystemTrayAvailable(); }

void ClockTray::RefreshTooltip() {
    const AppSettings& s = ctx_.model.settings;
    QString tip = clock_.TooltipTitle() + u'\n' + clock_.TooltipBody();
    if (TimerRunning(s)) {
        const std::int64_t left =
            TimerShownValue(s.TimerFlag | timerflag::CountDown, s.spTimer, static_cast<std::int64_t>(s.iTimer));
        tip += QStringLiteral("\nタイマー：残り ") + TimerTimeText(s.TimerFlag, left, true);
    }
    if (tip == tip_) return;
    tip_ = tip;
    icon_->setToolTip(tip);
}

void ClockTray::RefreshMenu() {
    menu_->clear();
    BuildClockMenu(*menu_, clock_.MenuState());
}
