// The alarms in the settings store, with the time-signal and timer values that
// share their load and save: the subkeys "Signal", "Timer" and "Alarm" of the
// program's key, one subkey per alarm ("01", "02", ..., "100").
//
// Reading follows the store's rules: a missing key or value keeps the default,
// texts are cut to their fields, list texts that end early fill in their
// missing numbers, and numbers that would break the clock are brought into
// range. Nothing is reported to the user.
#pragma once

#include "alarm/alarm_entry.h"
#include "alarm/alarm_schedule.h"
#include "alarm/signal_settings.h"
#include "alarm/timer_values.h"
#include "platform/civil_time.h"
#include "platform/registry.h"
#include "platform/system_clock.h"
#include "platform/system_zones.h"

#include <algorithm>
#include <functional>

struct SystemZoneTable;
struct ZoneList;

inline const QString kSignalKey = ProgramSubKey(QStringLiteral("Signal"));
inline const QString kTimerKey = ProgramSubKey(QStringLiteral("Timer"));
inline const QString kAlarmKey = ProgramSubKey(QStringLiteral("Alarm"));
inline constexpr std::uint32_t kAlarmVersion = 9000;

// Subkey of alarm number `number` (1-based): "%02d".
QString AlarmSubKey(int number);

// The values the alarm store carries.
// The desktop sound theme's files that a first start uses.
struct DesktopSounds {
    QString alarm;     // alarm-clock-elapsed: new alarms and the timer
    QString bell;      // the time signal's sound A
    QString complete;  // the time signal's sound B
};
DesktopSounds FindDesktopSounds(const QStringList& dataFolders);
// The template with the desktop's alarm sound, played until stopped.
AlarmEntry NewAlarmWithSound(const AlarmEntry& tmpl, const QString& sound);

struct AlarmStoreData {
    SignalSettings signal;
    TimerValues timer;
    AlarmTable table;
};

void ReadSignalKey(const Registry& registry, SignalSettings& signal);
bool WriteSignalKey(Registry& registry, const SignalSettings& signal);
void ReadTimerKey(const Registry& registry, TimerValues& timer);
bool WriteTimerKey(Registry& registry, const TimerValues& timer);

// One alarm from its subkey, starting from the values that stand for missing
// ones (the template, with the late period unlimited and full volume).
AlarmEntry ReadAlarmEntry(const Registry& registry, const QString& key, int index, const AlarmEntry& base);
bool WriteAlarmEntry(Registry& registry, const QString& key, const AlarmEntry& e);

// Allocates the table with the stored count and reads every alarm. Alarms
// stored without a next time get one computed (after the whole table is read,
// so that relative alarms see their targets).
void ReadAlarmKey(const Registry& registry, AlarmTable& table, const ScheduleContext& ctx);
bool WriteAlarmKey(Registry& registry, const AlarmTable& table);

// What start-up hands to LoadAlarmStore: the store, the world-clock data that
// alarm times depend on (prepared here first), and the clock.
struct AlarmLoadInputs {
    Registry& registry;
    const SystemZones& systemZones;
    const SystemClock& clock;
    std::int64_t adjustOffset = 0;        // the clock adjustment, seconds
    std::int32_t ZoneDisp = 0;
    SystemZoneTable& zoneTable;
    ZoneList& zones;
    // Computes ClockSeconds afresh (local time plus the adjustment) and returns it.
    std::function<std::int64_t()> computeClockSeconds;
    AlarmRandom* random = nullptr;
    // The holidays of the alarms' holiday rules, for the next rings computed at loading.
    std::shared_ptr<const HolidayDays> holidays;
    // The desktop's sounds for what has never been stored: a new alarm, the
    // timer and the time signal's sounds A and B (empty: no sound).
    DesktopSounds sounds;
    // The system zone table is built on its first use where the zone list
    // allows (DeferSystemZones), not by the load.
    bool deferZoneTable = false;
};

// Start-up load: the zone list, the system zones, the zone keys and the
// zones' current offsets; the clock time; then the Signal, Timer and Alarm
// subkeys; finally every player slot is cleared.
void LoadAlarmStore(const AlarmLoadInputs& in, AlarmStoreData& data);
// The same load in two steps, for a start that shows its first frame before
// the alarm table: everything up to the table (it returns the schedule
// context the table's next rings are computed in), then the table itself.
ScheduleContext LoadAlarmStoreBeforeTable(const AlarmLoadInputs& in, AlarmStoreData& data);
void LoadAlarmTable(Registry& registry, AlarmTable& table, const ScheduleContext& ctx);

// Writes Signal and Timer, and the alarms when `withAlarms`; one batch.
// Returns false when the store refused a write.
bool SaveAlarmStore(Registry& registry, const AlarmStoreData& data, bool withAlarms);

// Writes only the two halves of alarm i's next time.
bool WriteNextTime(Registry& registry, const AlarmTable& table, int i);

// The halves of a 64-bit next time as stored.
inline std::uint32_t NextLow(std::int64_t next) { return static_cast<std::uint32_t>(static_cast<std::uint64_t>(next)); }
inline std::uint32_t NextHigh(std::int64_t next) {
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(next) >> 32);
}
// The next time of a store or a file: a time outside the range the clock
// can show (1601 to 30800) is brought to its nearer end, so that no
// arithmetic on it (seconds, a relative alarm's offset) can overflow.
inline std::int64_t ClampNext(std::int64_t next) {
    return std::clamp<std::int64_t>(next, -civil::EpochOffset / 60, civil::ClockLimit / 60);
}
inline std::int64_t JoinNext(std::uint32_t low, std::uint32_t high) {
    return ClampNext(static_cast<std::int64_t>(static_cast<std::uint64_t>(high) << 32 | low));
}

// Writes only `AlarmSnooze` of alarm i (a ring put off, taken or cancelled).
bool WriteSnoozeTime(Registry& registry, const AlarmTable& table, int i);
// A put-off ring as stored: one word of minutes since 1970 (enough for
// thousands of years); anything that cannot be a minute of that word is none.
inline std::uint32_t SnoozeDword(std::int64_t snooze) {
    return snooze > 0 && snooze <= std::int64_t{0xFFFFFFFF} ? static_cast<std::uint32_t>(snooze) : 0u;
}
