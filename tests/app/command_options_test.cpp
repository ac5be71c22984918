/*
 * Feeds argument lists, without a program name in front, to ParseCommandOptions and checks the one
 * result it returns: the chosen tool, its arguments, its named options, the common options and an
 * error text. The tests run no tool, so they pin the parsing alone. An accepted line is known by
 * its empty error, a refused one by a text in that same field. A line without a tool option means
 * the normal start, and what the parser does not know as its own is handed on in `rest`.
 */
#include "app/command_options.h"

#include <gtest/gtest.h>

TEST(CommandOptions, ProfileAndAtCombineWithTheNormalStart) {
    // `--profile` and `--at` are taken out together with their values. "/wMesTimer" and "5" are
    // not refused as unknown but stay in `rest`, in the order given.
    const auto o = ParseCommandOptions({"--profile", "/tmp/p", "--at", "2026-01-05 14:07:09", "/wMesTimer", "5"});
    EXPECT_TRUE(o.error.isEmpty());
    EXPECT_EQ(o.tool, ToolKind::None);
    EXPECT_EQ(o.profileDir, "/tmp/p");
    ASSERT_TRUE(o.atLocal.has_value());
    EXPECT_EQ(o.rest, QStringList({"/wMesTimer", "5"}));
}

TEST(CommandOptions, ToolsTakeTheirArguments) {
    auto o = ParseCommandOptions({"--export-registry"});
    EXPECT_EQ(o.tool, ToolKind::ExportRegistry);
    EXPECT_TRUE(o.toolArgs.isEmpty());
    // The list after `--categories` is split at the commas, so "size,alarms" comes back as two
    // entries, while the file name stays the tool's only argument.
    o = ParseCommandOptions({"--export-settings", "f.ini", "--categories", "size,alarms"});
    EXPECT_EQ(o.tool, ToolKind::ExportSettings);
    EXPECT_EQ(o.toolArgs, QStringList{"f.ini"});
    EXPECT_EQ(o.categories, QStringList({"size", "alarms"}));
    o = ParseCommandOptions({"--export-ics", "a.ics", "--from", "2027", "--to", "2029", "--categories", "holidays"});
    EXPECT_EQ(o.tool, ToolKind::ExportIcs);
    EXPECT_EQ(o.toolArgs, QStringList{"a.ics"});
    EXPECT_EQ(o.fromYear, 2027);
    EXPECT_EQ(o.toYear, 2029);
    o = ParseCommandOptions({"--import-ics", "a.ics", "--group", "3"});
    EXPECT_EQ(o.tool, ToolKind::ImportIcs);
    EXPECT_EQ(o.group, 3);
    // A tool's argument is kept as text even when it looks like a number; only options such as
    // `--from` and `--group` are turned into integers.
    EXPECT_EQ(ParseCommandOptions({"--rings", "20"}).toolArgs, QStringList{"20"});
}

TEST(CommandOptions, BadInputGivesAnError) {
    // Each list fails for a reason of its own: an unknown option, a day the month lacks, options
    // and tools with nothing after them, two tools at once, and a year not written in digits.
    for (const QStringList& args : {QStringList{"--bogus"}, QStringList{"--at", "2026-02-30 00:00:00"},
                                    QStringList{"--at"}, QStringList{"--day"}, QStringList{"--zones", "--world"},
                                    QStringList{"--export-ics", "a.ics", "--from", "MMXXVII"}, QStringList{"--import-ics"},
                                    QStringList{"--group"}})
        EXPECT_FALSE(ParseCommandOptions(args).error.isEmpty()) << args.join(' ').toStdString();
}

