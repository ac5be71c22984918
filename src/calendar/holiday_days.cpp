/*
 * Answers holiday queries from per-year bitsets that the rule-marking pass fills. IsHoliday checks
 * the date and goes through Year, which builds a missing year under the mutex and publishes it
 * through an atomic pointer. CurrentHolidayDays swaps in a new table when the rules differ, while
 * holders of the old one keep it alive.
 */
#include "calendar/holiday_days.h"

#include "calendar/mark_days.h"
#include "platform/civil_time.h"

namespace {

// The rule's comment is left out, so a change to it alone keeps the table.
bool SameRule(const HolidayRule& a, const HolidayRule& b) {
    return a.month == b.month && a.day == b.day && a.code == b.code && a.firstYear == b.firstYear &&
           a.lastYear == b.lastYear && a.excludedYear == b.excludedYear && a.name == b.name;
}

}  // namespace

HolidayDays::HolidayDays(const HolidayCalendar& calendar) { rules_.holidays = calendar.holidays; }

HolidayDays::~HolidayDays() = default;

bool HolidayDays::SameRules(const HolidayCalendar& calendar) const {
    const auto& a = rules_.holidays;
    const auto& b = calendar.holidays;
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!SameRule(a[i], b[i])) return false;
    return true;
}

HolidayDays::YearMarks HolidayDays::MarkYear(const HolidayCalendar& rules, int year) {
    // A week on either side, so that substitute and bridge holidays at the
    // turn of the year are marked as in the calendar's own month views.
    std::vector<CalendarDay> run = MakeDayRun(year - 1, 12, 25, 7 + civil::DaysFromCivil(year + 1, 1, 1) -
                                                                     civil::DaysFromCivil(year, 1, 1) + 7);
    MarkDays(run, rules);
    YearMarks marks;
    // The padding days belong to neighbouring years and are dropped; 31 December sets bit 11 * 32
    // + 31 = 383, the last one.
    for (const CalendarDay& d : run)
        if (d.wYear == year && d.holidayMark != 0) marks.set(static_cast<std::size_t>((d.wMonth - 1) * 32 + d.wDay));
    return marks;
}

const HolidayDays::YearMarks& HolidayDays::Year(int year) const {
    auto& slot = years_[static_cast<std::size_t>(year - kFirstKept)];
    if (const YearMarks* marks = slot.load(std::memory_order_acquire)) return *marks;
    const std::lock_guard lock(mutex_);
    // Another thread may have built the year while this one waited for the mutex.
    if (const YearMarks* marks = slot.load(std::memory_order_relaxed)) return *marks;
    // Growing the vector moves only the owning pointers, so published bitset addresses stay valid.
    owned_.push_back(std::make_unique<YearMarks>(MarkYear(rules_, year)));
    slot.store(owned_.back().get(), std::memory_order_release);
    return *owned_.back();
}

bool HolidayDays::IsHoliday(int year, int month, int day) const {
    if (rules_.holidays.empty() || month < 1 || month > 12 || day < 1 || day > 31) return false;
    const auto bit = static_cast<std::size_t>((month - 1) * 32 + day);
    // Years outside the slot array are worked out anew on each call.
    if (year < kFirstKept || year > kLastKept) return MarkYear(rules_, year).test(bit);
    return Year(year).test(bit);
}

std::shared_ptr<const HolidayDays> CurrentHolidayDays(const HolidayCalendar& calendar,
                                                      std::shared_ptr<const HolidayDays>& cache) {
    if (!cache || !cache->SameRules(calendar)) cache = std::make_shared<const HolidayDays>(calendar);
    return cache;
}
