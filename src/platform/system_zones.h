// The computer's time-zone database as the world clock sees it: one record per
// zone with a stable key name, a display name and the yearly rule record, and
// the rule record of the computer's own zone.
//
// The records use the Windows zone ids as key names ("Tokyo Standard Time"),
// so that world-clock entries stored by the program on any computer find their
// zone here. The real source reads the system's tz database through QTimeZone;
// tests use a fixed table behind the same interface.
#pragma once

#include "platform/civil_time.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

// A transition rule date in the yearly form: wYear 0, wMonth 1..12, wDay the
// occurrence of the weekday in the month (1..5, 5 = the last), wDayOfWeek the
// weekday (0 = Sunday; the program's records always use Sunday), and the local
// wall time of the switch, counted on the clock that was in effect before it.
// A zone without daylight saving has both rule dates all zero.
inline constexpr civil::SystemTime kZeroRuleDate{0, 0, 0, 0, 0, 0, 0, 0};

// The rule record of one zone (minutes, the platform's sign convention:
// UTC = local standard time + Bias; Japan -540).
struct ZoneRules {
    std::int32_t Bias = 0;
    QString StandardName;                      // at most 31 characters
    civil::SystemTime StandardDate = kZeroRuleDate;  // back to standard time (end of daylight saving)
    std::int32_t StandardBias = 0;
    QString DaylightName;                      // not used; stays empty
    civil::SystemTime DaylightDate = kZeroRuleDate;  // to daylight saving time (start)
    std::int32_t DaylightBias = 0;             // typically -60

    bool operator==(const ZoneRules&) const = default;
};

// One zone of the database.
struct SystemZone {
    QString KeyName;      // stable identifier, at most 63 characters ("Tokyo Standard Time")
    QString DisplayName;  // "(UTC+09:00) " and the zone's Japanese name, at most 63 characters
    ZoneRules Rules;      // for the rule year
    QString IanaId;       // the tz database zone the record was built from
    // False when the zone's transitions in the rule year cannot be written
    // exactly as Sunday-occurrence rules and the record holds the closest ones.
    bool rulesExact = true;
};

class SystemZones {
public:
    virtual ~SystemZones() = default;
    // The zones in a stable enumeration order (the same from run to run),
    // at most 180, with their rule records for `ruleYear`.
    virtual std::vector<SystemZone> Zones(int ruleYear) const = 0;
    // The rule record of the computer's own zone for `ruleYear`, its
    // StandardName equal to that of the matching record of Zones(); false when
    // the computer's zone cannot be determined.
    virtual bool ComputerRules(int ruleYear, ZoneRules& out) const = 0;
    // The rule record for `ruleYear` of the zone of Zones() whose KeyName is
    // `keyName`; none when Zones() has no such zone, or more than one. The
    // real source finds it without making the other zones' records; this
    // default asks for all.
    virtual std::optional<ZoneRules> RulesOfZone(const QString& keyName, int ruleYear) const;
};

// The most zones the table holds.
inline constexpr int kMaxSystemZones = 180;

// The system's tz database through QTimeZone. The Japanese display names come
// from the locale data, whose pages stay in memory once read: a clock that
// shows no zone list leaves them until a list is shown (WhenShown), and the
// records' DisplayName empty.
enum class ZoneNames { Now, WhenShown };
std::unique_ptr<SystemZones> MakeSystemZones(ZoneNames names = ZoneNames::Now);
// The record's display name, made now when the source left it for later.
QString ZoneDisplayName(const SystemZone& zone, int ruleYear);
