#include "alarm/alarm_check.h"

#include "alarm/message_text.h"

#include <vector>

namespace {

bool IsPowerAction(int action) { return action >= AlarmActionStandBy && action <= AlarmActionLogOff; }

}  // namespace

std::int64_t LateUnitMinutes(int lateUnit) {
    switch (lateUnit) {
    case 0: return 525948;
    case 1: return 43829;
    case 2: return 10080;
    case 4: return 60;
    case 5: return 1;
    default: return 1440;  // days, also for a value the dialog cannot make
    }
}

PendingMessage AlarmMessageRecord(const AlarmTable& table, int index, std::int64_t nowMin,
                                  const AlarmCheckOptions& options, const AlarmActions& actions,
                                  std::int64_t snoozedMin) {
    const AlarmEntry& e = table.entries[static_cast<std::size_t>(index)];
    MessageTextInput in;
    in.nowMin = nowMin;
    in.use24h = options.use24h;
    in.snoozedMin = snoozedMin;
    if (e.Zone >= 1) in.zoneName = actions.ZoneName(e.Zone);
    if (e.Action == AlarmActionLogOff) in.logonName = actions.LogonName();

    PendingMessage m;
    m.kind = static_cast<std::int16_t>(index);
    m.autoClose = (e.ON & AlarmOnAutoClose) ? e.MesTimer : std::int16_t(0);
    m.style = msgstyle::Topmost;
    if (IsPowerAction(e.Action)) m.style |= msgstyle::YesNo;
    if (e.ON & AlarmOnBottomRight) m.style |= msgstyle::BottomRight;
    m.late = nowMin > (snoozedMin > 0 ? snoozedMin : e.Next) ? 1 : 0;
    m.title = AlarmMessageTitle().left(kMessageTitleLimit);
    m.text = AlarmMessageText(table, index, in);
    return m;
}

namespace {

// A stored ring that the alarm's holiday rule no longer allows (a holiday was
// added to the holiday file since it was computed) gives way to the next
// allowed one before the check, and so do the relative alarms that follow it.
bool MoveDisallowedRings(AlarmTable& table, const ScheduleContext& ctx, AlarmActions& actions) {
    std::vector<int> moved;
    for (int i = 0; i < table.Count(); ++i) {
        const AlarmEntry& e = table.entries[static_cast<std::size_t>(i)];
        if (e.Holiday == 0 || !(e.ON & AlarmOnEnabled) || StoredRingAllowed(table, i, ctx)) continue;
        if (e.Next < civil::FloorDiv(ctx.WallSeconds(e), 60)) continue;  // passed: recomputed below anyway
        moved.push_back(i);
    }
    if (moved.empty()) return false;
    std::vector<bool> isMoved(static_cast<std::size_t>(table.Count()), false);
    for (const int i : moved) isMoved[static_cast<std::size_t>(i)] = true;
    for (int i = 0; i < table.Count(); ++i) {
        const AlarmEntry& e = table.entries[static_cast<std::size_t>(i)];
        const int target = e.RelTarget - 1;
        if (e.Type == AlarmTypeRelative && (e.ON & AlarmOnEnabled) && target >= 0 && target < table.Count() &&
            isMoved[static_cast<std::size_t>(target)])
            moved.push_back(i);
    }
    for (const int i : moved) {
        AlarmEntry& e = table.entries[static_cast<std::size_t>(i)];
        const std::int64_t next = NextRingTime(table, i, ctx);
        if (next == e.Next) continue;
        e.Next = next;
        actions.WriteNextTime(i);
    }
    return true;
}

}  // namespace

bool RingsAt(const AlarmEntry& e, std::int64_t ringMin, std::int64_t nowMin) {
    if (nowMin == ringMin) return true;
    return (e.ON & (AlarmOnEnabled | AlarmOnRingLate)) == (AlarmOnEnabled | AlarmOnRingLate) && nowMin >= ringMin &&
           ringMin > 0 && e.Action == AlarmActionFile &&
           (e.LateUnlimited != 0 || nowMin <= ringMin + e.LateCount * LateUnitMinutes(e.LateUnit));
}

