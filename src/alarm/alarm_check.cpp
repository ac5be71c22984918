#include "alarm/alarm_check.h"

#include "alarm/message_text.h"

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
                                  const AlarmCheckOptions& options, const AlarmActions& actions) {
    const AlarmEntry& e = table.entries[static_cast<std::size_t>(index)];
    MessageTextInput in;
    in.nowMin = nowMin;
    in.use24h = options.use24h;
    if (e.Zone >= 1) in.zoneName = actions.ZoneName(e.Zone);
    if (e.Action == AlarmActionLogOff) in.logonName = actions.LogonName();

    PendingMessage m;
    m.kind = static_cast<std::int16_t>(index);
    m.autoClose = (e.ON & AlarmOnAutoClose) ? e.MesTimer : std::int16_t(0);
    m.style = msgstyle::Topmost;
    if (IsPowerAction(e.Action)) m.style |= msgstyle::YesNo;
    if (e.ON & AlarmOnBottomRight) m.style |= msgstyle::BottomRight;
    m.late = nowMin > e.Next ? 1 : 0;
    m.title = AlarmMessageTitle().left(kMessageTitleLimit);
    m.text = AlarmMessageText(table, index, in);
    return m;
}

bool CheckAlarms(AlarmTable& table, const ScheduleContext& ctx, const AlarmCheckOptions& options,
                 std::int16_t& AlarmNo, AlarmActions& actions) {
    bool result = false;
    // The recomputation after a ring asks for the ring after the whole current
    // minute: a random alarm keeps a stored time that has not yet passed, and
    // at the first second of its own minute it would otherwise keep it and
    // ring once more later in the minute.
    ScheduleContext after = ctx;
    after.ClockSeconds = civil::FloorDiv(ctx.ClockSeconds, 60) * 60 + 59;

    for (int i = 0; i < table.Count(); ++i) {
        AlarmEntry& e = table.entries[static_cast<std::size_t>(i)];
        if (!(e.ON & AlarmOnEnabled)) continue;
        const std::int64_t nowMin = civil::FloorDiv(ctx.WallSeconds(e), 60);

        const bool due = nowMin == e.Next;
        const bool late = (e.ON & (AlarmOnEnabled | AlarmOnRingLate)) == (AlarmOnEnabled | AlarmOnRingLate) &&
                          nowMin >= e.Next && e.Next > 0 && e.Action == AlarmActionFile &&
                          (e.LateUnlimited != 0 || nowMin <= e.Next + e.LateCount * LateUnitMinutes(e.LateUnit));

        if (due || late) {
            result = true;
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
                const PendingMessage m = AlarmMessageRecord(table, i, nowMin, options, actions);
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
