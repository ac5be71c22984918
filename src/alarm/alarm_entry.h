// One alarm and the table of alarms.
//
// `AlarmEntry` holds everything an alarm knows: its schedule (read by
// alarm_schedule.h), its action and the options of its message. Field widths
// follow the stored layout, so that values read from the registry, from a
// settings file or from the clipboard are cut the same way they were when the
// layout was made. `AlarmTable` holds the alarms with their companion arrays
// (one media-player slot and one pending message per alarm) and the template
// of a new alarm.
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

// Bits of AlarmEntry::ON.
enum AlarmOnBits : std::int16_t {
    AlarmOnEnabled = 1,         // "&ON"
    AlarmOnRingLate = 2,        // ring even when the time has already passed
    AlarmOnWakeSaver = 4,       // wake a running screen saver
    AlarmOnNoMessage = 8,       // no message; a power action then runs without asking
    AlarmOnAutoClose = 16,      // close the message after MesTimer seconds
    AlarmOnBottomRight = 32,    // message at the bottom right of the screen
};

// Schedule kinds (AlarmEntry::Type).
enum AlarmType : std::int32_t {
    AlarmTypeDate = 0,      // 日付指定
    AlarmTypeWeekday = 1,   // 曜日指定
    AlarmTypeDaily = 2,     // 毎日
    AlarmTypeRelative = 3,  // 相対指定
    AlarmTypeRandom = 4,    // ランダム
};

// Actions (AlarmEntry::Action).
enum AlarmAction : std::int32_t {
    AlarmActionCdAudio = -1,
    AlarmActionFile = 0,
    AlarmActionStandBy = 1,
    AlarmActionShutDown = 2,
    AlarmActionRestart = 3,
    AlarmActionLogOff = 4,
};

// Weekday bits of AlarmEntry::Week: Sunday 64 ... Saturday 1.
inline constexpr std::int16_t WeekBit(int weekday /* 0 Sunday .. 6 Saturday */) {
    return static_cast<std::int16_t>(1 << (6 - weekday));
}

// Capacities of the text fields in UTF-16 units, terminator included; a field
// holds at most capacity - 1 characters.
inline constexpr int kAlarmTextCapacity = 262;  // MES, File, Param: up to 261 characters

struct AlarmEntry {
    std::int16_t Group = 0;          // 0..9, tree group of the alarm dialog
    std::int16_t ON = 0;             // AlarmOnBits
    std::int32_t Type = AlarmTypeDaily;
    std::int32_t Action = AlarmActionFile;
    std::int32_t WeekdayRule = 0;    // 0 none, 1 Sat/Sun->Mon, 2 Sat/Sun->Fri, 3 Sun->Mon, 4 Sun->Sat
    std::int16_t OpenWithApp = 0;
    std::int16_t Repeat = 0;
    std::int16_t MovieSpare = 0;     // carried by every store, acted on by nothing
    std::int16_t Volume = 0;         // 0..1000; a stored 0 reads back as 1000
    std::int32_t VideoSize = 2;      // 0 quarter, 1 half, 2 standard, 3 double
    std::int16_t LateCount = 3;      // 1..500
    std::int16_t LateUnlimited = 0;
    std::int32_t LateUnit = 3;       // 0 years .. 5 minutes
    std::int16_t Year = 0;           // 0 every year, else year - 1990
    std::int16_t Month = 1;          // 1..12, 0 every month, -1 odd, -2 even, -8..-3 twice a year
    std::int16_t Day = 1;            // 1..31, 0 month end
    std::int16_t Hour = 0;           // 0..23, -1 every hour
    std::int16_t Minute = 0;         // 0..59
    std::int16_t Week = 127;         // WeekBit() set
    std::int16_t RelTarget = 1;      // 1-based number of the alarm a relative alarm follows
    std::int16_t RelAmount = 1;
    std::int16_t RelUnit = 3;        // 0 365 days, 1 30 days, 2 week, 3 day, 4 hour, 5 minute
    std::int16_t RelAfter = 0;       // 0 before the target, else after it
    std::int16_t RandomCount = 1;
    std::int16_t RandomUnit = 3;     // 0 year, 1 month, 2 week, 3 day, 4 hour, other minutes
    std::int32_t WindowState = 0;    // 0 normal, 1 maximised, 2 minimised, 3 minimised without activation
    std::int16_t DoSpare = 0;        // carried by every store, acted on by nothing
    std::int16_t Zone = 0;           // 0 local time, 1..8 world-clock entry
    QString MES;                     // message, lines separated by CR LF
    QString File;                    // file, folder, drive, program or URL
    QString Param;                   // program parameters, or the verb of a document
    std::int16_t MesTimer = 30;      // seconds before the message closes itself
    std::int64_t Next = 0;           // next ring, minutes on the alarm's wall clock; 0 none
    std::int16_t Holiday = 0;        // AlarmHolidayRule: 0 any day, 1 not on holidays, 2 only on holidays,
                                     // 3 working days only, 4 neither holidays nor 12/29-1/3
    std::int16_t Wake = 0;           // 1: wake the computer from sleep for this alarm
    std::int64_t Snooze = 0;         // a put-off ring, minutes on the same scale as Next; 0 none

