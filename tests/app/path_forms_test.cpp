// Stored paths in the folder-token form, the joined paths, and the two-line display.
#include "app/path_display.h"
#include "platform/known_folders.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Builds the folder list of an imagined computer. The index decides which token a folder gets: 6
// is %Music%, 7 is %All Music%. The folders at 0, 2 and 6 move with `home`, the other two are the
// same for everyone, and an empty entry means that the folder does not exist.
QStringList Folders(const QString& home) {
    QStringList p;
    // All entries must be there before the assignments below, which write by index and do not make
    // the list longer.
    for (int i = 0; i < kFolderTokenCount; ++i) p << QString();
    p[0] = home + QStringLiteral("/Documents");
    p[2] = home + QStringLiteral("/Pictures");
    p[6] = home + QStringLiteral("/Music");
    p[7] = QStringLiteral("/usr/share/sounds");
    p[16] = QStringLiteral("/usr");
    return p;
}

TEST(FolderTokens, RoundTripMovesWithTheFolder) {
    const auto here = MakeFixedKnownFolders(Folders(QStringLiteral("/home/a")));
    const auto there = MakeFixedKnownFolders(Folders(QStringLiteral("/srv/users/b")));
    // The slash after the folder is dropped, as the closing % of the token parts it from the rest.
    // FolderTokenToPath puts it back.
    EXPECT_EQ(PathToFolderToken(QStringLiteral("/home/a/Documents/a.wav"), *here), QStringLiteral("%Documents%a.wav"));
    EXPECT_EQ(PathToFolderToken(QStringLiteral("/home/a/Music/chimes/b.wav"), *here),
              QStringLiteral("%Music%chimes/b.wav"));
    EXPECT_EQ(FolderTokenToPath(QStringLiteral("%Documents%a.wav"), *there), QStringLiteral("/srv/users/b/Documents/a.wav"));
    // Made on the original platform: backslashes after the token.
    EXPECT_EQ(FolderTokenToPath(QStringLiteral("%Music%chimes\\b.wav"), *there),
              QStringLiteral("/srv/users/b/Music/chimes/b.wav"));
    // Both /usr and /usr/share/sounds hold this file. The nearer folder gives the token, so the
    // stored path stays as short as it can.
    EXPECT_EQ(PathToFolderToken(QStringLiteral("/usr/share/sounds/x.oga"), *here), QStringLiteral("%All Music%x.oga"));
}

TEST(FolderTokens, OnlyWholeLeadingFoldersMatch) {
    const auto f = MakeFixedKnownFolders(Folders(QStringLiteral("/home/a")));
    // "/usr" occurs inside these paths but does not hold them: left as they are.
    for (const char* p : {"/home/a/usr/x.wav", "/usrlocal/x.wav", "/mnt/Musicx/y.wav", "x.wav", ""}) {
        SCOPED_TRACE(p);
        // "/usrlocal" begins with the letters of "/usr" but is another folder, so comparing the
        // beginning of the text alone would be wrong. A bare name and an empty path also come back
        // unchanged.
        EXPECT_EQ(PathToFolderToken(QString::fromLatin1(p), *f), QString::fromLatin1(p));
    }
    // Empty folders (none on this computer) never match, and their tokens are kept.
    EXPECT_EQ(FolderTokenToPath(QStringLiteral("%All Video%m.mp4"), *f), QStringLiteral("%All Video%m.mp4"));
    EXPECT_EQ(FolderTokenToPath(QStringLiteral("/plain/path.wav"), *f), QStringLiteral("/plain/path.wav"));
}

TEST(FolderTokens, JoinPath) {
    EXPECT_EQ(JoinPath(QStringLiteral("/a/b"), QStringLiteral("c.desktop")), QStringLiteral("/a/b/c.desktop"));
    EXPECT_EQ(JoinPath(QStringLiteral("/a/b/"), QStringLiteral("c")), QStringLiteral("/a/b/c"));
    // An absolute second part replaces the first one altogether; the cases around it show that a
    // slash already at the end is not doubled.
    EXPECT_EQ(JoinPath(QStringLiteral("/a/b"), QStringLiteral("/x/y")), QStringLiteral("/x/y"));
    EXPECT_EQ(JoinPath(QStringLiteral("/"), QStringLiteral("c")), QStringLiteral("/c"));
}

