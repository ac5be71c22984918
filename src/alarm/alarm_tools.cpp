// The --alarms tool: reads the profile's alarms as the clock's start-up does,
// without writing anything back, and prints when each alarm rings next.
#include "alarm/alarm_tools.h"

#include "platform/sound_theme.h"

#include "alarm/alarm_descriptions.h"
#include "alarm/alarm_store.h"
#include "platform/memory_registry.h"
#include "platform/system_zones.h"
#include "store/settings_store.h"
#include "zone/system_zone_table.h"
#include "zone/zone_store.h"
#include "zone/zone_time.h"

#include <QFileInfo>

QStringList AlarmListing(AlarmTable& table, const ScheduleContext& ctx, bool use24h) {
    QStringList lines;
    for (int i = 0; i < table.Count(); ++i) {
        AlarmEntry& e = table.entries[static_cast<std::size_t>(i)];
        if (!(e.ON & AlarmOnEnabled)) continue;
        const std::int64_t shift = ctx.ZoneShiftMinutes(e.Zone);
        const std::int64_t nowMin = civil::FloorDiv(ctx.WallSeconds(e), 60);
        if (nowMin >= e.Next) e.Next = NextRingTime(table, i, ctx);
        QString ring = QStringLiteral("(鳴りません)");
        if (e.Next > nowMin && RingTest(table, i)) {
            const civil::SystemTime local = civil::FromSeconds((e.Next - shift) * 60);
            ring = RingTimeText(e.Next * 60, ctx.WallSeconds(e), 0, use24h, 1, local).text;
        }
        lines << QStringList{QString::number(i + 1), ScheduleSummary(e, use24h), ring, ActionText(e),
                             FirstLine(e.MES, kAlarmTextCapacity)}
                     .join(u'\t');
    }
    lines << QString::number(FindNextAlarm(table, ctx) + 1);
    return lines;
}

int RunAlarmsTool(ToolContext& ctx) {
    if (!ctx.args.isEmpty()) {
        ctx.err << "marvolin: --alarms takes no arguments\n";
        return kUsageError;
    }
    // A profile without a store reads as an empty one, and no file is made.
    const std::unique_ptr<Registry> registry =
        QFileInfo::exists(ctx.StorePath()) ? OpenProfileStore(ctx.profileDir) : MakeMemoryRegistry();
    const SystemClock& clock = *ctx.clock;
    AppSettings settings;
    LoadSettings(*registry, clock, settings);

    // The world-clock data the alarm times depend on. A profile without a
    // zone list gets the first-start entries here without storing them.
    const std::unique_ptr<SystemZones> systemZones = MakeSystemZones(ZoneNames::WhenShown);
    SystemZoneTable zoneTable;
    LoadSystemZones(*systemZones, clock, settings.AdjustOffset(), settings.ZoneDisp, zoneTable);
    ZoneList zones;
    if (registry->KeyExists(kZoneStoreKey)) {
        ReadZoneStore(*registry, zoneTable, zones);
    } else {
        zones.SetEntries(DefaultZoneEntries());
        zones.loaded = true;
    }
    RefreshComputerBias(clock, zoneTable);
    ResolveZoneKeys(zoneTable, zones);
    UpdateZoneOffsets(zoneTable, clock, zones);

    AlarmRandom random;
    random.SeedFromLocalSeconds(clock.LocalSeconds());
    ScheduleContext sc;
    sc.ClockSeconds = clock.LocalSeconds() + settings.AdjustOffset();
    sc.ComputerBias = zoneTable.ComputerBias;
    sc.zones = &zones;
    sc.random = &random;

    AlarmTable table;
    // As the clock reads them: a file never stored is the desktop's alarm sound.
    table.NewAlarm = NewAlarmWithSound(table.Template, FindDesktopSounds(XdgDataFolders()).alarm);
    ReadAlarmKey(*registry, table, sc);
    for (const QString& line : AlarmListing(table, sc, settings.Digital == 4)) ctx.out << line << "\n";
    return 0;
}
