// Transition dates, daylight-saving periods and the UTC-to-local conversion
// of the yearly rule records.
#include "zone/zone_rules.h"

civil::SystemTime ResolveRuleDate(const civil::SystemTime& rule, int year) {
    civil::SystemTime t = rule;
    t.wYear = year;
    t.wMilliseconds = 0;
    const int n = rule.wDay;
    if (n < 5) {
        const int w1 = civil::WeekdayFromDays(civil::DaysFromCivil(year, rule.wMonth, 1));
        t.wDay = 7 * n - (w1 == 0 ? 6 : w1 - 1);
    } else {
        // The last Sunday: the month's last day minus its weekday.
        const int last = civil::DaysInMonth(year, rule.wMonth);
        const int wl = civil::WeekdayFromDays(civil::DaysFromCivil(year, rule.wMonth, last));
        t.wDay = last - wl;
    }
    t.wDayOfWeek = 0;
    return t;
}

bool HasNoDaylight(const ZoneRules& rules) {
    return rules.StandardDate.wMonth == rules.DaylightDate.wMonth && rules.StandardDate.wDay == rules.DaylightDate.wDay;
}

std::optional<DaylightRange> DaylightPeriod(const ZoneRules& rules, int ruleYear, int referenceMonth) {
    if (HasNoDaylight(rules)) return std::nullopt;
    int startYear = ruleYear;
    int endYear = ruleYear;
    if (rules.StandardDate.wMonth < rules.DaylightDate.wMonth) {
        // Daylight saving across the new year: the winter that holds the
        // reference month.
        if (referenceMonth > rules.StandardDate.wMonth) {
            endYear = ruleYear + 1;
        } else {
            startYear = ruleYear - 1;
        }
    }
    return DaylightRange{ResolveRuleDate(rules.DaylightDate, startYear), ResolveRuleDate(rules.StandardDate, endYear)};
}

namespace {

// A rule date that cannot be resolved (month outside 1..12, occurrence 0) is
// treated as no daylight saving, as a zeroed record is.
bool RuleUsable(const civil::SystemTime& r) { return r.wMonth >= 1 && r.wMonth <= 12 && r.wDay >= 1; }

}  // namespace

std::int32_t ZoneOffsetAt(const ZoneRules& rules, std::int64_t utc) {
    const std::int32_t standardOffset = -(rules.Bias + rules.StandardBias);
    if (HasNoDaylight(rules) || !RuleUsable(rules.StandardDate) || !RuleUsable(rules.DaylightDate))
        return standardOffset;
    const std::int32_t daylightOffset = -(rules.Bias + rules.DaylightBias);
    // The year of the moment on the zone's standard clock.
    const int year = static_cast<int>(civil::FromSeconds(utc + std::int64_t{standardOffset} * 60).wYear);
    // The switch to daylight saving is read on the standard clock, the switch
    // back on the daylight clock.
    const std::int64_t startUtc = civil::ToSeconds(ResolveRuleDate(rules.DaylightDate, year)) - std::int64_t{standardOffset} * 60;
    const std::int64_t endUtc = civil::ToSeconds(ResolveRuleDate(rules.StandardDate, year)) - std::int64_t{daylightOffset} * 60;
    const bool inside = startUtc < endUtc ? (utc >= startUtc && utc < endUtc)   // within one year
                                          : (utc >= startUtc || utc < endUtc);  // across the new year
    return inside ? daylightOffset : standardOffset;
}

std::int64_t UtcToZoneLocal(const ZoneRules& rules, std::int64_t utc) {
    return utc + std::int64_t{ZoneOffsetAt(rules, utc)} * 60;
}