TEST(PathDisplay, TwoLines) {
    const auto f = MakeFixedKnownFolders(Folders(QStringLiteral("/home/a")));
    // A known folder is shown by its name in brackets and a blank, the folders below it each
    // follow after " > ": "/usr/lib/x/y.so" gives "[usr]  > lib > x". A path that ends in a slash
    // has one blank as its file line, not an empty text.
    struct Case {
        const char* path;
        const char* folder;
        const char* file;
    } cases[] = {
        {"chime.wav", "", "chime.wav"},
        {"/home/a/Pictures/Trips/x.png", "[ピクチャ]  > Trips", "x.png"},
        {"/home/a/Pictures/x.png", "[ピクチャ] ", "x.png"},
        {"/usr/lib/x/y.so", "[usr]  > lib > x", "y.so"},
        {"/media/d/Images/2020/y.jpg", "media > d > Images > 2020", "y.jpg"},
        {"/media/d/", "media > d", " "},
        {"/z.wav", "", "z.wav"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const TwoLinePath t = SplitPathForDisplay(QString::fromLatin1(c.path), *f, QStringLiteral("/tmp"));
        EXPECT_EQ(t.folderLine, QString::fromUtf8(c.folder));
        EXPECT_EQ(t.fileLine, QString::fromLatin1(c.file));
    }
    // The folder line would be "x > " and 400 letters, 404 characters in all, and is cut to 260.
    EXPECT_EQ(SplitPathForDisplay(QStringLiteral("/x/") + QString(400, u'q') + QStringLiteral("/f"), *f, {})
                  .folderLine.size(),
              260);
}

}  // namespace

namespace {

TEST(FolderTokens, SystemFoldersFollowTheUserDirectories) {
    QTemporaryDir home;
    // The environment belongs to the whole process, so the old values are kept and put back for
    // the tests that follow.
    const QByteArray oldHome = qgetenv("HOME"), oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", QFile::encodeName(home.path()));
    // Set along with HOME, because a value from the session running the test would lead to another
    // user-dirs.dirs.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path() + QStringLiteral("/.config")));
    QDir(home.path()).mkpath(QStringLiteral(".config"));
    QDir(home.path()).mkpath(QStringLiteral("Musik"));
    QFile dirs(home.path() + QStringLiteral("/.config/user-dirs.dirs"));
    ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
    dirs.write("XDG_MUSIC_DIR=\"$HOME/Musik\"\nXDG_DOCUMENTS_DIR=\"$HOME/\"\n");
    // Closing writes the buffered lines to disk, which must happen before the folders are looked
    // up below.
    dirs.close();

    const auto folders = MakeSystemKnownFolders();
    EXPECT_EQ(folders->FolderPath(6), home.path() + QStringLiteral("/Musik"));
    EXPECT_EQ(folders->FolderPath(0), QString());  // the home folder is no documents folder
    EXPECT_EQ(PathToFolderToken(home.path() + QStringLiteral("/Musik/a.wav"), *folders), QStringLiteral("%Music%a.wav"));
    // If the home folder counted as the documents folder, this path would be stored as
    // %Documents%a.wav and would move elsewhere on another computer.
    EXPECT_EQ(PathToFolderToken(home.path() + QStringLiteral("/a.wav"), *folders), home.path() + QStringLiteral("/a.wav"));

    qputenv("HOME", oldHome);
    // A null value means the variable was not set at all; writing it back would leave it set but
    // empty.
    if (oldConfig.isNull()) qunsetenv("XDG_CONFIG_HOME");
    else qputenv("XDG_CONFIG_HOME", oldConfig);
}

}  // namespace