TEST(CommandOptions, AnAtTimeOutsideTheCalendarOrTheClocksTimeIsNamed) {
    // `says` is only a part of the message: it is looked for with contains(), so the words around
    // it may change without breaking the test.
    const struct {
        const char* at;
        const char* says;
    } cases[] = {
        {"2026-02-29 10:00:00", "2026-02 has no day 29 (it has 28 days)"},
        {"2026-13-01 10:00:00", "there is no month 13"},
        {"30801-01-01 00:00:00", "the clock's time runs from 1970-01-01 00:00:00 to 30800-12-31 23:59:59"},
        {"1969-12-31 23:59:59", "the clock's time runs from 1970-01-01 00:00:00 to 30800-12-31 23:59:59"},
        {"1601-01-28 12:00:00", "the clock's time runs from 1970-01-01 00:00:00 to 30800-12-31 23:59:59"},
        {"1600-12-31 23:59:59", "the clock's time runs from 1970-01-01 00:00:00 to 30800-12-31 23:59:59"},
        {"2026-01-01 24:00:00", "24:0:0 is not a time of day"},
    };
    for (const auto& c : cases) {
        const QString error = ParseCommandOptions({"--at", c.at}).error;
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.says))) << c.at << ": " << error.toStdString();
    }
    // Both ends of the range belong to it: this is the last second accepted, while 30801-01-01
    // 00:00:00 in the table is refused.
    EXPECT_TRUE(ParseCommandOptions({"--at", "30800-12-31 23:59:59"}).error.isEmpty());
    // The time is counted from 1970-01-01 00:00:00 as written, with no time zone shift, so the
    // result is 0 wherever the test runs.
    EXPECT_EQ(ParseCommandOptions({"--at", "1970-01-01 00:00:00"}).atLocal, std::optional<std::int64_t>(0));
    // 2028 is a leap year, so the day that was refused for 2026 is accepted here.
    EXPECT_TRUE(ParseCommandOptions({"--at", "2028-02-29 00:00:00"}).error.isEmpty());
}

TEST(CommandOptions, ScriptingToolsAndTheirOwnOptions) {
    auto o = ParseCommandOptions({"--add-alarm", "07:30", "--repeat", "weekdays", "--days", "月水金", "--message",
                                  "--会議--", "--wake", "--profile", "/tmp/p"});
    EXPECT_TRUE(o.error.isEmpty()) << o.error.toStdString();
    EXPECT_EQ(o.tool, ToolKind::AddAlarm);
    EXPECT_EQ(o.toolArgs, QStringList{"07:30"});
    EXPECT_EQ(o.toolOptions.value("repeat"), "weekdays");
    EXPECT_EQ(o.toolOptions.value("days"), "月水金");
    EXPECT_EQ(o.toolOptions.value("message"), "--会議--");  // a value may look like an option
    // A switch without a value is tested with contains(): value() would give an empty string for a
    // missing key too.
    EXPECT_TRUE(o.toolOptions.contains("wake"));
    // `--json` comes before the tool it belongs to, so whether the two fit can only be judged once
    // the whole line is read.
    o = ParseCommandOptions({"--json", "--alarms"});
    EXPECT_EQ(o.tool, ToolKind::Alarms);
    EXPECT_TRUE(o.toolOptions.contains("json"));
    EXPECT_EQ(ParseCommandOptions({"--timer", "1h30m"}).toolArgs, QStringList{"1h30m"});
    EXPECT_EQ(ParseCommandOptions({"--timer-stop"}).tool, ToolKind::TimerStop);
    EXPECT_EQ(ParseCommandOptions({"--remove-alarm", "3"}).tool, ToolKind::RemoveAlarm);

    // An option is refused both when no tool is given and when another tool is, as `--json` with
    // `--day` shows; the message names the tool it goes with.
    const struct {
        QStringList args;
        const char* says;
    } bad[] = {
        {{"--json"}, "--json goes with --alarms"},
        {{"--day", "2027-01-01", "--json"}, "--json goes with --alarms"},
        {{"--alarms", "--repeat", "daily"}, "--repeat goes with --add-alarm"},
        {{"--add-alarm", "07:30", "--days"}, "--days needs a value"},
        {{"--add-alarm"}, "--add-alarm needs a value"},
        {{"--timer"}, "--timer needs a value"},
        {{"--remove-alarm", "1", "--timer", "3m"}, "only one of the tool options"},
    };
    for (const auto& c : bad)
        EXPECT_TRUE(ParseCommandOptions(c.args).error.contains(QString::fromUtf8(c.says)))
            << c.args.join(' ').toStdString() << ": " << ParseCommandOptions(c.args).error.toStdString();
}
