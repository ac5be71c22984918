/*
 * Runs the command-line export and import of iCalendar files. The export checks its options, loads
 * the profile's alarms, builds the calendar in memory and writes it out. The import first offers
 * the file to a clock running with the same profile and changes the store itself only when no such
 * clock is found. Both return 0 on success, kUsageError for bad option values and 1 for other
 * failures.
 */
#include "ical/ics_tools.h"

#include "alarm/alarm_store.h"
#include "ical/ical_library.h"
#include "ical/ics_import.h"
#include "platform/single_instance.h"
#include "platform/user_file.h"
#include "store/store_tools.h"

#include <QFileInfo>
#include <QSaveFile>

// The table and calendar in the result point into t, so t must outlive it.
IcsExportInput IcsExportFrom(const ToolAlarms& t) {
    IcsExportInput in;
    in.table = &t.data.table;
    in.schedule = t.schedule;
    in.calendar = &t.holidays;
    for (const ZoneEntry& z : t.zones.entries) {
        IcsZone zone;
        zone.offset = z.currentOffset;
        if (z.UsesSystemZone())
            for (const SystemZone& s : t.zoneTable.entries)
                if (s.KeyName == z.ZoneListKeyname) zone.iana = s.IanaId;
        // One zone is added per entry, in the same order, so positions in both lists agree; an
        // entry without a system zone carries only its offset.
        in.zones.push_back(zone);
    }
    return in;
}

int RunExportIcsTool(ToolContext& ctx) {
    QString unknown;
    const std::optional<IcsContent> content = ParseIcsCategories(ctx.categories, &unknown);
    if (!content) {
        ctx.err << "marvolin: unknown category \"" << unknown << "\" (use alarms,holidays,rokuyo,lunar,daymarks)\n";
        return kUsageError;
    }
    const int thisYear = civil::FromSeconds(ctx.clock->LocalSeconds()).wYear;
    const int from = ctx.fromYear.value_or(std::clamp(thisYear, kIcsFirstYear, kIcsLastYear));
    // Without --to the range runs to two years from now, but never ends before --from: in 2025,
    // --from 2030 gives max(2030, 2027) = 2030. Only defaults are clamped; years given outright
    // are checked below and refused.
    const int to = ctx.toYear.value_or(std::clamp(std::max(from, thisYear + 2), kIcsFirstYear, kIcsLastYear));
    if (from < kIcsFirstYear || to > kIcsLastYear || from > to) {
        ctx.err << "marvolin: --from and --to must give years from " << kIcsFirstYear << " to " << kIcsLastYear
                << ", the first not after the last\n";
        return kUsageError;
    }
    const std::unique_ptr<ToolAlarms> t = LoadToolAlarms(ctx, false);
    IcsExportInput in = IcsExportFrom(*t);
    in.fromYear = from;
    in.toYear = to;
    in.stampUtcSeconds = ctx.clock->UtcSeconds();
    in.content = *content;
    if (!IcalLibraryLoaded()) {
        ctx.err << "marvolin: the iCalendar library cannot be loaded: " << IcalLibraryError() << "\n";
        return 1;
    }
    const QByteArray ics = ExportIcs(in);

    const QString path = QFileInfo(ctx.args.value(0)).absoluteFilePath();
    QSaveFile file(path);
    // QSaveFile replaces the target only on commit, so a failed or short write leaves an existing
    // file as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(ics) != ics.size() || !file.commit()) {
        ctx.err << "marvolin: cannot write " << path << ": " << file.errorString() << "\n";
        return 1;
    }
    ctx.out << "marvolin: wrote " << path << "\n";
    return 0;
}

int RunImportIcsTool(ToolContext& ctx) {
    // Made absolute because the running clock, which opens the path itself, may have another
    // working directory.
    const QString path = QFileInfo(ctx.args.value(0)).absoluteFilePath();
    if (ctx.group && (*ctx.group < 1 || *ctx.group > 10)) {
        ctx.err << "marvolin: --group wants a group from 1 to 10\n";
        return kUsageError;
    }
    const UserFileRead read = ReadUserFile(path);
    if (!read.ok()) {
        ctx.err << "marvolin: cannot read " << path << ": " << read.Reason() << "\n";
        return 1;
    }
    // A running clock adds the alarms to its own table (an import into the
    // store behind its back would be overwritten by its exit save).
    InstanceRequest handOver;
    handOver.kind = InstanceRequest::ImportCalendar;
    // Users count groups from 1, the table from 0: --group 3 is sent as 2, and -1 means none was
    // chosen.
    handOver.value = ctx.group ? *ctx.group - 1 : -1;
    handOver.path = path;
    const SingleInstance::Delivery delivery = SingleInstance(ctx.profileDir).SendToRunning(handOver);
    // Success here means only that the request was delivered; the clock reports the outcome of the
    // import itself.
    if (delivery == SingleInstance::Delivery::Sent) {
        ctx.out << "marvolin: the running clock imports " << path << "\n";
        return 0;
    }
    if (delivery == SingleInstance::Delivery::NotTaken) {
        ctx.err << "marvolin: a clock is running with the profile " << ctx.profileDir
                << " but did not take the file; import it from its menu (設定の読み込みと保存...)\n";
        return 1;
    }
    const std::unique_ptr<ToolAlarms> t = LoadToolAlarms(ctx, true);
    if (!RefuseUnkeptStore(ctx, *t->registry)) return 1;
    IcsImportOptions options;
    options.group = ctx.group ? *ctx.group - 1 : -1;
    options.schedule = t->schedule;
    const IcsImportReport report = ImportIcs(read.bytes, t->data.table, options);
    if (!report.ok) {
        ctx.err << "marvolin: " << path << ": " << report.error << "\n";
        return 1;
    }
    t->registry->BeginBatch();
    bool stored = WriteAlarmKey(*t->registry, t->data.table);
    // Written with &= so that the batch is committed, and thereby ended, even when writing the key
    // failed.
    stored &= t->registry->CommitBatch();
    if (!stored) {
        ctx.err << "marvolin: the alarms could not be stored\n";
        return 1;
    }
    ctx.out << report.Text() << "\n";
    return 0;
}
