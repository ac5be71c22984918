// Rings put off by the message window's snooze: when they ring again, the
// list of those waiting (for the tooltip, the menus and the computer's wake
// time), and their texts.
#pragma once

#include "alarm/alarm_entry.h"

#include <QString>
#include <cstdint>
#include <vector>

// One ring waiting after a snooze: its time in minutes on the alarm's wall
// clock (the scale of the next times) and the alarm's index.
struct SnoozedRing {
    std::int64_t time = 0;
    int index = 0;
    bool operator==(const SnoozedRing&) const = default;
};

// The delays the message window's chooser offers, in minutes.
inline constexpr int kSnoozeChoices[] = {5, 10, 15, 30};

// The time a ring put off at `nowMin` by `minutes` rings again.
std::int64_t SnoozeUntil(std::int64_t nowMin, int minutes);

// Every ring waiting after a snooze, earliest first (equal times in index order).
std::vector<SnoozedRing> SnoozedRings(const AlarmTable& table);

// "スヌーズ中：午前7時40分" (or "7時40分" with the 24-hour display).
QString SnoozingText(std::int64_t time, bool use24h);
// The menus' line of one waiting ring: "スヌーズ中：午前7時40分 (アラーム3 起きて)"
// with the first line of the alarm's message when it has one.
QString SnoozeMenuText(const AlarmTable& table, const SnoozedRing& ring, bool use24h);
// The menus' and the dialog's command.
inline const QString kCancelSnoozeText = QStringLiteral("スヌーズを取り消す");
