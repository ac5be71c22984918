/*
 * Gathers the waiting rings afresh from the table and words them for display; a ring carries only
 * time and index, so its menu text needs the table it came from.
 */
#include "alarm/alarm_snooze.h"

#include "alarm/alarm_descriptions.h"
#include "platform/civil_time.h"

#include <algorithm>

// Zero or negative minutes count as 1, so from 1000 the ring falls at 1001 at the earliest.
std::int64_t SnoozeUntil(std::int64_t nowMin, int minutes) { return nowMin + std::max(minutes, 1); }

std::vector<SnoozedRing> SnoozedRings(const AlarmTable& table) {
    std::vector<SnoozedRing> rings;
    for (int i = 0; i < table.Count(); ++i) {
        const AlarmEntry& e = table.entries[static_cast<std::size_t>(i)];
        if (e.Snooze > 0 && (e.ON & AlarmOnEnabled)) rings.push_back({e.Snooze, i});
    }
    // Rings were gathered in index order, which a stable sort keeps for equal times.
    std::stable_sort(rings.begin(), rings.end(),
                     [](const SnoozedRing& a, const SnoozedRing& b) { return a.time < b.time; });
    return rings;
}

QString SnoozingText(std::int64_t time, bool use24h) {
    const civil::SystemTime t = civil::FromSeconds(time * 60);
    QString clock;
    if (use24h) {
        clock = QString::asprintf("%d時%02d分", t.wHour, t.wMinute);
    } else {
        // Hours 0 and 12 both show as 12: 0:05 gives 午前12時05分, 13:05 gives 午後1時05分.
        const int h12 = t.wHour % 12 == 0 ? 12 : t.wHour % 12;
        clock = (t.wHour < 12 ? QStringLiteral("午前") : QStringLiteral("午後")) +
                QString::asprintf("%d時%02d分", h12, t.wMinute);
    }
    return QStringLiteral("スヌーズ中：") + clock;
}

QString SnoozeMenuText(const AlarmTable& table, const SnoozedRing& ring, bool use24h) {
    QString text = SnoozingText(ring.time, use24h) + QStringLiteral(" (アラーム") + QString::number(ring.index + 1);
    if (ring.index >= 0 && ring.index < table.Count()) {
        // A longer first line is cut, and says so, as on the alarm dialog's tree.
        const QString first = FirstLine(table.entries[static_cast<std::size_t>(ring.index)].MES, 31);
        // A 31st character only proves the line is longer; exactly 30 stay whole.
        if (!first.isEmpty()) text += u' ' + (first.size() > 30 ? first.left(30) + QStringLiteral("...") : first);
    }
    return text + u')';
}
