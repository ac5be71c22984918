// The --alarms tool: reads the profile's alarms as the clock's start-up does,
// without writing anything back, and prints when each alarm rings next.
#include "alarm/alarm_tools.h"

#include "alarm/alarm_descriptions.h"
#include "alarm/alarm_store.h"
#include "alarm/alarm_upcoming.h"
#include "calendar/holiday_days.h"
#include "calendar/holiday_file.h"
#include "alarm/alarm_tree_item.h"
#include "alarm/file_existence.h"
#include "platform/memory_registry.h"
#include "platform/sound_theme.h"
#include "platform/system_zones.h"
#include "store/settings_store.h"
#include "zone/system_zone_table.h"
#include "zone/zone_store.h"
#include "zone/zone_time.h"

#include <QDateTime>
#include <QFileInfo>
#include <QJsonDocument>

namespace {

// A non-negative number's digits appended without a string of their own.
void AppendDecimal(QString& s, int n) {
    // Ten places hold the largest int, 2147483647. The digits are filled in from the end, so 42
    // writes '2' at place 9 and '4' at place 8, leaving k at 8 and two characters to append. The
    // do loop runs at least once, which is why 0 still gives "0".
    char16_t digits[10];
    int k = 10;
    do {
        digits[--k] = static_cast<char16_t>(u'0' + n % 10);
        n /= 10;
    } while (n > 0 && k > 0);
    s.append(reinterpret_cast<const QChar*>(digits + k), 10 - k);
}

}  // namespace

// Hands over one line per switched-on alarm and then a last line with the number of the alarm that
// rings next. The view given to take points into one buffer that the next alarm overwrites, so a
// receiver that keeps a line must copy it. The table is changed on the way: passed rings are
// replaced in the entries themselves.
void AlarmListing(AlarmTable& table, const ScheduleContext& ctx, bool use24h,
                  const std::function<void(QStringView line)>& take) {
    // Alarms that name the same file, or files in the same missing folder,
    // look at the disk once.
    FileExistence files;
    const QString noRing = QStringLiteral("(鳴りません)");
    QString line;
    line.reserve(256);
    for (int i = 0; i < table.Count(); ++i) {
        AlarmEntry& e = table.entries[static_cast<std::size_t>(i)];
        if (!(e.ON & AlarmOnEnabled)) continue;
        const std::int64_t shift = ctx.ZoneShiftMinutes(e.Zone);
        // Minutes on the alarm's own wall clock, the same scale as e.Next. Rounding down rather
        // than toward zero keeps times before 1970 in order: -30 seconds is minute -1, not minute
        // 0.
        const std::int64_t nowMin = civil::FloorDiv(ctx.WallSeconds(e), 60);
        // As the check: a passed ring, or one that the holiday rule no longer allows.
        if (nowMin >= e.Next || !StoredRingAllowed(table, i, ctx)) e.Next = NextRingTime(table, i, ctx);
        QString ring = noRing;
        // Even a recomputed ring may not lie ahead, so the time is tested again before it is
        // shown; otherwise the line keeps the no-ring text.
        if (e.Next > nowMin && RingTest(table, i)) {
            // Taking the zone shift out again gives the same moment on the computer's clock. With
            // a shift of 60, a ring at minute 540 (09:00) becomes minute 480 (08:00).
            const civil::SystemTime local = civil::FromSeconds((e.Next - shift) * 60);
            ring = RingTimeText(e.Next * 60, ctx.WallSeconds(e), 0, use24h, 1, local).text;
        }
        // The tab-separated fields laid out in the one buffer.
        line.truncate(0);
        // The number is the place in the table, not a count of the lines: with alarm 2 switched
        // off the listing goes from 1 to 3.
        AppendDecimal(line, i + 1);
        line += u'\t';
        line += ScheduleSummary(e, use24h);
        line += u'\t';
        line += ring;
        line += u'\t';
        line += ActionText(e, files);
        line += u'\t';
        line += FirstLine(e.MES, kAlarmTextCapacity);
        take(line);
    }
    // This has to follow the loop, which has just brought the passed rings up to date.
    take(QString::number(FindNextAlarm(table, ctx) + 1));
}

// Room for every alarm and the closing line; each view is copied because its buffer is reused.
QStringList AlarmListing(AlarmTable& table, const ScheduleContext& ctx, bool use24h) {
    QStringList lines;
    lines.reserve(table.Count() + 1);
    AlarmListing(table, ctx, use24h, [&lines](QStringView line) { lines << line.toString(); });
    return lines;
}

