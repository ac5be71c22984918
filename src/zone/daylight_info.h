// The daylight-saving text of a zone shown in the world clock's tooltips and
// the zone editor: the period of the year, the shift, and whether it is in
// effect now.
#pragma once

#include "zone/system_zone_table.h"

#include <QLocale>
#include <QString>
#include <cstdint>

// The text's buffer: 84 characters.
inline constexpr int kDaylightInfoCapacity = 85;

// The text for the zone at enumeration index `enumIndex`; " " when
// `systemZone` is false (an entry with a manual offset). `utcNow` is the
// current UTC time (reference month, shifted by `adjustOffset` unless
// ZoneDisp bit 0x200 is set), `baseTime` the world clock's now (BaseTime()).
// Dates and times use the short formats of `locale`.
QString FormatDaylightInfo(const SystemZoneTable& table, int enumIndex, bool systemZone, std::int64_t utcNow,
                           std::int64_t adjustOffset, std::int32_t ZoneDisp, std::int64_t baseTime,
                           const QLocale& locale = QLocale::system());
