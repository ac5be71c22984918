/*
 * Checks how the path in a file field becomes a type text, a set of visible option controls, a
 * starting point for the file chooser and a yes or no to being an application. The type text and
 * application tests build real files in a temporary tree, because existence and the execute bit
 * change the answer. The visibility and filter tests pass kind codes in directly, so those numbers
 * must stay in step with what FileKind returns.
 */
#include "alarm/file_field_rules.h"
#include "alarm/file_kind.h"
#include "support/temp_profile.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

TEST(FileFieldRules, TypeTextOfFilesFoldersDrivesAndAddresses) {
    TempProfile tree;
    const QString mp3 = tree.Write("music/a.Mp3", "x");
    const QString noExt = tree.Write("docs/README", "x");
    const QString video = tree.Write("v/clip.avi", "x");
    const QString tool = tree.Write("bin/wake", "#!/bin/sh\n");
    // The execute bit is what makes this name without an extension an application; docs/README,
    // written without it, is described as an other file.
    QFile::setPermissions(tool, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    // An empty or missing file gives one space, not an empty text. The extension keeps the case it
    // has in the path, and a name without one leaves a bare dot in the brackets.
    const struct { QString file; const char* text; } cases[] = {
        {"", " "},
        {tree.File("music/missing.wav"), " "},   // known by name, but not there
        {mp3, "サウンド (.Mp3)"},
        {video, "動画 (.avi)"},
        {noExt, "その他のファイル (.)"},
        {tool, "アプリケーション (.)"},
        {tree.File("music"), "フォルダ"},
        {"https://example.org/a.html", "その他のファイル (.html)"},
        {"/", "ドライブ (/)"},
    };
    for (const auto& c : cases) EXPECT_EQ(FileTypeDescription(c.file), QString::fromUtf8(c.text)) << qPrintable(c.file);
}

// The action counts before the kind: kind 11 with action 2 shows only the power notes, and action
// -1 shows nothing. Choosing an application swaps the repeat and video size controls for the
// program options, so kind 31 goes from type, video size and open-with to type, open-with and
// program options. A folder shows only its type whether or not an application is chosen.
TEST(FileFieldRules, OptionControlsFollowKindActionAndApplicationChoice) {
    using V = FileOptionVisibility;
    // powerNotes, typeText, videoSize, openWithApp, repeat, programOptions
    const struct { const char* what; int kind; int action; bool withApp; V shown; } cases[] = {
        {"wav", 11, 0, false, {false, true, false, true, true, false}},
        {"wav with its application", 11, 0, true, {false, true, false, true, false, true}},
        {"mp3", 16, 0, false, {false, true, false, true, false, false}},
        {"ogg (the desktop's sounds)", 12, 0, false, {false, true, false, true, true, false}},
        {"avi", 31, 0, false, {false, true, true, true, false, false}},
        {"avi with its application", 31, 0, true, {false, true, false, true, false, true}},
        {"program", 41, 0, false, {false, true, false, false, false, true}},
        {"desktop entry", 51, 0, false, {false, true, false, false, false, true}},
        {"other file", 61, 0, true, {false, true, false, false, false, true}},
        {"folder", filekind::kFolder, 0, true, {false, true, false, false, false, false}},
        {"no file", 0, 0, false, {false, true, false, false, false, false}},
        {"shut down", 11, 2, false, {true, false, false, false, false, false}},
        {"cd audio", 0, -1, false, {false, false, false, false, false, false}},
    };
    for (const auto& c : cases) EXPECT_EQ(VisibleFileOptions(c.kind, c.action, c.withApp), c.shown) << c.what;
}

TEST(FileFieldRules, ChooserStartsOnTheFilterAndNameOfTheCurrentFile) {
    const QStringList filters = ChooserFilters();
    // This has to stop the test on failure, since the lines below index all three filters.
    ASSERT_EQ(filters.size(), 3);
    EXPECT_TRUE(filters[0].startsWith("サウンド、動画 (*.wav *.ac3"));
    EXPECT_TRUE(filters[0].contains("*.m2ts"));
    EXPECT_TRUE(filters[1].startsWith("アプリケーション"));
    EXPECT_TRUE(filters[2].startsWith("全てのファイル"));

    // The index points into the filter list above. Kind 51 starts on all files, not on
    // applications, and no file or a folder starts on the first filter.
    const struct { int kind; int index; } filterCases[] = {
        {0, 0}, {11, 0}, {21, 0}, {31, 0}, {41, 1}, {51, 2}, {61, 2}, {filekind::kFolder, 0}};
    for (const auto& c : filterCases) EXPECT_EQ(ChooserFilterIndex(c.kind), c.index) << c.kind;

    // An empty text, a bare name and a web address give no start path. An absolute path comes back
    // tidied: the trailing slash goes and "/./" collapses.
    EXPECT_EQ(ChooserStartPath(""), "");
    EXPECT_EQ(ChooserStartPath("a.w"), "");
    EXPECT_EQ(ChooserStartPath("https://example.org/a.mp3"), "");
    EXPECT_EQ(ChooserStartPath("/music/sub/"), "/music/sub");
    EXPECT_EQ(ChooserStartPath("/music/./a.wav"), "/music/a.wav");
}

TEST(FileFieldRules, ApplicationFilterOffersProgramsAndDesktopEntries) {
    TempProfile tree;
    const QString tool = tree.Write("bin/wake", "#!/bin/sh\n");
    QFile::setPermissions(tool, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString plain = tree.Write("bin/notes", "x");
    const QString execDoc = tree.Write("bin/readme.txt", "x");
    QFile::setPermissions(execDoc, QFile::ReadOwner | QFile::ExeOwner);
    const QString entry = tree.Write("apps/editor.desktop", "[Desktop Entry]\n");
    const QString sound = tree.Write("music/a.wav", "x");

    // A name without an extension needs the execute bit, a desktop entry passes without it, and a
    // .txt file is refused even with it.
    EXPECT_TRUE(IsApplicationFile(tool));
    EXPECT_TRUE(IsApplicationFile(entry));
    EXPECT_FALSE(IsApplicationFile(plain));
    EXPECT_FALSE(IsApplicationFile(execDoc));
    EXPECT_FALSE(IsApplicationFile(sound));
}
