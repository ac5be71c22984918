/*
 * Checks how a path is turned into a numeric kind code, together with the category, drive and web
 * address helpers beside it. Names are tried first and need no disk, so the big table uses made-up
 * paths. What the name leaves open is settled by the file system, which the tree test covers with
 * real folders and permissions. Drive codes and scheme detection are also tested on plain values,
 * so they don't depend on the machine's mounts.
 */
#include "alarm/file_kind.h"
#include "support/temp_profile.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

// Matching whole extensions instead of substrings would change results here: "/m/a.mp41" gives 18
// because it contains ".MP4". A name that matches nothing and isn't on disk ends as 61, while an
// empty path gives 0.
TEST(FileKind, NamesInTableOrder) {
    // First match wins, on substrings of the upper-cased path.
    const struct { const char* path; int code; } cases[] = {
        {"", 0},
        {"/music/a.wav", 11},           {"/music/A.Wav", 11},
        {"/x/A.WAVS/X.TXT", 11},        // a folder name matches too
        {"/m/a.aiff", 13},              {"/m/a.au", 14},        {"/m/a.snd", 15},
        {"/m/a.mp3", 16},               {"/m/list.m3u", 16},
        {"/m/a.wma", 17},               // sound before the video list that also holds it
        {"/m/a.mp4", 18},               {"/m/a.mp41", 18},      {"/m/a.bwf", 19},
        {"/m/a.mid", 21},               {"/m/a.midi", 21},      {"/m/a.rmi", 23},
        {"/v/a.avi", 31},               {"/v/a.mov", 32},       {"/v/a.wmv", 34},
        {"/v/a.asf", 35},               {"/v/a.rm", 36},        {"/v/a.mpeg", 33},
        {"/v/a.mpg", 33},               {"/v/a.m2ts", 38},
        {"/p/a.exe", 41},               {"/p/a.com", 42},       {"/p/a.bat", 43},
        {"/p/a.lnk", 51},               {"/p/editor.desktop", 51},
        {"/usr/share/sounds/freedesktop/stereo/bell.oga", 12}, {"/m/a.ogg", 12}, {"/m/a.flac", 12},
        {"/m/a.opus", 12},
        {"cdaudio", 28},
        {"/no/such/folder/nothing.txt", 61},
        {"https://example.org/page", 61},
        {"https://example.com/", 42},      // the name rules see ".COM" in a web address
    };
    for (const auto& c : cases) EXPECT_EQ(FileKind(QString::fromUtf8(c.path)), c.code) << c.path;
}

TEST(FileKind, FoldersProgramsAndDrivesOnATree) {
    TempProfile tree;
    QDir(tree.Path()).mkpath("Music/Sub");
    const QString doc = tree.Write("Music/notes.txt", "x");
    const QString script = tree.Write("bin/wake", "#!/bin/sh\n");
    QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString execDoc = tree.Write("bin/readme.txt", "x");
    QFile::setPermissions(execDoc, QFile::ReadOwner | QFile::ExeOwner);

    EXPECT_EQ(FileKind(tree.File("Music/Sub")), filekind::kFolder);
    // A trailing slash must not change the answer for a folder.
    EXPECT_EQ(FileKind(tree.File("Music/Sub/")), filekind::kFolder);
    EXPECT_EQ(FileKind(doc), filekind::kOther);
    EXPECT_EQ(FileKind(tree.File("Music/missing.txt")), filekind::kOther);
    EXPECT_EQ(FileKind(tree.File("Music/missing.wav")), 11);  // the name decides, not the disk
    // The script has no extension to match, so its execute bit leads to 41, the same code a name
    // with ".exe" gets.
    EXPECT_EQ(FileKind(script), 41);
    EXPECT_EQ(FileKind(execDoc), filekind::kOther);  // an executable document stays a document
    EXPECT_EQ(FileCategory(FileKind(tree.File("Music"))), -1);

    // The file-system root is a mount point: a drive code, not a folder.
    const int root = FileKind("/");
    // Only a range is checked, because the exact code depends on the file system that the machine
    // running the test has at its root.
    EXPECT_LE(root, -12);
    EXPECT_GE(root, -19);
}

// The type can outweigh the removable flag: iso9660 is passed as removable and still gives the
// CD-ROM code, while vfat with the same flag gives the removable one. A type such as proc falls
// through to the other code.
TEST(FileKind, DriveCodesByFileSystem) {
    const struct { const char* type; bool removable; int code; } cases[] = {
        {"ext4", false, filekind::kDriveFixed},    {"vfat", true, filekind::kDriveRemovable},
        {"btrfs", false, filekind::kDriveFixed},   {"nfs4", false, filekind::kDriveRemote},
        {"cifs", false, filekind::kDriveRemote},   {"iso9660", true, filekind::kDriveCdRom},
        {"tmpfs", false, filekind::kDriveRam},     {"proc", false, filekind::kDriveOther},
    };
    for (const auto& c : cases) EXPECT_EQ(DriveKindCode(c.type, c.removable), c.code) << c.type;
}

// A scheme starts with an ASCII letter, goes on with letters, digits, "+", "-" or ".", and has at
// least two characters before the colon. That length keeps "c:" a drive while "ab:" counts, even
// with nothing after it. In "/home/user/a:b.wav" the slashes before the colon rule it out.
TEST(FileKind, UrlSchemesAreNotDriveLetters) {
    const struct { const char* path; bool scheme; } cases[] = {
        {"http://example.com", true},        {"mailto:someone@example.com", true},
        {"svn+ssh://host/repo", true},       {"x-my.app-1:open", true},
        {"ab:", true},                       {"C:\\Music\\a.wav", false},
        {"c:", false},                       {"/home/user/a:b.wav", false},
        {"1ab:x", false},                    {"ab c:x", false},
        {"ab_c:x", false},                   {"http", false},
        {"", false},                         {"\xE3\x81\x82\xE3\x81\x84:x", false},
    };
    for (const auto& c : cases) EXPECT_EQ(HasUrlScheme(QString::fromUtf8(c.path)), c.scheme) << c.path;
}
