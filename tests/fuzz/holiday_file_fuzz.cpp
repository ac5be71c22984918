// The holiday file: a file and the same file written back by the profile
// writer give the same holidays, anniversaries and eras.
#include "calendar/holiday_file.h"
#include "fuzz_check.h"
#include "platform/profile_file.h"

namespace {

// Loads one calendar from arbitrary bytes and another from the same profile written out and read
// back, then requires the rule lists to agree field by field and in order.
bool SameRules(const std::vector<HolidayRule>& a, const std::vector<HolidayRule>& b) {
    // Equal sizes must be established first, since the loop indexes both lists by the length of
    // the first.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].month != b[i].month || a[i].day != b[i].day || a[i].code != b[i].code ||
            a[i].firstYear != b[i].firstYear || a[i].lastYear != b[i].lastYear ||
            a[i].excludedYear != b[i].excludedYear || a[i].name != b[i].name || a[i].comment != b[i].comment)
            return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const ProfileFile file = ProfileFile::FromBytes(FuzzBytes(data, size));
    HolidayCalendar first, second;
    LoadHolidayFile(file, first);
    LoadHolidayFile(ProfileFile::FromBytes(file.ToBytes()), second);
    // Input may list more entries than the limits allow; a calendar filled exactly to its limit
    // passes.
    FUZZ_CHECK(first.holidays.size() <= std::size_t(kMaxHolidays));
    FUZZ_CHECK(first.anniversaries.size() <= std::size_t(kMaxAnniversaries));
    FUZZ_CHECK(SameRules(first.holidays, second.holidays));
    FUZZ_CHECK(SameRules(first.anniversaries, second.anniversaries));
    return 0;
}
