// What the world clock's window and editor share about "now": the world
// clock's base time, a place's row text and its daylight-saving text.
#pragma once

#include "app/ui/app_context.h"
#include "platform/locale_format.h"
#include "zone/zone_entry.h"

#include <QString>
#include <cstdint>

// BaseTime() for the program's clock and ZoneDisp.
std::int64_t WorldClockNow(const AppContext& ctx);
// The abbreviated weekday (0 Sunday .. 6 Saturday) in the user's locale.
QString WeekdayAbbreviation(int dayOfWeek);
// The row text of a place at the world clock's now.
QString PlaceRowText(const AppContext& ctx, const ZoneEntry& entry, const LocaleFormat& format);
// FormatDaylightInfo for the place's system zone ("  " for a manual offset).
QString PlaceDaylightText(const AppContext& ctx, const ZoneEntry& entry, const LocaleFormat& format);
