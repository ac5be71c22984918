// The per-minute alarm check: which alarms ring now (on time, or late within
// their late-ring period), what each ringing alarm does, and moving every
// passed alarm on to its next ring time.
//
// The check decides; what it asks of the world (players, screen saver,
// message windows, power actions, the store) goes through AlarmActions, so
// that the rules run and are tested without windows or services.
#pragma once

#include "alarm/alarm_entry.h"
#include "alarm/alarm_schedule.h"

#include <QString>
#include <cstdint>

class AlarmActions {
public:
    virtual ~AlarmActions() = default;
    virtual void WakeScreenSaver() = 0;
    // Plays or opens the alarm's file in its player slot (restart 1). With
    // `cdAudio` the audio CD instead (Action -1).
    virtual void PlayAlarm(int index, const AlarmEntry& entry, bool cdAudio) = 0;
    // Shows a power question modally and returns the button: 6 yes.
    virtual int AskQuestion(const PendingMessage& message) = 0;
    // Asks the main window to show alarm `index`'s pending message.
    virtual void PostMessage(int index) = 0;
    virtual void RunPowerAction(int action) = 0;
    // Stores the new `Next` of alarm `index`.
    virtual void WriteNextTime(int index) = 0;
    // Stores the new `Snooze` of alarm `index` (a put-off ring taken or dropped).
    virtual void WriteSnoozeTime(int index) { (void)index; }
    // The name of world-clock place `zone` (1-based), empty when it is not in
    // the list.
    virtual QString ZoneName(int zone) const = 0;
    virtual QString LogonName() const = 0;
    // Alarm `index` rings now (on time or late), before anything it does.
    virtual void Ringing(int index, const AlarmEntry& entry) {
        (void)index;
        (void)entry;
    }
    // Alarm `index` rings now (before its sound, message or power action).
    virtual void Rang(int /*index*/) {}
};

struct AlarmCheckOptions {
    bool use24h = false;  // the clock shows the 24-hour time
};

// Message styles (see the message window).
namespace msgstyle {
inline constexpr std::int32_t YesNo = 0x4;
inline constexpr std::int32_t Foreground = 0x10000;
inline constexpr std::int32_t Topmost = 0x40000;
inline constexpr std::int32_t BottomRight = 0x80000;
}  // namespace msgstyle

// Length of one late-ring unit in minutes: 0 years .. 5 minutes.
std::int64_t LateUnitMinutes(int lateUnit);

// Runs the check over the table. Returns true when an alarm rang or had its
// next time recomputed. `AlarmNo` is set to the last alarm that rang.
bool CheckAlarms(AlarmTable& table, const ScheduleContext& ctx, const AlarmCheckOptions& options,
                 std::int16_t& AlarmNo, AlarmActions& actions);

// The message record of a ringing alarm, as the check fills it; for a
// put-off ring `snoozedMin` is the time it was put off to.
PendingMessage AlarmMessageRecord(const AlarmTable& table, int index, std::int64_t nowMin,
                                  const AlarmCheckOptions& options, const AlarmActions& actions,
                                  std::int64_t snoozedMin = 0);

// Whether a ring meant for `ringMin` rings at `nowMin`: on its minute, or
// later within the alarm's late-ring period when the alarm rings late
// (sound and file alarms only).
bool RingsAt(const AlarmEntry& e, std::int64_t ringMin, std::int64_t nowMin);
