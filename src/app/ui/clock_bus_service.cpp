/*
 * Lets scripts on the session bus read and control the running clock, and turns the AppContext's
 * alarm and timer callbacks into bus signals. The callbacks are set on construction, but the
 * object can be called only once Publish has succeeded. Changes to alarms share one path:
 * RefuseAlarmChange, an edit of a working copy, then CommitAlarmEntries. The dialogs, the tool
 * windows and the exit go through the main window's commands. Alarm numbers on the bus start at 1,
 * while the table's indexes start at 0.
 */
#include "app/ui/clock_bus_service.h"

#include "alarm/ui/alarm_actions.h"
#include "alarm/ui/alarm_dialog.h"
#include "app/command_line.h"
#include "app/ui/app_context.h"
#include "app/ui/command_target.h"
#include "platform/registry.h"
#include "timer/timer_duration.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusError>
#include <QDBusMetaType>
#include <QWidget>

void RegisterClockBusTypes() {
    // The static's initializer runs once per process, so repeated calls cost nothing. The bus
    // library can only pass a custom type it has been told of, and the list counts as a type of
    // its own.
    static const bool done = [] {
        qDBusRegisterMetaType<AlarmScriptRecord>();
        qDBusRegisterMetaType<QList<AlarmScriptRecord>>();
        return true;
    }();
    (void)done;
}

namespace {

bool Uses24h(const AppContext& app) { return app.model.settings.Digital == 4; }

// The schedule of this moment as the alarm check sees it; without the alarm
// runtime (never in a running clock) the computer's clock alone.
ScheduleContext ScheduleNow(AppContext& app) {
    if (AlarmRuntime* runtime = FindAlarmRuntime(app)) return runtime->Schedule();
    ScheduleContext ctx;
    ctx.ClockSeconds = app.model.clock.ClockSeconds;
    ctx.zones = &app.model.zones;
    ctx.random = &app.model.random;
    return ctx;
}

}  // namespace

// The callbacks capture this object, so the AppContext must outlive it and the destructor has to
// take them back.
ClockBusService::ClockBusService(AppContext& app, QObject* parent) : QObject(parent), app_(app) {
    app_.alarmRang = [this](int index) {
        const AlarmTable& t = app_.model.alarms.table;
        // An index outside the table is dropped without a signal, since the message is read from
        // that entry. Index 0 is announced as alarm 1.
        if (index < 0 || index >= t.Count()) return;
        QString message = t.entries[static_cast<std::size_t>(index)].MES;
        message.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        emit AlarmRang(static_cast<uint>(index + 1), message);
    };
    app_.timerEnded = [this] { emit TimerEnded(); };
    app_.alarmsChanged = [this] { emit AlarmsChanged(); };
}

ClockBusService::~ClockBusService() {
    // Cleared even when Publish failed or was never called, because the constructor had set them;
    // left in place they would call into a destroyed object.
    app_.alarmRang = nullptr;
    app_.timerEnded = nullptr;
    app_.alarmsChanged = nullptr;
    if (!published_) return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    bus.unregisterService(QString::fromLatin1(kClockBusName));
    bus.unregisterObject(QString::fromLatin1(kClockBusPath));
}

bool ClockBusService::Publish(QString* problem) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        if (problem) *problem = QStringLiteral("no session bus");
        return false;
    }
    RegisterClockBusTypes();
    // The object goes up before the name is claimed, so a caller that sees the name on the bus
    // already finds something to talk to.
    if (!bus.registerObject(QString::fromLatin1(kClockBusPath), this,
                            QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals)) {
        if (problem) *problem = QStringLiteral("the object %1 is taken").arg(QString::fromLatin1(kClockBusPath));
        return false;
    }
    if (!bus.registerService(QString::fromLatin1(kClockBusName))) {
        // Without the name the object is withdrawn again, so a failed Publish leaves nothing
        // exported and the destructor has nothing to undo.
        bus.unregisterObject(QString::fromLatin1(kClockBusPath));
        if (problem)
            *problem = QStringLiteral("the name %1 belongs to another program (a clock of another profile?)")
                           .arg(QString::fromLatin1(kClockBusName));
        return false;
    }
    published_ = true;
    return true;
}

