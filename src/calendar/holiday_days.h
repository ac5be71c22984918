// Which days are holidays, for the rules that keep alarms off (or on)
// holidays. The day marks come from the holiday file's rules, substitute and
// bridge holidays included, worked out one year at a time when first asked
// for and kept; lookups are safe from several threads.
#pragma once

#include "calendar/holiday_rule.h"

#include <array>
#include <atomic>
#include <bitset>
#include <memory>
#include <mutex>
#include <vector>

class HolidayDays {
public:
    explicit HolidayDays(const HolidayCalendar& calendar);
    ~HolidayDays();
    HolidayDays(const HolidayDays&) = delete;
    HolidayDays& operator=(const HolidayDays&) = delete;

    // Whether the holiday file marks this day (named, substitute or bridge holiday).
    bool IsHoliday(int year, int month, int day) const;
    // Whether the file has no holiday rule at all (no day is ever a holiday).
    bool Empty() const { return rules_.holidays.empty(); }
    // Whether these are the day marks of the calendar's present holiday rules.
    bool SameRules(const HolidayCalendar& calendar) const;

private:
    using YearMarks = std::bitset<12 * 32>;  // bit (month - 1) * 32 + day
    static YearMarks MarkYear(const HolidayCalendar& rules, int year);
    const YearMarks& Year(int year) const;

    static constexpr int kFirstKept = 1601;
    static constexpr int kLastKept = 2600;
    HolidayCalendar rules_;  // the holiday rules alone
    mutable std::mutex mutex_;
    mutable std::array<std::atomic<const YearMarks*>, kLastKept - kFirstKept + 1> years_{};
    mutable std::vector<std::unique_ptr<YearMarks>> owned_;
};

// The day marks of the calendar's holiday rules: `cache` when it still holds
// them, else a new table that is kept in `cache`.
std::shared_ptr<const HolidayDays> CurrentHolidayDays(const HolidayCalendar& calendar,
                                                      std::shared_ptr<const HolidayDays>& cache);
