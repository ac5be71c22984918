// Commit of the edited places.
#include "zone/ui/zone_places_commit.h"

#include "alarm/alarm_store.h"
#include "app/ui/command_target.h"
#include "zone/zone_store.h"
#include "zone/zone_time.h"

void CommitZonePlaces(AppContext& ctx, const ZoneWorkingList& places) {
    Model& m = ctx.model;
    m.zones.SetEntries(places.entries);
    m.zones.loaded = true;
    if (ctx.store) WriteZoneStore(*ctx.store, m.zones, ZoneStoreMode::WithEntries);
    UpdateZoneOffsets(m.systemZones, ctx.clock, m.zones);

    // Alarms name a place by its position: they follow their place to its new
    // position, and one whose place was deleted goes back to the computer's clock.
    const std::vector<int> renumbering = places.Renumbering();
    bool renumbered = false;
    for (AlarmEntry& a : m.alarms.table.entries) {
        const int zone = RenumberedZone(renumbering, a.Zone);
        if (zone == a.Zone) continue;
        a.Zone = static_cast<std::int16_t>(zone);
        renumbered = true;
    }
    if (ctx.recomputeAlarms) ctx.recomputeAlarms();
    if (ctx.store && (renumbered || ctx.recomputeAlarms)) WriteAlarmKey(*ctx.store, m.alarms.table);

    SendCommand(ctx.windows.worldClock, cmd::MinuteChanged);
}