// The error takes the place of the slot's normal reply, so the value a slot returns afterwards
// does not reach the caller.
void ClockBusService::InvalidArgs(const ScriptError& error) { sendErrorReply(QDBusError::InvalidArgs, error.text); }

// True means that an error reply has already been sent and the calling slot must return at once
// without changing anything. A null store passes the second test; only a store that reports itself
// as not persistent is refused.
bool ClockBusService::RefuseAlarmChange() {
    if (app_.windows.alarmDialog) {
        sendErrorReply(QString::fromLatin1(kClockBusDialogOpen),
                       QStringLiteral("the alarm dialog is open and its OK would undo this change; "
                                      "call again once it is closed"));
        return true;
    }
    if (app_.store && !app_.store->Persistent()) {
        sendErrorReply(QDBusError::Failed,
                       QStringLiteral("the clock's settings store cannot be written; nothing was changed"));
        return true;
    }
    return false;
}

QList<AlarmScriptRecord> ClockBusService::ListAlarms() {
    const std::vector<AlarmScriptRecord> records =
        AlarmRecords(app_.model.alarms.table, ScheduleNow(app_), Uses24h(app_), false);
    return QList<AlarmScriptRecord>(records.begin(), records.end());
}

uint ClockBusService::AddAlarm(const QVariantMap& fields) {
    if (RefuseAlarmChange()) return 0;
    // Taken once, so that the new alarm is worked out and committed against the same moment.
    const ScheduleContext ctx = ScheduleNow(app_);
    // The edit is made on a copy: when the fields or the append are rejected, the live table has
    // not been touched.
    AlarmTable working;
    working.Template = app_.model.alarms.table.Template;
    working.NewAlarm = app_.model.alarms.table.NewAlarm;  // made as the dialog adds one
    working.entries = app_.model.alarms.table.entries;
    ScriptError error;
    const std::optional<AlarmEntry> entry = AlarmFromFields(fields, working.NewAlarm, ctx, error);
    if (!entry) {
        InvalidArgs(error);
        return 0;
    }
    const std::optional<int> index = AppendAlarm(working, *entry, error);
    if (!index) {
        InvalidArgs(error);
        return 0;
    }
    // The alarms before it keep their numbers, and so their players and messages.
    CommitAlarmEntries(app_, std::move(working.entries), ctx, AlarmCompanions::Keep);
    return static_cast<uint>(*index + 1);
}

void ClockBusService::SetAlarmOn(uint number, bool on) {
    if (RefuseAlarmChange()) return;
    std::vector<AlarmEntry> entries = app_.model.alarms.table.entries;
    AlarmTable working;
    working.entries = std::move(entries);
    ScriptError error;
    if (!SetAlarmNumberOn(working, number, on, error)) return InvalidArgs(error);
    // Switching an alarm on or off moves no entry, so what belongs to each number can stay.
    CommitAlarmEntries(app_, std::move(working.entries), ScheduleNow(app_), AlarmCompanions::Keep);
}

void ClockBusService::RemoveAlarm(uint number) {
    if (RefuseAlarmChange()) return;
    AlarmTable working;
    working.Template = app_.model.alarms.table.Template;
    working.NewAlarm = app_.model.alarms.table.NewAlarm;  // made as the dialog adds one
    working.entries = app_.model.alarms.table.entries;
    ScriptError error;
    if (!RemoveAlarmNumber(working, number, error)) return InvalidArgs(error);
    // Removing an alarm moves the later ones up: without number 2 of 4, the old 3 and 4 become 2
    // and 3. What was kept by number would then belong to the wrong alarm, hence Renew where the
    // other changes use Keep.
    CommitAlarmEntries(app_, std::move(working.entries), ScheduleNow(app_), AlarmCompanions::Renew);
}

