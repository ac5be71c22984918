// The program's entry: parses its own options, then either runs one
// command-line tool or starts the clock.
#include "alarm/alarm_tools.h"
#include "app/clock_wake.h"
#include "app/command_options.h"
#include "app/ui/clock_application.h"
#include "app/ui/script_tools.h"
#include "calendar/calendar_tools.h"
#include "face/ui/grab_tool.h"
#include "ical/ics_tools.h"
#include "platform/gui/dialog_translations.h"
#include "store/store_tools.h"
#include "zone/zone_tools.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>
#include <cstdio>
#include <memory>

namespace {

// Leaves out the program name and decodes the rest from the local 8-bit encoding. It works without
// an application object, which does not exist yet when the options are parsed.
QStringList RawArguments(int argc, char** argv) {
    QStringList list;
    for (int i = 1; i < argc; ++i) list << QString::fromLocal8Bit(argv[i]);
    return list;
}

QString ExecutableDir(const char* argv0) {
    // Before an application object exists, resolve the executable from /proc.
    const QFileInfo self(QStringLiteral("/proc/self/exe"));
    const QString target = self.symLinkTarget();
    if (!target.isEmpty()) return QFileInfo(target).absolutePath();
    // Used when the /proc link cannot be read; a relative argv[0] is then resolved against the
    // current directory.
    return QFileInfo(QString::fromLocal8Bit(argv0)).absolutePath();
}

int RunTool(ToolKind kind, ToolContext& ctx) {
    switch (kind) {
    case ToolKind::ExportRegistry: return RunExportRegistryTool(ctx);
    case ToolKind::ImportRegistry: return RunImportRegistryTool(ctx);
    case ToolKind::PrintSettings: return RunPrintSettingsTool(ctx);
    case ToolKind::ExportSettings: return RunExportSettingsTool(ctx);
    case ToolKind::ImportSettings: return RunImportSettingsTool(ctx);
    case ToolKind::Day: return RunDayTool(ctx);
    case ToolKind::Month: return RunMonthTool(ctx);
    case ToolKind::Zones: return RunZonesTool(ctx);
    case ToolKind::World: return RunWorldTool(ctx);
    case ToolKind::Alarms: return RunAlarmsTool(ctx);
    case ToolKind::Grab: return RunGrabTool(ctx);
    case ToolKind::Rings: return RunRingsTool(ctx);
    case ToolKind::ExportIcs: return RunExportIcsTool(ctx);
    case ToolKind::ImportIcs: return RunImportIcsTool(ctx);
    case ToolKind::WakeStatus: return RunWakeStatusTool(ctx);
    case ToolKind::AddAlarm: return RunAddAlarmTool(ctx);
    case ToolKind::RemoveAlarm: return RunRemoveAlarmTool(ctx);
    case ToolKind::Timer: return RunTimerTool(ctx);
    case ToolKind::TimerStop: return RunTimerStopTool(ctx);
    // Help, Version and None do not get this far, as main deals with them before calling RunTool.
    default: return kUsageError;
    }
}

}  // namespace

// Handles errors, help and version first, before a profile or an application object is involved.
// Then it fills the context that the tools and the clock share, and creates an application object
// only for tools.
int main(int argc, char** argv) {
    QTextStream out(stdout);
    QTextStream err(stderr);
    const CommandOptions options = ParseCommandOptions(RawArguments(argc, argv));
    if (!options.error.isEmpty()) {
        err << "marvolin: " << options.error << "\n";
        return kUsageError;
    }
    if (options.tool == ToolKind::Help) {
        out << CommandUsageText(JapaneseMessages());
        return 0;
    }
    if (options.tool == ToolKind::Version) {
        out << "marvolin " << MARVOLIN_VERSION << "\n";
        return 0;
    }

    // The values are given by position, so their order must match the members of ToolContext. The
    // streams belong to main and live as long as the context.
    ToolContext ctx{options.profileDir.isEmpty() ? DefaultProfileDir() : options.profileDir,
                    options.atLocal,
                    ExecutableDir(argv[0]),
                    options.toolArgs,
                    options.categories,
                    options.rest,
                    // The clock runs on from --at; a tool looks at that very moment.
                    !options.atLocal                   ? MakeRealClock()
                    : options.tool == ToolKind::None ? MakeShiftedClock(*options.atLocal)
                                                     : MakeStoppedClock(*options.atLocal),
                    out,
                    err};
    // An absolute path keeps the profile the same whatever the current directory becomes later.
    ctx.profileDir = QDir(ctx.profileDir).absolutePath();
    ctx.window = options.window;
    ctx.fromYear = options.fromYear;
    ctx.toYear = options.toYear;
    ctx.group = options.group;
    ctx.options = options.toolOptions;

    // The clock is started before any application object is made here, since Qt allows only one
    // per process; it gets argc and argv for that reason.
    if (options.tool == ToolKind::None) return RunClock(ctx, argc, argv);

    // Painting a face needs the GUI classes; the other tools need only the core.
    std::unique_ptr<QCoreApplication> app;
    if (options.tool == ToolKind::Grab) {
        // Lets a face be painted where no display is configured, such as in a remote shell. A
        // platform chosen by the user is kept. The variable must be set before QApplication is
        // constructed, because the platform plugin is loaded there.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QApplication>(argc, argv);
        // Comes after the application object, to which Qt attaches translators.
        InstallDialogTranslations();
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    const int status = RunTool(options.tool, ctx);
    // Both streams buffer their text; flushing here puts it out while the application object still
    // exists.
    out.flush();
    err.flush();
    return status;
}
