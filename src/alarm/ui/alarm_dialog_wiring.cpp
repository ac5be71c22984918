/*
 * Registers the commands that open the two dialogs. Both handlers keep a reference to ctx, so it
 * must outlive them, and look up the alarm runtime on each call. Without a runtime the alarm
 * dialog still opens, with an empty test player; the timer dialog does not.
 */
#include "alarm/ui/alarm_dialog_wiring.h"

#include "alarm/ui/alarm_actions.h"
#include "alarm/ui/alarm_dialog.h"
#include "app/ui/app_context.h"
#include "app/ui/command_target.h"
#include "timer/ui/timer_dialog.h"

void WireAlarmDialogs(AppContext& ctx) {
    ctx.commands[cmd::AlarmDialog] = [&ctx](qint64) {
        AlarmRuntime* runtime = FindAlarmRuntime(ctx);
        AlarmTestPlayer player;
        if (runtime) {
            player.media = runtime->Media();
            player.shell = runtime->DesktopShell();
            // Looks the dialog up when playing ends, so a dialog closed meanwhile is skipped.
            runtime->testPlayEnded = [&ctx] {
                if (auto* dialog = qobject_cast<AlarmDialog*>(ctx.windows.alarmDialog.data())) dialog->TestPlayEnded();
            };
        }
        ShowAlarmDialog(ctx, player);
    };
    ctx.commands[cmd::TimerDialog] = [&ctx](qint64) {
        AlarmRuntime* runtime = FindAlarmRuntime(ctx);
        if (!runtime) return;
        TimerDialogEnv env;
        env.app = &ctx;
        env.state = &runtime->Timer();
        env.media = runtime->Media();
        env.shell = runtime->DesktopShell();
        ShowTimerDialog(env);
    };
}
