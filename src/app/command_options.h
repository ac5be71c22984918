// The program's own command-line options (for users' scripts and for tests),
// parsed before anything of the normal start. Arguments that are not "--"
// options (the "/wMesTimer" switch and its words) are passed on untouched.
#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

enum class ToolKind {
    None,  // normal start of the clock
    Help, Version,
    ExportRegistry, ImportRegistry, PrintSettings, ExportSettings, ImportSettings,
    Day, Month, Zones, World, Alarms, Grab,
    Rings, ExportIcs, ImportIcs,
    WakeStatus,
    AddAlarm, RemoveAlarm, Timer, TimerStop,
};

struct CommandOptions {
    ToolKind tool = ToolKind::None;
    QString profileDir;                   // empty: the default profile folder
    std::optional<std::int64_t> atLocal;  // --at, seconds since 1970
    QStringList toolArgs;                 // the tool's own arguments
    QStringList categories;               // --categories LIST
    QString window;                       // --window NAME[:ARG], with --grab
    QStringList rest;                     // everything else, for the normal start
    QString error;                        // set when the command line is wrong
    std::optional<int> fromYear;          // --from YYYY
    std::optional<int> toYear;            // --to YYYY
    std::optional<int> group;             // --group N (1..10)
    // The tools' named options (--repeat R ... with --add-alarm, --json with
    // --alarms): name without "--" to value, empty for a flag.
    QMap<QString, QString> toolOptions;
};

CommandOptions ParseCommandOptions(const QStringList& args);  // args without the program name
// Parses "YYYY-MM-DD HH:MM:SS" (also with "T" between) into seconds since 1970.
std::optional<std::int64_t> ParseAtTime(const QString& text, QString* problem = nullptr);
// The text of --help, in English or in Japanese.
QString CommandUsageText(bool japanese = false);
// Whether messages follow a Japanese locale: the first of LC_ALL, LC_MESSAGES
// and LANG that is set names one ("ja", "ja_JP.UTF-8").
bool JapaneseMessages();
// $XDG_CONFIG_HOME/Dornwerk/Marvolin.
QString DefaultProfileDir();
