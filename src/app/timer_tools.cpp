/*
 * Loads a profile's settings, starts or clears the countdown in that copy, and writes back just
 * the countdown's values. The outcome goes to the context's out or err stream, with 0 or 1 as exit
 * status.
 */
#include "app/timer_tools.h"

#include "app/command_line.h"
#include "platform/registry.h"
#include "store/settings_store.h"
#include "timer/timer_text.h"

#include <QDateTime>

int StoreTimerRequest(ToolContext& ctx, std::int64_t seconds, int unitFlag) {
    const std::unique_ptr<Registry> store = OpenProfileStore(ctx.profileDir);
    // Tested before anything is loaded or changed, so a store that cannot keep the values ends
    // here.
    if (!store->Persistent()) {
        ctx.err << "marvolin: the settings store " << ctx.StorePath() << " cannot be written; nothing was changed\n";
        return 1;
    }
    AppSettings s;
    LoadSettings(*store, *ctx.clock, s);
    // Taken before the values change, since the stop message depends on the earlier state.
    const bool wasRunning = TimerRunning(s);
    // The countdown is reckoned in the clock's adjusted time. With the computer at 10:00:00, an
    // offset of 300 and 600 seconds, it ends at 10:15:00 on the clock and is printed as 10:10:00.
    const std::int64_t clockSeconds = ctx.clock->LocalSeconds() + s.AdjustOffset();
    if (seconds > 0) {
        ApplyMessageTimer(s, clockSeconds, unitFlag, seconds);
    } else {
        s.iTimer = kTimerIdle;
        s.TimerEnd = s.TimerEnd2 = 0;
    }
    // Only the countdown's values: the rest of the settings stay as stored.
    bool ok = store->CreateKey(kProgramKey);
    {
        // The inner block ends the batch before the result is reported. Through ok, the first
        // refused write skips those after it.
        RegistryBatch batch(*store);
        ok = ok && store->WriteDword(kProgramKey, QStringLiteral("TimerFlag"), static_cast<std::uint32_t>(s.TimerFlag));
        ok = ok && store->WriteDword(kProgramKey, QStringLiteral("iTimer"), s.iTimer | 0x80000000u);
        ok = ok && store->WriteDword(kProgramKey, QStringLiteral("spTimer"), static_cast<std::uint32_t>(s.spTimer));
        ok = ok && store->WriteDword(kProgramKey, QStringLiteral("TimerEnd"), static_cast<std::uint32_t>(s.TimerEnd));
        ok = ok && store->WriteDword(kProgramKey, QStringLiteral("TimerEnd2"), static_cast<std::uint32_t>(s.TimerEnd2));
    }
    if (!ok) {
        ctx.err << "marvolin: the settings store " << ctx.StorePath() << " refused the countdown\n";
        return 1;
    }
    if (seconds == 0) {
        ctx.out << (wasRunning ? "timer stopped in the store (no clock is running)\n"
                               : "no countdown was set; nothing to stop (no clock is running)\n");
        return 0;
    }
    // The end on the computer's clock, without the clock's adjustment.
    const QString end = QDateTime::fromSecsSinceEpoch(clockSeconds + seconds - s.AdjustOffset(), Qt::UTC)
                            .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    ctx.out << "timer " << FormatTimerLength(s.TimerFlag, seconds) << " stored, ending " << end
            << " (no clock is running; it counts from now and shows when the clock starts)\n";
    return 0;
}
