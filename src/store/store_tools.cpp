// Command-line tools of the settings store: registry-file export and import,
// the effective settings, and settings-file export and import.
#include "store/store_tools.h"

#include "platform/memory_registry.h"
#include "platform/user_file.h"
#include "store/clock_section.h"
#include "store/registry_file.h"
#include "store/settings_store.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

// The profile's store for reading: a profile without a store reads as an
// empty one, and no file is made for it.
std::unique_ptr<Registry> StoreForReading(const ToolContext& ctx) {
    if (!QFileInfo::exists(ctx.StorePath())) return MakeMemoryRegistry();
    return OpenProfileStore(ctx.profileDir);
}

}  // namespace

bool RefuseUnkeptStore(ToolContext& ctx, const Registry& store) {
    if (store.Persistent()) return true;
    ctx.err << "marvolin: the settings store " << ctx.StorePath()
            << " cannot be written (see above); nothing was imported\n";
    return false;
}

int RunExportRegistryTool(ToolContext& ctx) {
    const auto registry = StoreForReading(ctx);
    const QString content = ExportRegistryText(*registry);
    if (ctx.args.isEmpty()) {
        ctx.out << content;
        return 0;
    }
    const QByteArray text = content.toUtf8();
    QSaveFile f(ctx.args[0]);
    if (!OpenPrivateSaveFile(f) || f.write(text) != text.size() || !f.commit()) {
        ctx.err << "marvolin: cannot write " << ctx.args[0] << ": " << f.errorString() << "\n";
        return 1;
    }
    return 0;
}

int RunImportRegistryTool(ToolContext& ctx) {
    const QString path = ctx.args.value(0);
    // A pipe (the output of a command given for the file) is read too, within the limit.
    const UserFileRead read = ReadUserFile(path, kUserFileLimit, PipeUse::Taken);
    if (!read.ok()) {
        ctx.err << "marvolin: cannot read " << path << ": " << read.Reason() << "\n";
        return 1;
    }
    const QByteArray& bytes = read.bytes;
    const auto registry = OpenProfileStore(ctx.profileDir);
    if (!RefuseUnkeptStore(ctx, *registry)) return 1;
    const RegistryImportResult r = ImportRegistryText(bytes, *registry);
    for (const QString& key : r.refused)
        ctx.err << "marvolin: " << path << ": refused key outside HKEY_CURRENT_USER\\" << kProgramKey << ": " << key
                << "\n";
    if (!r.ok) {
        for (const QString& e : r.errors) ctx.err << "marvolin: " << path << ": " << e << "\n";
        ctx.err << "marvolin: nothing was imported\n";
        return 1;
    }
    ctx.out << "imported " << r.values << " values in " << r.keys << " keys from " << path << "\n";
    return 0;
}

int RunPrintSettingsTool(ToolContext& ctx) {
    const auto registry = StoreForReading(ctx);
    AppSettings settings;
    LoadSettings(*registry, *ctx.clock, settings);
    LoadDayCalendarSettings(*registry, settings.DayInfo);
    for (const QString& line : ClockValueLines(settings)) ctx.out << line << "\n";
    for (const QString& line : DayCalendarValueLines(settings.DayInfo)) ctx.out << line << "\n";
    return 0;
}

// --export-settings and --import-settings need the alarm and world clock
// sections and live with the settings-file job (settings/settings_file_tools.cpp).
