/*
 * Renders the alarm or timer dialog to an image without showing it through the usual commands.
 * Each function sets the dialog's start state through a reference (the last page, the expanded
 * flag), builds the dialog on the stack and hands it to GrabWidget. The alarm dialog gets an empty
 * test player.
 */
#include "alarm/ui/alarm_dialog_grab.h"

#include "alarm/ui/alarm_dialog.h"
#include "timer/timer_state.h"
#include "timer/ui/timer_dialog.h"

#include <QTextStream>

std::optional<QImage> GrabAlarmDialog(GrabScene& scene, const QString& arg) {
    static const QStringList names = {QStringLiteral("date"), QStringLiteral("action"), QStringLiteral("message"),
                                      QStringLiteral("other")};
    int page = AlarmDialogLastPage();
    if (!arg.isEmpty()) {
        bool ok = false;
        page = arg.toInt(&ok);
        if (!ok) page = static_cast<int>(names.indexOf(arg));
        // An unknown name gives -1 from indexOf, so this one check catches bad names and bad
        // numbers; "action" becomes 1, "7" is refused.
        if (page < 0 || page > 3) {
            scene.tool.err << "marvolin: the alarm dialog's pages are 0-3 or " << names.join(QStringLiteral(", ")) << "\n";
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
