// The daylight-saving text of a zone shown in the world clock's tooltips and
// the zone editor: the period of the year, the shift, and whether it is in
// effect now.
#pragma once

#include "platform/locale_format.h"
#include "zone/system_zone_table.h"

#include <QString>
#include <cstdint>

// The text's buffer: 84 characters.
inline constexpr int kDaylightInfoCapacity = 85;

// What the text is made for.
struct DaylightInfoInput {
    int enumIndex = 0;           // enumeration index of the zone
    bool systemZone = true;      // false: an entry with a manual offset
    std::int64_t utcNow = 0;     // the current UTC time (seconds)
    std::int64_t adjustOffset = 0;  // the clock adjustment (seconds)
    std::int32_t ZoneDisp = 0;   // bit 0x200: ignore the adjustment
    std::int64_t baseTime = 0;   // the world clock's now, BaseTime()
};

// " " for a manual entry, "夏時間なし" without daylight saving, else the
// period's start and end in the user's short date and time formats, the shift,
// and "[夏時間施行中]" while it is in effect. The reference month for a period
// across the new year is that of utcNow, shifted by the adjustment unless
// ZoneDisp bit 0x200 is set. At most 84 characters.
QString FormatDaylightInfo(const SystemZoneTable& table, const DaylightInfoInput& in, const LocaleFormat& format);