// Builds everything a tool needs to work out rings, in order of dependence: settings, zones,
// schedule, then alarms. The result lives on the heap because its schedule points at its own zones
// and random members; it must not be copied or moved to another object, or those pointers would
// still lead to the old one.
std::unique_ptr<ToolAlarms> LoadToolAlarms(ToolContext& ctx, bool forWriting) {
    auto t = std::make_unique<ToolAlarms>();
    // A profile without a store reads as an empty one, and no file is made.
    t->registry = QFileInfo::exists(ctx.StorePath()) || forWriting ? OpenProfileStore(ctx.profileDir) : MakeMemoryRegistry();
    Registry& registry = *t->registry;
    const SystemClock& clock = *ctx.clock;
    LoadSettings(registry, clock, t->settings);

    // The world-clock data the alarm times depend on. A profile without a
    // zone list gets the first-start entries here without storing them.
    t->systemZones = MakeSystemZones(ZoneNames::WhenShown);
    LoadSystemZones(*t->systemZones, clock, t->settings.AdjustOffset(), t->settings.ZoneDisp, t->zoneTable);
    if (registry.KeyExists(kZoneStoreKey)) {
        ReadZoneStore(registry, t->zoneTable, t->zones);
    } else {
        t->zones.SetEntries(DefaultZoneEntries());
        t->zones.loaded = true;
    }
    // The bias has to be refreshed before it is copied into the schedule below, as the copy does
    // not follow later changes.
    RefreshComputerBias(clock, t->zoneTable);
    ResolveZoneKeys(t->zoneTable, t->zones);
    UpdateZoneOffsets(t->zoneTable, clock, t->zones);

    t->random.SeedFromLocalSeconds(clock.LocalSeconds());
    ScheduleContext& sc = t->schedule;
    // The clock is read once here, so all rings of a run are judged against the same moment.
    sc.ClockSeconds = clock.LocalSeconds() + t->settings.AdjustOffset();
    sc.ComputerBias = t->zoneTable.ComputerBias;
    sc.zones = &t->zones;
    sc.random = &t->random;
    LoadHolidayFile(HolidayFilePath(t->settings.CalendarHolidayFile, ctx.appDir), t->holidays);
    // The schedule gets its own copy of the holidays; a later change to t->holidays would not
    // reach it.
    sc.holidays = std::make_shared<const HolidayDays>(t->holidays);

    // The tools never show the signal and timer values, but SaveAlarmStore writes them along with
    // the alarms. Without these two reads, adding an alarm would overwrite the user's values with
    // defaults.
    ReadSignalKey(registry, t->data.signal);
    ReadTimerKey(registry, t->data.timer);
    // As the clock reads them: a file never stored is the desktop's alarm sound.
    t->data.table.NewAlarm = NewAlarmWithSound(t->data.table.Template, FindDesktopSounds(XdgDataFolders()).alarm);
    // Read last, since alarms stored without a next time have it computed from the finished
    // schedule.
    ReadAlarmKey(registry, t->data.table, sc);
    return t;
}

// Brings rings up to date as AlarmListing does, for output that does not go through it. A ring at
// 07:00 counts as passed from 07:00:00 on, because the current minute is then equal to e.Next.
// Only the table in memory changes.
void RefreshPassedRings(AlarmTable& table, const ScheduleContext& ctx) {
    for (int i = 0; i < table.Count(); ++i) {
        AlarmEntry& e = table.entries[static_cast<std::size_t>(i)];
        if (!(e.ON & AlarmOnEnabled)) continue;
        if (civil::FloorDiv(ctx.WallSeconds(e), 60) >= e.Next || !StoredRingAllowed(table, i, ctx))
            e.Next = NextRingTime(table, i, ctx);
    }
}

// A nextUtc of 0 means no ring. The time is printed in the computer's local time, whatever the
// alarm's zone.
QString AlarmLine(const AlarmScriptRecord& r, const QString& what) {
    const QString next = r.nextUtc ? QDateTime::fromSecsSinceEpoch(r.nextUtc).toString(QStringLiteral("yyyy-MM-dd HH:mm"))
                                   : QStringLiteral("none");
    // The three texts go in with one arg call, so a "%3" inside a description is printed as it
    // stands and not replaced.
    return QStringLiteral("alarm %1 (%2) %3: next ring %4").arg(r.number).arg(r.description.trimmed(), what, next);
}

namespace {

// Returns true when the caller has to stop. It is asked before the table is touched.
bool RefuseUnwritable(ToolContext& ctx, const Registry& store) {
    if (store.Persistent()) return false;
    ctx.err << "marvolin: the settings store " << ctx.StorePath() << " cannot be written; nothing was changed\n";
    return true;
}

// The dialog's "OK": every next ring, then the alarm store in one batch.
bool SaveToolAlarms(ToolContext& ctx, ToolAlarms& t) {
    // Adding or removing an alarm can alter the rings of others that are relative to it, so all
    // are recomputed before the save.
    RecomputeNextRings(t.data.table, t.schedule);
    if (SaveAlarmStore(*t.registry, t.data, true)) return true;
    ctx.err << "marvolin: the settings store " << ctx.StorePath() << " refused the change\n";
    return false;
}

// Record numbers start at 1 and table indexes at 0, hence the added one. Without a match the
// result is an empty record.
AlarmScriptRecord RecordOf(const ToolAlarms& t, int index) {
    for (const AlarmScriptRecord& r : AlarmRecords(t.data.table, t.schedule, t.settings.Digital == 4, false))
        if (r.number == static_cast<std::uint32_t>(index + 1)) return r;
    return {};
}

}  // namespace

