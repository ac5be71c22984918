/*
 * Turns the dialog's amount and unit index into seconds, a unit bit and a button caption; an index
 * outside 0-3 is clamped, so 7 counts as days.
 */
#include "timer/timer_dialog_rules.h"

#include <algorithm>

QStringList TimerUnitNames() {
    return {QStringLiteral("秒"), QStringLiteral("分"), QStringLiteral("時間"), QStringLiteral("日")};
}

std::int64_t TimerStartSeconds(int amount, int unit) {
    static const std::int64_t factors[] = {1, 60, 3600, 86400};
    return static_cast<std::int64_t>(amount) * factors[std::clamp(unit, 0, 3)];
}

std::int32_t TimerUnitFlag(int unit) { return 0x10 << std::clamp(unit, 0, 3); }

QString TimerStartButtonText(int amount, int unit) {
    return QStringLiteral("%1%2 タイマー開始(&S)").arg(amount).arg(TimerUnitNames().value(std::clamp(unit, 0, 3)));
}
