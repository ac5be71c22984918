/*
 * Gathers the alarm table, the countdown timer and extra rings into one request for the next wake,
 * and puts the answer into three text lines. RunWakeStatusTool takes the whole path once: load the
 * alarms, compute the wake, find the way of arming, print. Wake times stay on the clock's scale
 * until WakeStatusLines takes the adjustment off for display.
 */
#include "app/clock_wake.h"

#include "alarm/alarm_descriptions.h"
#include "alarm/alarm_tools.h"
#include "platform/wake_alarm.h"
#include "timer/timer_state.h"

WakeTime ClockWakeTime(const AppSettings& settings, const AlarmStoreData& alarms, const ScheduleContext& ctx,
                       std::vector<WakeRing> extraRings) {
    WakeInputs in;
    in.leadSeconds = alarms.table.WakeLead;
    // The end stays 0 unless the timer both wakes the computer and runs, and NextWakeTime passes
    // over a 0.
    if (alarms.timer.TimerWake && TimerRuns(settings)) in.timerEndSeconds = settings.TimerEndSeconds();
    in.extraRings = std::move(extraRings);
    return NextWakeTime(alarms.table, ctx, in);
}

QStringList WakeStatusLines(const WakeTime& wake, const AppSettings& settings, const AlarmTable& table,
                            const QString& wayText) {
    QStringList lines;
    if (!wake.Has()) {
        lines << QStringLiteral("none") << QStringLiteral("none");
    } else {
        // For a clock set 600 seconds ahead, a wake at 10:10:00 on its scale prints as 10:00:00,
        // the time the computer itself shows.
        const civil::SystemTime t = civil::FromSeconds(ComputerLocalOf(wake, settings));
        lines << QStringLiteral("%1-%2-%3 %4:%5:%6")
                     .arg(t.wYear, 4, 10, QChar(u'0'))
                     .arg(t.wMonth, 2, 10, QChar(u'0'))
                     .arg(t.wDay, 2, 10, QChar(u'0'))
                     .arg(t.wHour, 2, 10, QChar(u'0'))
                     .arg(t.wMinute, 2, 10, QChar(u'0'))
                     .arg(t.wSecond, 2, 10, QChar(u'0'));
        // This range test guards the table access below: an index that fits no alarm is reported
        // as the timer.
        if (wake.ring.alarm == kWakeForTimer || wake.ring.alarm < 0 || wake.ring.alarm >= table.Count()) {
            lines << QStringLiteral("timer");
        } else {
            const AlarmEntry& e = table.entries[static_cast<std::size_t>(wake.ring.alarm)];
            QStringList parts{QStringLiteral("alarm %1").arg(wake.ring.alarm + 1), ScheduleSummary(e, settings.Digital == 4)};
            const QString message = FirstLine(e.MES, kAlarmTextCapacity);
            if (!message.isEmpty()) parts << message;
            lines << parts.join(u'\t');
        }
    }
    lines << wayText;
    return lines;
}

int RunWakeStatusTool(ToolContext& ctx) {
    if (!ctx.args.isEmpty()) {
        ctx.err << "marvolin: --wake-status takes no arguments\n";
        return kUsageError;
    }
    const std::unique_ptr<ToolAlarms> a = LoadToolAlarms(ctx, false);
    const WakeTime wake = ClockWakeTime(a->settings, a->data, a->schedule);
    // How this computer lets a clock of this user arm it, found the way the
    // clock finds it; the probe arms nothing.
    const std::unique_ptr<WakeAlarm> way = MakeWakeAlarm(ctx.appDir);
    for (const QString& line : WakeStatusLines(wake, a->settings, a->data.table, WakeWayText(*way))) ctx.out << line << "\n";
    return 0;
}
