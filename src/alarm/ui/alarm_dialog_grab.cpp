/*
 * Renders the alarm dialog, its calendar pop-up or the timer dialog into an image, for a scene and
 * a text argument. The page and the expanded state are passed through AlarmDialogLastPage and
 * TimerDialogExpanded, so they are set before the dialog is built and stay changed afterwards. The
 * alarm dialogs get an empty test player, so nothing can play.
 */
#include "alarm/ui/alarm_dialog_grab.h"

#include "alarm/ui/alarm_dialog.h"
#include "alarm/ui/alarm_page.h"
#include "timer/timer_state.h"
#include "timer/ui/timer_dialog.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QTextStream>
#include <QToolButton>

namespace {

// The date page's calendar pop-up as the current alarm opens it.
std::optional<QImage> GrabDatePopup(GrabScene& scene) {
    // Only the date page has the calendar button looked up below.
    AlarmDialogLastPage() = 0;
    AlarmDialog dialog(scene.app, AlarmTestPlayer{});
    dialog.setAttribute(Qt::WA_DontShowOnScreen);
    dialog.show();
    QApplication::processEvents();
    auto* button = dialog.PageWidget() ? dialog.PageWidget()->findChild<QToolButton*>(QStringLiteral("calendar")) : nullptr;
    if (!button) return std::nullopt;
    // The click runs its handler at once, so the pop-up can be looked up right after it.
    button->click();
    auto* popup = dialog.PageWidget()->findChild<QCalendarWidget*>(QStringLiteral("calendarPopup"));
    if (!popup) return std::nullopt;
    QApplication::processEvents();
    const QImage image = popup->grab().toImage();
    popup->close();
    return image;
}

}  // namespace

std::optional<QImage> GrabAlarmDialog(GrabScene& scene, const QString& arg) {
    static const QStringList names = {QStringLiteral("date"), QStringLiteral("action"), QStringLiteral("message"),
                                      QStringLiteral("other")};
    int page = AlarmDialogLastPage();
    if (arg == QLatin1String("calendar")) return GrabDatePopup(scene);
    if (!arg.isEmpty()) {
        bool ok = false;
        page = arg.toInt(&ok);
        // An unknown name gives -1, which the range check below turns away; "action" gives 1.
        if (!ok) page = static_cast<int>(names.indexOf(arg));
        if (page < 0 || page > 3) {
            scene.tool.err << "marvolin: the alarm dialog's pages are 0-3 or " << names.join(QStringLiteral(", "))
                           << ", or calendar for the date pop-up\n";
            return std::nullopt;
        }
    }
    AlarmDialogLastPage() = page;
    AlarmDialog dialog(scene.app, AlarmTestPlayer{});
    return GrabWidget(&dialog);
}

std::optional<QImage> GrabTimerDialog(GrabScene& scene, const QString& arg) {
    TimerState state;
    TimerDialogExpanded() = arg == QLatin1String("details");
    TimerDialogEnv env;
    env.app = &scene.app;
    env.state = &state;
    TimerDialog dialog(env);
    return GrabWidget(&dialog);
}
