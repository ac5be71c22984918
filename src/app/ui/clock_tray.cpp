/*
 * Keeps the tray icon's tooltip and menu in step with the clock and sends clicks and chosen
 * commands back to it. The clock refreshes the tooltip on its ticks and both when the snoozes
 * change; the menu is also rebuilt just before it opens. The last function draws the same menu
 * from a scene's model, without a clock window.
 */
#include "app/ui/clock_tray.h"

#include "app/command_line.h"
#include "app/ui/app_context.h"
#include "app/ui/clock_cursor.h"
#include "app/ui/clock_menu.h"
#include "app/ui/clock_window.h"
#include "app/ui/window_grab.h"
#include "alarm/alarm_snooze.h"
#include "timer/timer_text.h"

#include <QMenu>
#include <QSystemTrayIcon>

ClockTray::ClockTray(ClockWindow& clock, AppContext& ctx) : QObject(&clock), clock_(clock), ctx_(ctx) {
    menu_ = new QMenu;
    icon_ = new QSystemTrayIcon(ProgramIcon(), this);
    connect(menu_, &QMenu::aboutToShow, this, &ClockTray::RefreshMenu);
    connect(menu_, &QMenu::triggered, this, [this](QAction* a) {
        // The signal also arrives for actions in the submenus. One without an identifier would
        // otherwise read as command 0.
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

// The icon goes before the menu: it points to the menu without owning it, and the menu has no
// parent that would delete it.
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
        // The count-down flag is added for this call only, so the value is the time left even when
        // the timer is not set to count down.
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

std::optional<QImage> GrabTrayMenu(GrabScene& scene, const QString&) {
    // The clock's menu as the profile would make it, with its put-off rings.
    ClockMenuState st;
    // Fields not set below keep their defaults, so the screen saver and stop-playback items come
    // out greyed and the alarm pause unchecked.
    const AppSettings& s = scene.model.settings;
    st.calendar = s.Calendar & 1;
    st.mouseHide = s.MouseHide == 1;
    // The lowest bit says the window is open, the next one that it stays on top: 2 & 1 is 0,
    // unchecked, while 3 & 1 is 1, checked.
    st.dayCalendar = s.DayInfo.DayInfoSetting & 1;
    st.worldClock = s.ZoneDisp & 1;
    const AlarmTable& table = scene.model.alarms.table;
    for (const SnoozedRing& r : SnoozedRings(table)) st.snoozes.push_back({r.index, SnoozeMenuText(table, r, s.Digital == 4)});
    QMenu menu;
    BuildClockMenu(menu, st);
    // A menu is as wide as its longest line, as it opens; a window's own
    // first size would be held to two thirds of the screen.
    menu.ensurePolished();
    menu.resize(menu.sizeHint());
    return GrabWidget(&menu);
}