    bool operator==(const AlarmEntry&) const = default;
};

// A message waiting to be shown by the main window for one alarm (filled by
// the alarm check, consumed by the message window).
struct PendingMessage {
    std::int16_t kind = 0;        // alarm index, 31000 timer, 31200+ power questions
    std::int16_t autoClose = 0;   // seconds, 0 never
    std::int32_t style = 0;       // 0x4 question, 0x10000 foreground, 0x40000 topmost, 0x80000 bottom right
    std::int16_t late = 0;        // 1 when the alarm rang after its time
    QString title;                // up to 29 characters
    QString text;                 // up to 369 characters

    bool operator==(const PendingMessage&) const = default;
};

// Opaque handle of a media player owned by the alarm check; 0 is an empty slot.
using PlayerSlot = std::uintptr_t;

inline constexpr int kDefaultAlarmNumber = 100;

// Seconds by which a wake from sleep comes before the ring it is for, so that
// the desktop is up when the alarm rings.
inline constexpr std::int16_t kDefaultWakeLead = 60;
inline constexpr std::int16_t kLongestWakeLead = 600;
// A stored lead outside 0..600 s is damage: the default.
inline std::int16_t ClampWakeLead(std::int64_t stored) {
    return stored >= 0 && stored <= kLongestWakeLead ? static_cast<std::int16_t>(stored) : kDefaultWakeLead;
}

struct AlarmTable {
    std::int16_t AlarmNumber = kDefaultAlarmNumber;   // count of every array below
    std::vector<AlarmEntry> entries;                  // position i is alarm number i + 1
    std::vector<PlayerSlot> playerSlots;              // one per alarm
    std::vector<PendingMessage> pendingMessages;      // one per alarm
    AlarmEntry Template;                              // a new alarm; start of every read and paste

    // The other player slots: the timer's, the alarm and timer dialogs' test
    // play, and a spare that only the stop command looks at.
    PlayerSlot timerSlot = 0;
    PlayerSlot testSlot = 0;
    PlayerSlot spareSlot = 0;
    std::int16_t WakeLead = kDefaultWakeLead;         // seconds a wake comes before its ring

    // A new alarm as the dialog adds or resets one and as a profile's first
    // start makes them: the template with the desktop's alarm sound, played
    // until stopped (set at start-up where the sound theme has one).
    AlarmEntry NewAlarm;

    int Count() const { return static_cast<int>(entries.size()); }

    // Gives the table `count` template alarms with empty slots and messages.
    void Allocate(int count) {
        AlarmNumber = static_cast<std::int16_t>(count);
        entries.assign(static_cast<std::size_t>(count), Template);
        playerSlots.assign(static_cast<std::size_t>(count), 0);
        pendingMessages.assign(static_cast<std::size_t>(count), PendingMessage{});
    }
    // Empties every player slot (after loading, nothing plays).
    void ClearPlayerSlots() {
        playerSlots.assign(entries.size(), 0);
        timerSlot = testSlot = spareSlot = 0;
    }
};
