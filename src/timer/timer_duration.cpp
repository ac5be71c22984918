/*
 * Turns a typed countdown length into seconds and chooses the unit bit that displays it without a
 * remainder. ParseTimerDuration normalises the text, accepts either a bare number or a chain of
 * number-unit pairs, and checks the summed range before TimerUnitFor picks the unit. Every refusal
 * goes through one lambda, which fills the optional problem text.
 */
#include "timer/timer_duration.h"

#include "timer/timer_state.h"

#include <QRegularExpression>

// Larger units are tried first: 7200 gives 0x40, while 5400 is no whole hour and gives 0x20. Zero
// would divide evenly by everything, so the guards send it to 0x10.
std::int32_t TimerUnitFor(std::int64_t seconds) {
    if (seconds > 0 && seconds % 86400 == 0) return 0x80;
    if (seconds > 0 && seconds % 3600 == 0) return 0x40;
    if (seconds > 0 && seconds % 60 == 0) return 0x20;
    return 0x10;
}

std::optional<TimerDuration> ParseTimerDuration(const QString& text, QString* problem) {
    const auto refuse = [&](const QString& why) -> std::optional<TimerDuration> {
        if (problem) *problem = why;
        return std::nullopt;
    };
    const QString t = text.trimmed().toLower();
    static const QRegularExpression bare(QStringLiteral("^\\d{1,9}$"));
    static const QRegularExpression whole(QStringLiteral("^(?:\\d{1,9}[dhms])+$"));
    static const QRegularExpression part(QStringLiteral("(\\d{1,9})([dhms])"));
    std::int64_t seconds = 0;
    if (bare.match(t).hasMatch()) {
        seconds = t.toLongLong() * 60;
    } else if (whole.match(t).hasMatch()) {
        QString seen;
        for (auto it = part.globalMatch(t); it.hasNext();) {
            const auto m = it.next();
            const QChar unit = m.captured(2).at(0);
            // Units may come in any order, but each only once: "30m1h" gives 5400, "1h2h" is
            // refused.
            if (seen.contains(unit)) return refuse(QStringLiteral("\"%1\" names a unit twice").arg(text));
            seen += unit;
            const std::int64_t n = m.captured(1).toLongLong();
            seconds += n * (unit == u'd' ? 86400 : unit == u'h' ? 3600 : unit == u'm' ? 60 : 1);
        }
    } else {
        return refuse(QStringLiteral("\"%1\" is not a length such as 90s, 3m, 2h, 1d or 1h30m").arg(text));
    }
    if (seconds < 1) return refuse(QStringLiteral("a countdown lasts at least one second"));
    if (seconds > timerstate::LongestCount)
        return refuse(QStringLiteral("a countdown lasts at most %1 seconds").arg(timerstate::LongestCount));
    return TimerDuration{seconds, TimerUnitFor(seconds)};
}
