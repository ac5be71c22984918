// What a command-line tool of the program gets: the profile folder, the clock
// (honouring --at), the program's own folder and the tool's arguments. The
// tools print to standard output and report errors on standard error.
#pragma once

#include "platform/system_clock.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <memory>
#include <optional>

struct ToolContext {
    QString profileDir;                       // folder of the settings store
    std::optional<std::int64_t> atLocal;      // --at, seconds since 1970 (wall clock)
    QString appDir;                           // folder of the executable (holiday file)
    QStringList args;                         // the tool option's own arguments
    QStringList categories;                   // --categories, split at commas
    QStringList rest;                         // arguments that are not options (legacy switches)
    std::unique_ptr<SystemClock> clock;       // real, or shifted by --at
    QTextStream& out;
    QTextStream& err;
    QString window = {};                      // --window NAME[:ARG] of --grab; empty: the clock
    std::optional<int> fromYear = {};         // --from YYYY
    std::optional<int> toYear = {};           // --to YYYY
    std::optional<int> group = {};            // --group N (1..10)
    // The tool's named options (--repeat, --days, ..., --json): name without
    // "--" to value; a flag's value is empty.
    QMap<QString, QString> options = {};

    // Path of the settings store file inside the profile folder.
    QString StorePath() const { return profileDir + QStringLiteral("/settings.sqlite"); }
};

// Exit status of a tool whose arguments are wrong.
inline constexpr int kUsageError = 2;
