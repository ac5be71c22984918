// Command-line tools of the world clock: --zones lists the system's zones in
// list order with their rule records; --world shows the world-clock entries of
// the profile for the clock's now. Both print tab-separated lines.
#include "zone/zone_tools.h"

#include "platform/locale_format.h"
#include "store/settings_store.h"
#include "zone/daylight_info.h"
#include "zone/system_zone_table.h"
#include "zone/zone_store.h"
#include "zone/zone_time.h"

namespace {

// Prints month/occurrence/time: "3/2/02:00" is the second Sunday of March at 02:00, and occurrence
// 5 is the last Sunday. A zeroed record prints as "0/0/00:00".
QString RuleText(const civil::SystemTime& r) {
    return QStringLiteral("%1/%2/%3:%4")
        .arg(r.wMonth)
        .arg(r.wDay)
        .arg(r.wHour, 2, 10, QLatin1Char('0'))
        .arg(r.wMinute, 2, 10, QLatin1Char('0'));
}

QString DateTimeText(const civil::SystemTime& t) {
    return QStringLiteral("%1-%2-%3 %4:%5:%6")
        .arg(t.wYear, 4, 10, QLatin1Char('0'))
        .arg(t.wMonth, 2, 10, QLatin1Char('0'))
        .arg(t.wDay, 2, 10, QLatin1Char('0'))
        .arg(t.wHour, 2, 10, QLatin1Char('0'))
        .arg(t.wMinute, 2, 10, QLatin1Char('0'))
        .arg(t.wSecond, 2, 10, QLatin1Char('0'));
}

// Tabs and line breaks inside a field would break the line format.
QString Field(QString s) {
    // Backslashes have to be doubled first. Done later, this would also double the ones added for
    // line breaks and tabs, and a line break would come out as two backslashes and an n.
    s.replace(u'\\', QStringLiteral("\\\\"));
    s.replace(u'\n', QStringLiteral("\\n"));
    s.replace(u'\t', QStringLiteral("\\t"));
    s.remove(u'\r');
    return s;
}

}  // namespace

int RunZonesTool(ToolContext& ctx) {
    if (!ctx.args.isEmpty()) {
        ctx.err << "marvolin: --zones takes no arguments\n";
        return kUsageError;
    }
    const auto source = MakeSystemZones();
    SystemZoneTable table;
    // Passes zero for the adjustment and the display flags; no profile is opened, so the listing
    // does not depend on stored settings.
    LoadSystemZones(*source, *ctx.clock, 0, 0, table);
    for (int p = 0; p < table.count; ++p) {
        // `p` is the list position, the number an entry keeps as ZoneListIndex; `e` is the zone's
        // index in table.entries. The first column can therefore be compared directly with stored
        // entries.
        const int e = table.SortedOrder[static_cast<std::size_t>(p)];
        const SystemZone& z = table.entries[static_cast<std::size_t>(e)];
        const ZoneRules& r = z.Rules;
        // The last column marks the computer's zone, but only when ComputerRules has a standard
        // name; without one, every line shows "-".
        ctx.out << p << '\t' << Field(z.KeyName) << '\t' << Field(z.IanaId) << '\t' << Field(z.DisplayName) << '\t'
                << r.Bias << '\t' << r.StandardBias << '\t' << r.DaylightBias << '\t' << RuleText(r.StandardDate)
                << '\t' << RuleText(r.DaylightDate) << '\t' << (z.rulesExact ? "exact" : "closest") << '\t'
                << (e == table.ComputerZone && !table.ComputerRules.StandardName.isEmpty() ? "computer" : "-")
                << '\n';
    }
    return 0;
}

int RunWorldTool(ToolContext& ctx) {
    if (!ctx.args.isEmpty()) {
        ctx.err << "marvolin: --world takes no arguments\n";
        return kUsageError;
    }
    const std::unique_ptr<Registry> store = OpenProfileStore(ctx.profileDir);
    if (!store) {
        ctx.err << "marvolin: the settings store cannot be opened\n";
        return 1;
    }
    AppSettings settings;
    LoadSettings(*store, *ctx.clock, settings);

    // The start-up order of the clock: zones, the list, the computer's
    // offset, the key names, the current offsets.
    const auto source = MakeSystemZones(ZoneNames::WhenShown);
    SystemZoneTable table;
    LoadSystemZones(*source, *ctx.clock, settings.AdjustOffset(), settings.ZoneDisp, table);
    ZoneList list;
    // On a profile without the zone key this also writes the default entries, so showing the clock
    // can change the store.
    ReadZoneStore(*store, table, list);
    RefreshComputerBias(*ctx.clock, table);
    // Has to precede UpdateZoneOffsets, which picks the rules by ZoneListIndex; a stale index
    // would yield another zone's offset. The repaired indices are not written back.
    ResolveZoneKeys(table, list);
    UpdateZoneOffsets(table, *ctx.clock, list);

    // The adjustment is in seconds: 300 puts the clock five minutes ahead. BaseTime drops it again
    // when ZoneDisp has bit 0x200 set.
    const std::int64_t clockSeconds = ctx.clock->LocalSeconds() + settings.AdjustOffset();
    const std::int64_t base = BaseTime(settings.ZoneDisp, clockSeconds, *ctx.clock);
    const auto format = MakeSystemLocaleFormat();
    for (const ZoneEntry& e : list.entries) {
        DaylightInfoInput in;
        in.systemZone = e.UsesSystemZone();
        // Translates the list position into an index in table.entries. The range test protects the
        // array access, and -1 stands for a position outside it.
        in.enumIndex = e.ZoneListIndex >= 0 && e.ZoneListIndex < kMaxSystemZones
                           ? table.SortedOrder[static_cast<std::size_t>(e.ZoneListIndex)]
                           : -1;
        in.utcNow = ctx.clock->UtcSeconds();
        in.adjustOffset = settings.AdjustOffset();
        in.ZoneDisp = settings.ZoneDisp;
        in.baseTime = base;
        // The time column follows `base`, adjustment included, while currentOffset was computed
        // from the unadjusted UTC time. Close to a transition the two can therefore lie on
        // different sides of it.
        ctx.out << Field(e.Name) << '\t' << DateTimeText(ZoneLocalTime(table, e, base)) << '\t' << e.currentOffset
                << '\t' << Field(FormatDaylightInfo(table, in, *format)) << '\n';
    }
    return 0;
}
