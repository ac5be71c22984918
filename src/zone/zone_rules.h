// Arithmetic on the yearly rule records: the date of a transition in a year,
// the daylight-saving period, and the conversion from UTC to a zone's local
// time with those rules.
#pragma once

#include "platform/civil_time.h"
#include "platform/system_zones.h"

#include <cstdint>
#include <optional>

// The transition date of `rule` in `year`: the rule's occurrence of Sunday in
// its month (5 = the last Sunday), with the rule's time of day. The rule's
// weekday is not consulted: every transition falls on a Sunday.
civil::SystemTime ResolveRuleDate(const civil::SystemTime& rule, int year);

struct DaylightRange {
    civil::SystemTime start;  // local standard time when daylight saving begins
    civil::SystemTime end;    // local daylight time when it ends
};

// True when the rules have no daylight saving (both rule dates name the same
// month and occurrence, as zero rules do).
bool HasNoDaylight(const ZoneRules& rules);

// The daylight-saving period for `ruleYear`, or none. For a period across the
// new year, `referenceMonth` (1..12) picks the winter that holds it.
std::optional<DaylightRange> DaylightPeriod(const ZoneRules& rules, int ruleYear, int referenceMonth);

// The zone's local time for a UTC time: Bias + StandardBias outside the
// daylight-saving period of the rules, Bias + DaylightBias inside it (the
// period resolved for the year of the moment). Seconds since 1970.
std::int64_t UtcToZoneLocal(const ZoneRules& rules, std::int64_t utc);
// The zone's offset east of UTC in minutes at a UTC time.
std::int32_t ZoneOffsetAt(const ZoneRules& rules, std::int64_t utc);
