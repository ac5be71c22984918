// The autostart entry: its place, its Exec quoting and the option's update rule.
#include "platform/autostart.h"

#include "support/temp_profile.h"

#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

// An unreadable file gives an empty string, so a missing entry fails the text checks that follow.
QString Read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

TEST(Autostart, CreateUpdateAndOlderNames) {
    TempProfile dir;
    const QString folder = dir.File(QStringLiteral("autostart"));
    EXPECT_FALSE(StartupShortcutExists(folder));
    UpdateStartupShortcut(false, QStringLiteral("/opt/m/marvolin"), folder);  // not wanted, none there
    EXPECT_FALSE(StartupShortcutExists(folder));

    // Opening a file does not create its folder, so the folder has to exist before the older entry
    // is put there.
    QDir().mkpath(folder);
    const QString older = folder + QStringLiteral("/Marvolin.desktop");
    // The temporary QFile creates an empty file and closes it at the end of the statement.
    QFile(older).open(QIODevice::WriteOnly);
    UpdateStartupShortcut(true, QStringLiteral("/opt/m/marvolin"), folder);
    ASSERT_TRUE(StartupShortcutExists(folder));
    EXPECT_FALSE(QFile::exists(older));
    const QString text = Read(AutostartEntryPath(folder));
    // The line breaks on both sides tie the match to a whole line. Exec carries the quoted path,
    // TryExec below the bare one.
    EXPECT_TRUE(text.contains(QStringLiteral("\nExec=\"/opt/m/marvolin\"\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("\nPath=/opt/m\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("\nName=マルボリン\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("\nTryExec=/opt/m/marvolin\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("\nIcon=jp.dornwerk.Marvolin\n")));

    // An existing entry is never rewritten.
    UpdateStartupShortcut(true, QStringLiteral("/elsewhere/marvolin"), folder);
    EXPECT_TRUE(Read(AutostartEntryPath(folder)).contains(QStringLiteral("/opt/m/marvolin")));
    // Removal works from the folder alone, so the program path may be empty.
    UpdateStartupShortcut(false, QString(), folder);
    EXPECT_FALSE(StartupShortcutExists(folder));
}

// The expected text shows two rounds of escaping: first a backslash goes before a quote, dollar
// sign, backtick or backslash, then each backslash is doubled for the entry file. A single
// backslash thus ends up as four, and a quote as two backslashes and the quote. A percent sign is
// doubled instead, since it starts a field code in Exec.
TEST(Autostart, ExecQuotingKeepsOddPathsOnePath) {
    struct Case {
        const char* path;
        const char* exec;
    } cases[] = {
        {"/a b/marvolin", "\"/a b/marvolin\""},
        {"/x\"; rm -rf ~; \"/m", "\"/x\\\\\"; rm -rf ~; \\\\\"/m\""},
        {"/$HOME/`id`/m", "\"/\\\\$HOME/\\\\`id\\\\`/m\""},
        {"/100%/m", "\"/100%%/m\""},
        {"/back\\slash/m", "\"/back\\\\\\\\slash/m\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(QuoteExecArgument(QString::fromUtf8(c.path)), QString::fromUtf8(c.exec));
    }
    // A line break in the path would begin new lines in the entry, so creation reports failure.
    EXPECT_FALSE(CreateStartupShortcut(QStringLiteral("/a\n[Desktop Entry]\nExec=evil"), QStringLiteral("/tmp/x")));
}

}  // namespace