void ClockBusService::StartTimer(uint seconds) {
    // Zero is refused here because a zero passed to ApplyMessageTimer is how StopTimer ends a
    // countdown.
    if (seconds < 1 || seconds > kTimerLimit) {
        sendErrorReply(QDBusError::InvalidArgs,
                       QStringLiteral("seconds: a countdown lasts 1 to %1 seconds, not %2").arg(kTimerLimit).arg(seconds));
        return;
    }
    // The caller asked for this countdown: a running one is replaced without
    // the question that a second start of the program asks.
    ApplyMessageTimer(app_.model.settings, app_.model.clock.ClockSeconds, TimerUnitFor(seconds), seconds);
    if (app_.clearTimerMessage) app_.clearTimerMessage();
    if (app_.mainWindow) app_.mainWindow->update();
}

void ClockBusService::StopTimer() {
    ApplyMessageTimer(app_.model.settings, app_.model.clock.ClockSeconds, 0, 0);
    if (app_.mainWindow) app_.mainWindow->update();
}

// Returns -1 when no countdown runs, so that 0 can mean one that has reached its end. With no end
// time stored, the answer is the whole of iTimer. Otherwise it is the distance to the end: an end
// of 1000 gives 60 at clock second 940, and 0 rather than -5 at 1005.
int ClockBusService::TimerRemaining() {
    const AppSettings& s = app_.model.settings;
    if (!TimerRunning(s)) return -1;
    const std::int64_t end = s.TimerEndSeconds();
    if (end == 0) return static_cast<int>(s.iTimer);
    return static_cast<int>(std::clamp<std::int64_t>(end - app_.model.clock.ClockSeconds, 0, kTimerLimit));
}

// Looks the name up in a table and then takes one of three ways: the clock itself is raised, a
// tool window is raised or opened, and a modal dialog is posted for later.
void ClockBusService::ShowWindow(const QString& name) {
    struct Target {
        const char* name;
        int command;
        // Points to the handle's member in ToolWindows, so one piece of code serves all the tool
        // windows; null marks a row that has no such handle.
        QPointer<QWidget> ToolWindows::*open;  // tool windows: raised when open
        bool modal;
    };
    static const Target kTargets[] = {
        {"clock", -1, nullptr, false},
        {"settings", cmd::Settings, nullptr, true},
        {"alarms", cmd::AlarmDialog, nullptr, true},
        {"timer", cmd::TimerDialog, nullptr, true},
        {"calendar", cmd::Calendar, &ToolWindows::calendar, false},
        {"daycalendar", cmd::DayCalendar, &ToolWindows::dayCalendar, false},
        {"worldclock", cmd::WorldClock, &ToolWindows::worldClock, false},
    };
    const Target* target = nullptr;
    QStringList names;
    // The loop runs on after a match because it also gathers the names for the error text. The
    // match is exact, including case.
    for (const Target& t : kTargets) {
        names << QString::fromLatin1(t.name);
        if (name == QLatin1String(t.name)) target = &t;
    }
    if (!target) {
        sendErrorReply(QDBusError::InvalidArgs,
                       QStringLiteral("name: \"%1\" is not one of %2").arg(name, names.join(QStringLiteral(", "))));
        return;
    }
    QWidget* main = app_.mainWindow;
    if (!main) return;
    const auto raise = [](QWidget* w) {
        w->show();
        w->raise();
        w->activateWindow();
    };
    // The clock's own row has the command -1, as its window needs only raising.
    if (target->command < 0) return raise(main);
    // Tested before the command is posted, while this call can still be answered with an error.
    if (target->modal && app_.model.run.modalDialogOpen) {
        sendErrorReply(QString::fromLatin1(kClockBusDialogOpen),
                       QStringLiteral("a dialog of the clock is open; close it first"));
        return;
    }
    if (target->open) {
        // The menu's command toggles the window: it is sent only when the
        // window is not open, at once, so that a second call finds it.
        if (QWidget* w = (app_.windows.*(target->open)).data()) return raise(w);
        return SendCommand(main, target->command);
    }
    // A dialog runs modally in the event loop, after this call has been answered.
    PostCommand(main, target->command);
}

void ClockBusService::Quit() {
    // Posted rather than called directly, so the exit starts from the event loop and not inside
    // the bus call, which can be answered first.
    if (app_.mainWindow) PostCommand(app_.mainWindow, cmd::Exit);
}

QString ClockBusService::ProfileFolder() { return app_.profileDir; }
