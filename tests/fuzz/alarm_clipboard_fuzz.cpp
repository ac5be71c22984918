// The alarm clipboard text: an alarm pasted, copied and pasted again is the
// same alarm; and whatever a paste gives, the schedule and the descriptions
// that the alarm dialog then shows of it are computed without a fault.
#include "alarm/alarm_clipboard_text.h"
#include "alarm/alarm_descriptions.h"
#include "alarm/alarm_schedule.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString text = kAlarmClipboardTag + FuzzText(data, size);
    AlarmEntry first;
    if (!PasteAlarmText(text, AlarmEntry{}, 8, first)) return 0;
    FUZZ_CHECK(first.Group >= 0 && first.Group <= 9);
    FUZZ_CHECK(first.Zone >= 0 && first.Zone <= 8);
    AlarmEntry second;
    FUZZ_CHECK(PasteAlarmText(CopyAlarmText(first), AlarmEntry{}, 8, second));
    FUZZ_CHECK(CopyAlarmText(second) == CopyAlarmText(first));

    // The pasted alarm in a small table beside an ordinary one, as a
    // relative alarm may name it.
    AlarmTable table;
    table.Allocate(3);
    table.entries[0] = first;
    table.entries[1].ON = 1;
    table.entries[1].Hour = 7;
    table.entries[2] = first;
    table.entries[2].Type = AlarmTypeRelative;
    AlarmRandom random;
    random.SeedFromLocalSeconds(1767225600);
    ScheduleContext ctx;
    ctx.ClockSeconds = 1767225600;  // 2026-01-01
    ctx.ComputerBias = -540;
    ctx.random = &random;
    for (int i = 0; i < table.Count(); ++i) {
        const std::int64_t next = NextRingTime(table, i, ctx);
        FUZZ_CHECK(next >= -civil::EpochOffset / 60 && next <= civil::ClockLimit / 60);
        for (int mode = 0; mode < 4; ++mode) RingPreview(table, i, ctx.WallSeconds(table.entries[i]), mode, ctx);
        RingSentence(table, i, 0, ctx, true);
        RingCell(table, i, 0, ctx, false);
        RingCell(table, i, 1, ctx, true);
    }
    FindNextAlarm(table, ctx);
    ScheduleSummary(first, true);
    ScheduleSummary(first, false);
    ActionText(first);
    return 0;
}
