// The world clock's now, row text and daylight text of a place.
#include "zone/ui/zone_now.h"

#include "zone/daylight_info.h"
#include "zone/world_clock_rows.h"
#include "zone/zone_time.h"

#include <QLocale>

// Works out the world clock's base time from the ZoneDisp setting and the clock, and builds a
// place's row text and daylight text on it, so both follow the same notion of now.
std::int64_t WorldClockNow(const AppContext& ctx) {
    return BaseTime(ctx.model.settings.ZoneDisp, ctx.model.clock.ClockSeconds, ctx.clock);
}

QString WeekdayAbbreviation(int dayOfWeek) {
    // The system's names, Japanese where the system has none of its own (the C locale).
    QLocale locale = QLocale::system();
    if (locale.language() == QLocale::C) locale = QLocale(QLocale::Japanese, QLocale::Japan);
    return locale.dayName(dayOfWeek == 0 ? 7 : dayOfWeek, QLocale::ShortFormat);
}

QString PlaceRowText(const AppContext& ctx, const ZoneEntry& entry, const LocaleFormat& format) {
    const civil::SystemTime local = ZoneLocalTime(ctx.model.systemZones, entry, WorldClockNow(ctx));
    return WorldRowText(local, ctx.model.settings.ZoneDisp, format, WeekdayAbbreviation(local.wDayOfWeek));
}

QString PlaceDaylightText(const AppContext& ctx, const ZoneEntry& entry, const LocaleFormat& format) {
    const SystemZoneTable& table = ctx.model.systemZones;
    table.Ensure();  // before the entry's list index is read: the build may repair it
    const AppSettings& s = ctx.model.settings;
    DaylightInfoInput in;
    in.systemZone = entry.UsesSystemZone();
    in.enumIndex = entry.ZoneListIndex >= 0 && entry.ZoneListIndex < kMaxSystemZones
                       ? table.SortedOrder[static_cast<std::size_t>(entry.ZoneListIndex)]
                       : -1;
    in.utcNow = ctx.clock.UtcSeconds();
    in.adjustOffset = s.AdjustOffset();
    in.ZoneDisp = s.ZoneDisp;
    in.baseTime = WorldClockNow(ctx);
    return FormatDaylightInfo(table, in, format);
}
