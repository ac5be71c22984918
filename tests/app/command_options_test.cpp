#include "app/command_options.h"

#include <gtest/gtest.h>

TEST(CommandOptions, ProfileAndAtCombineWithTheNormalStart) {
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
    o = ParseCommandOptions({"--export-settings", "f.ini", "--categories", "size,alarms"});
    EXPECT_EQ(o.tool, ToolKind::ExportSettings);
    EXPECT_EQ(o.toolArgs, QStringList{"f.ini"});
    EXPECT_EQ(o.categories, QStringList({"size", "alarms"}));
}

TEST(CommandOptions, BadInputGivesAnError) {
    for (const QStringList& args : {QStringList{"--bogus"}, QStringList{"--at", "2026-02-30 00:00:00"},
                                    QStringList{"--at"}, QStringList{"--day"}, QStringList{"--zones", "--world"}})
        EXPECT_FALSE(ParseCommandOptions(args).error.isEmpty()) << args.join(' ').toStdString();
}