bool CheckAlarms(AlarmTable& table, const ScheduleContext& ctx, const AlarmCheckOptions& options,
                 std::int16_t& AlarmNo, AlarmActions& actions) {
    bool result = MoveDisallowedRings(table, ctx, actions);
    // The recomputation after a ring asks for the ring after the whole current
    // minute: a random alarm keeps a stored time that has not yet passed, and
    // at the first second of its own minute it would otherwise keep it and
    // ring once more later in the minute.
    ScheduleContext after = ctx;
    after.ClockSeconds = civil::FloorDiv(ctx.ClockSeconds, 60) * 60 + 59;

    // Rings alarm i, on its own time or (snoozedMin > 0) put off to then.
    const auto ring = [&](int i, std::int64_t nowMin, std::int64_t snoozedMin) {
        AlarmEntry& e = table.entries[static_cast<std::size_t>(i)];
        actions.Ringing(i, e);
        if ((e.ON & AlarmOnWakeSaver) || IsPowerAction(e.Action)) actions.WakeScreenSaver();
        AlarmNo = static_cast<std::int16_t>(i);
        actions.Rang(i);
        if (e.Action == AlarmActionFile) actions.PlayAlarm(i, e, false);
        else if (e.Action == AlarmActionCdAudio) actions.PlayAlarm(i, e, true);

        // The question runs a nested event loop, in which the table may
        // be replaced (a settings file loaded): nothing of `e` is used after it.
        const int action = e.Action;
        int answer = 6;
        if (!(e.ON & AlarmOnNoMessage)) {
            const PendingMessage m = AlarmMessageRecord(table, i, nowMin, options, actions, snoozedMin);
            if (IsPowerAction(action)) {
                answer = actions.AskQuestion(m);
            } else {
                if (static_cast<std::size_t>(i) < table.pendingMessages.size())
                    table.pendingMessages[static_cast<std::size_t>(i)] = m;
                actions.PostMessage(i);
                answer = 7;
            }
        }
        // The answer is to the question that was shown.
        if (IsPowerAction(action) && answer == 6) actions.RunPowerAction(action);
    };

    for (int i = 0; i < table.Count(); ++i) {
        AlarmEntry& e = table.entries[static_cast<std::size_t>(i)];
        if (!(e.ON & AlarmOnEnabled)) {
            // A ring put off for an alarm that was turned off since is dropped.
            if (e.Snooze != 0) {
                e.Snooze = 0;
                actions.WriteSnoozeTime(i);
                result = true;
            }
            continue;
        }
        const std::int64_t nowMin = civil::FloorDiv(ctx.WallSeconds(e), 60);

        if (RingsAt(e, e.Next, nowMin)) {
            result = true;
            // The alarm's own ring takes the place of a ring put off before it.
            if (e.Snooze != 0) {
                e.Snooze = 0;
                actions.WriteSnoozeTime(i);
            }
            ring(i, nowMin, 0);
        } else if (e.Snooze > 0 && nowMin >= e.Snooze) {
            // A put-off ring rings once, on its minute or late as the alarm
            // itself would; one found later than that is dropped.
            const std::int64_t snoozed = e.Snooze;
            e.Snooze = 0;
            actions.WriteSnoozeTime(i);
            result = true;
            if (RingsAt(e, snoozed, nowMin)) ring(i, nowMin, snoozed);
        }

        // The question above may have run a nested event loop; the table is
        // read afresh in case it was reallocated meanwhile.
        if (i >= table.Count()) break;
        AlarmEntry& now = table.entries[static_cast<std::size_t>(i)];
        if (nowMin >= now.Next) {
            // An alarm that never rings (0) is asked again every minute, as
            // its rule may come to ring; its stored time is written only
            // when it moves.
            const std::int64_t next = NextRingTime(table, i, after);
            const bool moved = next != now.Next;
            now.Next = next;
            if (moved) actions.WriteNextTime(i);
            result = true;
        }
    }
    return result;
}