int AddAlarmToStore(ToolContext& ctx, const QVariantMap& fields) {
    const std::unique_ptr<ToolAlarms> loaded = LoadToolAlarms(ctx, true);
    ToolAlarms& t = *loaded;
    if (RefuseUnwritable(ctx, *t.registry)) return 1;
    ScriptError error;
    const std::optional<AlarmEntry> entry = AlarmFromFields(fields, t.data.table.NewAlarm, t.schedule, error);
    std::optional<int> index;
    // The index stays empty when either the fields or the append failed, so the one test below
    // covers both and error holds the text of whichever step failed.
    if (entry) index = AppendAlarm(t.data.table, *entry, error);
    if (!index) {
        ctx.err << "marvolin: --add-alarm: " << error.text << "\n";
        return 1;
    }
    if (!SaveToolAlarms(ctx, t)) return 1;
    ctx.out << AlarmLine(RecordOf(t, *index), QStringLiteral("added")) << "\n";
    return 0;
}

int RemoveAlarmFromStore(ToolContext& ctx, std::int64_t number) {
    const std::unique_ptr<ToolAlarms> loaded = LoadToolAlarms(ctx, true);
    ToolAlarms& t = *loaded;
    if (RefuseUnwritable(ctx, *t.registry)) return 1;
    ScriptError error;
    // Taken before the removal, after which the entry is gone. The range test only guards the
    // index; refusing a bad number is left to RemoveAlarmNumber.
    const QString description = number >= 1 && number <= t.data.table.Count()
                                    ? AlarmTreeText(t.data.table.entries[static_cast<std::size_t>(number - 1)],
                                                    t.settings.Digital == 4).trimmed()
                                    : QString();
    if (!RemoveAlarmNumber(t.data.table, number, error)) {
        ctx.err << "marvolin: --remove-alarm: " << error.text << "\n";
        return 1;
    }
    if (!SaveToolAlarms(ctx, t)) return 1;
    ctx.out << QStringLiteral("alarm %1 (%2) removed; %3 alarms remain").arg(number).arg(description).arg(t.data.table.Count())
            << "\n";
    return 0;
}

int RunAlarmsTool(ToolContext& ctx) {
    if (!ctx.args.isEmpty()) {
        ctx.err << "marvolin: --alarms takes no arguments\n";
        return kUsageError;
    }
    const std::unique_ptr<ToolAlarms> loaded = LoadToolAlarms(ctx, false);
    ToolAlarms& t = *loaded;
    if (ctx.options.contains(QStringLiteral("json"))) {
        // The JSON records do not pass through AlarmListing, so passed rings are renewed here
        // first.
        RefreshPassedRings(t.data.table, t.schedule);
        const QJsonArray array = AlarmRecordsJson(AlarmRecords(t.data.table, t.schedule, t.settings.Digital == 4, true));
        ctx.out << QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Indented));
        return 0;
    }
    // The lines go to the stream in pieces of many lines: a listing may have
    // ten thousand of them.
    constexpr qsizetype kPiece = 32 * 1024;
    QString piece;
    // The size is checked after a line is added, so a piece may run past the limit by one line;
    // the extra 512 leaves room for that.
    piece.reserve(kPiece + 512);
    AlarmListing(t.data.table, t.schedule, t.settings.Digital == 4, [&](QStringView line) {
        piece += line;
        piece += u'\n';
        if (piece.size() >= kPiece) {
            ctx.out << piece;
            piece.truncate(0);
        }
    });
    // Writes what is left below the limit, which for a short listing is all of it.
    ctx.out << piece;
    return 0;
}

int RunRingsTool(ToolContext& ctx) {
    bool ok = false;
    // A missing argument reads as an empty string, which fails the conversion and so ends in the
    // same usage error as a bad number.
    const int count = ctx.args.value(0).toInt(&ok);
    if (!ok || count < 1 || count > 1000) {
        ctx.err << "marvolin: --rings wants a count from 1 to 1000\n";
        return kUsageError;
    }
    const std::unique_ptr<ToolAlarms> t = LoadToolAlarms(ctx, false);
    for (int i = 0; i < t->data.table.Count(); ++i) {
        if (!(t->data.table.entries[static_cast<std::size_t>(i)].ON & AlarmOnEnabled)) continue;
        QStringList line{QString::number(i + 1)};
        for (const std::int64_t ring : UpcomingRings(t->data.table, i, t->schedule, count)) {
            // Rings are minutes since 1970 on the alarm's wall clock: 1500 becomes 90000 seconds
            // and prints as 1970-01-02T01:00.
            const civil::SystemTime d = civil::FromSeconds(ring * 60);
            line << QStringLiteral("%1-%2-%3T%4:%5")
                        .arg(d.wYear, 4, 10, QChar(u'0'))
                        .arg(d.wMonth, 2, 10, QChar(u'0'))
                        .arg(d.wDay, 2, 10, QChar(u'0'))
                        .arg(d.wHour, 2, 10, QChar(u'0'))
                        .arg(d.wMinute, 2, 10, QChar(u'0'));
        }
        ctx.out << line.join(u'\t') << "\n";
    }
    return 0;
}
