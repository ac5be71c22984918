// Keeps the computer's wake from sleep at the clock's next waking ring: armed
// again after every alarm check and every recomputation of the alarms (the
// dialogs' "OK", imports, clock and zone changes), made sure of before the
// computer sleeps. It holds the login manager's "delay" lock on sleep while
// the computer is awake, releases it once the wake is armed and the state
// saved, and takes it again on resume.
//
// The way of arming (the clock's own timer, the helper, or none and why) is
// found on first use, so that a clock without waking alarms starts no helper.
#pragma once

#include "alarm/wake_time.h"
#include "app/ui/app_context.h"
#include "platform/gui/sleep_inhibitor.h"
#include "platform/wake_alarm.h"

#include <QObject>
#include <functional>
#include <memory>
#include <vector>

class WakeRuntime : public QObject {
    Q_OBJECT
public:
    WakeRuntime(AppContext& app, QObject* parent = nullptr);
    ~WakeRuntime() override;

    // Arms the wake for the next waking ring, or disarms it when there is none.
    void Rearm();
    // The computer is about to sleep: the wake for a fresh reading of the
    // clock, the settings saved.
    void BeforeSleep();
    // Ready for the sleep: the lock released.
    void LetSleep() { lock_.Release(); }
    // The computer woke up: the lock is taken again (the main window catches
    // up with the time and runs the alarm check, which re-arms).
    void AfterResume();

    // Why this computer cannot be woken, and what would grant it; empty when it can.
    QString CannotReason();
    // The way text of --wake-status.
    QString WayText();
    const WakeTime& Planned() const { return planned_; }
    // More rings that wake the computer, asked for at every arming (the
    // snoozed rings of alarms that wake it); clock-scale seconds.
    void SetExtraRings(std::function<std::vector<WakeRing>()> rings) { extraRings_ = std::move(rings); }
    bool LockHeld() const { return lock_.Held(); }

private:
    WakeAlarm& Way();
    WakeTime Compute(std::int64_t clockSeconds) const;
    void ArmFor(const WakeTime& w, std::int64_t nowClockSeconds);

    AppContext& app_;
    std::unique_ptr<WakeAlarm> way_;
    SleepInhibitor lock_;
    WakeTime planned_;
    std::int64_t armedUtc_ = 0;
    std::function<std::vector<WakeRing>()> extraRings_;
};

// Joins the wake to the clock: after every next-alarm search and alarm
// recomputation the wake is armed again; the dialogs read the reason through
// `ctx.wakeCannotReason`.
WakeRuntime* InstallWakeRuntime(AppContext& ctx);
