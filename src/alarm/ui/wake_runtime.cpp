/*
 * Keeps the system's wake alarm in step with the clock's next planned wake. Compute finds that
 * time from settings and alarms, and ArmFor turns it into UTC and arms it only if it differs from
 * the last one armed. InstallWakeRuntime ties this to the hooks that run when alarms are
 * recomputed, and BeforeSleep repeats it with a fresh time.
 */
#include "alarm/ui/wake_runtime.h"

#include "app/clock_wake.h"
#include "platform/system_clock.h"
#include "store/settings_store.h"

#include <QCoreApplication>

WakeRuntime::WakeRuntime(AppContext& app, QObject* parent) : QObject(parent), app_(app) { lock_.Take(); }

WakeRuntime::~WakeRuntime() = default;

// Made on first use and then kept.
WakeAlarm& WakeRuntime::Way() {
    if (!way_) way_ = MakeWakeAlarm(app_.appDir);
    return *way_;
}

QString WakeRuntime::CannotReason() { return Way().cannotReason(); }

QString WakeRuntime::WayText() { return WakeWayText(Way()); }

WakeTime WakeRuntime::Compute(std::int64_t clockSeconds) const {
    ScheduleContext ctx;
    ctx.ClockSeconds = clockSeconds;
    ctx.ComputerBias = app_.clock.CurrentBiasMinutes();
    ctx.zones = &app_.model.zones;
    // No draws: a random alarm's new time is the alarm check's to make.
    return ClockWakeTime(app_.model.settings, app_.model.alarms, ctx,
                         extraRings_ ? extraRings_() : std::vector<WakeRing>{});
}

void WakeRuntime::ArmFor(const WakeTime& w, std::int64_t nowClockSeconds) {
    planned_ = w;
    if (!w.Has()) {
        // Tests way_ itself, so that cancelling creates nothing. armedUtc_ is cleared only on
        // success, so a failed cancel is tried again.
        if (way_ && armedUtc_ != 0 && way_->Arm(0)) armedUtc_ = 0;
        return;
    }
    const std::int64_t offset = app_.model.settings.AdjustOffset();
    // The clock runs ahead of local time by the offset, so both times lose it: with 300 seconds, a
    // wake at 10:00 on the clock is 9:55 local time.
    const std::int64_t utc = RealTimeOfLocal(w.wakeSeconds - offset, nowClockSeconds - offset);
    if (utc == armedUtc_) return;
    // A failure leaves armedUtc_ unchanged, so the next call tries again.
    if (Way().Arm(utc)) armedUtc_ = utc;
}

void WakeRuntime::Rearm() { ArmFor(Compute(app_.model.clock.ClockSeconds), app_.model.clock.ClockSeconds); }

void WakeRuntime::BeforeSleep() {
    // The last paint may be a while ago: a wake whose lead has already begun
    // would lie in the past and wake nothing.
    const ClockBase& c = app_.model.clock;
    const std::int64_t now = c.Paused ? c.ClockSeconds : app_.clock.LocalSeconds() + app_.model.settings.AdjustOffset();
    ArmFor(Compute(now), now);
    if (app_.store) SaveSettings(*app_.store, app_.model.settings, false, false);
}

void WakeRuntime::AfterResume() { lock_.Take(); }

WakeRuntime* InstallWakeRuntime(AppContext& ctx) {
    QObject* owner = ctx.mainWindow ? static_cast<QObject*>(ctx.mainWindow) : QCoreApplication::instance();
    auto* wake = new WakeRuntime(ctx, owner);
    const auto chain = [wake](std::function<void()>& hook) {
        // Copies the earlier hook and runs it first, so Rearm works on what it has updated.
        hook = [wake, before = hook] {
            if (before) before();
            wake->Rearm();
        };
    };
    chain(ctx.hooks.findNextAlarm);
    chain(ctx.recomputeAlarms);
    ctx.wakeCannotReason = [wake] { return wake->CannotReason(); };
    return wake;
}
