// The running clock on the session bus: the name "jp.dornwerk.Marvolin",
// the object "/jp/dornwerk/Marvolin" with the interface
// "jp.dornwerk.Marvolin1" (res/dbus/jp.dornwerk.Marvolin1.xml), for scripts
// that add, list, switch and remove alarms, run the countdown and open the
// clock's windows.
//
// Calls arrive on the clock's own thread, between its paints, and change the
// alarms through the alarm dialog's "OK" (CommitAlarmEntries), so the table,
// the store and the windows never disagree. While the alarm dialog is open
// the calls that change alarms are refused (its "OK" would replace the
// change with the dialog's copy); a caller tries again once it is closed.
#pragma once

#include "alarm/alarm_script.h"
#include "app/ui/clock_bus_types.h"

#include <QDBusContext>
#include <QObject>
#include <QString>
#include <QVariantMap>

struct AppContext;

class ClockBusService : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "jp.dornwerk.Marvolin1")
public:
    ClockBusService(AppContext& app, QObject* parent = nullptr);
    ~ClockBusService() override;

    // Serves the object and takes the name. False with `problem` set when
    // there is no session bus or the name belongs to another process (a
    // clock of another profile); the clock then runs without it.
    bool Publish(QString* problem);

public Q_SLOTS:
    QList<AlarmScriptRecord> ListAlarms();
    uint AddAlarm(const QVariantMap& fields);
    void SetAlarmOn(uint number, bool on);
    void RemoveAlarm(uint number);
    void StartTimer(uint seconds);
    void StopTimer();
    int TimerRemaining();
    void ShowWindow(const QString& name);
    void Quit();
    // The profile folder of this clock: a command line with --profile checks
    // that the clock it reaches is the one of its profile.
    QString ProfileFolder();

Q_SIGNALS:
    void AlarmRang(uint number, const QString& message);
    void TimerEnded();
    void AlarmsChanged();

private:
    // Refuses a change of the alarms (with the error sent) when it cannot be
    // applied and kept now.
    bool RefuseAlarmChange();
    void InvalidArgs(const ScriptError& error);

    AppContext& app_;
    bool published_ = false;
};
