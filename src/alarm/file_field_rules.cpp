/*
 * Turns a path or its kind code into what the file controls show. Most answers rest on FileKind
 * and on the category it yields, the code divided by ten. The name is tested before the disk, so a
 * kind can be known for a file that does not exist, and the functions here that need a real file
 * ask QFileInfo themselves. Nothing is kept between calls.
 */
#include "alarm/file_field_rules.h"

#include "alarm/file_kind.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString KindWord(int category) {
    switch (category) {
    case 1: return QStringLiteral("サウンド");
    case 2: return QStringLiteral("MIDIシーケンス");
    case 3: return QStringLiteral("動画");
    case 4: return QStringLiteral("アプリケーション");
    default: return QStringLiteral("その他のファイル");
    }
}

// The extension as the user wrote it, from the last "." of the name; "."
// when the name has none.
QString ExtensionAsWritten(const QString& file) {
    const int slash = file.lastIndexOf(QLatin1Char('/'));
    const int dot = file.lastIndexOf(QLatin1Char('.'));
    // A dot before the last slash belongs to a folder: "/a.b/song" gives ".", while
    // "/a.b/song.Mp3" gives ".Mp3".
    if (dot < 0 || dot < slash) return QStringLiteral(".");
    return file.mid(dot);
}

QString KindText(const QString& file, int category) {
    // Both values go into one arg call, so a "%2" inside the extension is not taken for a place
    // marker.
    return QStringLiteral("%1 (%2)").arg(KindWord(category), ExtensionAsWritten(file));
}

}  // namespace

QString FileTypeDescription(const QString& file) {
    const QString blank = QStringLiteral(" ");
    if (file.isEmpty()) return blank;
    // Web and mail addresses are never on disk; they still say what they are.
    if (HasUrlScheme(file)) return KindText(file, 6);
    const int kind = FileKind(file);
    // Drive codes are negative and run from -19 up to -12; a plain folder, -11, falls outside and
    // is answered by isDir below.
    if (kind <= filekind::kDriveRemovable && kind >= filekind::kDriveOther) {
        QString root = QDir::cleanPath(QFileInfo(file).absoluteFilePath());
        return QStringLiteral("ドライブ (%1)").arg(root);
    }
    const QFileInfo info(file);
    // The kind may come from the name alone, so a missing "x.wav" has code 11 here and still must
    // give the blank.
    if (!info.exists()) return blank;
    if (info.isDir()) return QStringLiteral("フォルダ");
    return KindText(file, FileCategory(kind));
}

FileOptionVisibility VisibleFileOptions(int kind, int action, bool openWithApp) {
    const int c = std::min(FileCategory(kind), 5);
    FileOptionVisibility v;
    v.powerNotes = action >= 1;
    if (action != 0) return v;
    v.typeText = true;
    v.videoSize = c == 3 && !openWithApp;
    v.openWithApp = c >= 1 && c <= 3;
    // Kinds 11 and 12 are the names with .wav and with .ogg, .oga, .opus or .flac; other sounds,
    // such as 16 for .mp3, get no repeat choice.
    v.repeat = (kind == 11 || kind == 12) && !openWithApp;
    // Kind 16 shows these only with openWithApp set, kind 41 shows them either way, and a folder
    // (category -1) never does.
    v.programOptions = c >= 1 && (c >= 4 || openWithApp);
    return v;
}

QStringList ChooserFilters() {
    static const char* const kMedia[] = {
        "wav", "ac3", "aif", "aiff", "aiff1", "aifc", "au", "snd", "mid", "midi", "rmi", "mp3", "mp3u", "m3u",
        "mp4", "m4a1", "m4b1", "bwf", "avi", "mov", "qt", "mov1", "mod2", "mpeg", "mpg", "mpe", "mpv", "m1v",
        "mp2", "mp2v", "mpa", "dat", "mp41", "mpeg3", "mpg3", "mts", "m2ts", "asf", "asx", "lsf", "lsx", "ivf",
        "wm", "wma", "wmv", "wmx", "wax", "wmp", "mvx", "ra", "rm", "ram", "rmm", "inf", "ogg", "oga", "opus", "flac"};
    QStringList patterns;
    for (const char* e : kMedia) patterns << QStringLiteral("*.") + QLatin1String(e);
    // Programs have no extension here, so the application filter lets every
    // name through and IsApplicationFile does the choosing.
    return {QStringLiteral("サウンド、動画 (%1)").arg(patterns.join(QLatin1Char(' '))),
            QStringLiteral("アプリケーション (*)"), QStringLiteral("全てのファイル (*)")};
}

int ChooserFilterIndex(int kind) {
    const int c = FileCategory(kind);
    if (c >= 6) return 2;
    // Video (3) gives filter 0, programs (4) 1 and shortcuts (5) 2; sounds, MIDI, folders, drives
    // and an empty path fall through to 0.
    if (c >= 3) return c - 3;
    return 0;
}

QString ChooserStartPath(const QString& path) {
    if (path.size() <= 3 || HasUrlScheme(path)) return {};
    QString p = path;
    while (p.size() > 1 && p.endsWith(QLatin1Char('/'))) p.chop(1);
    return QDir::cleanPath(QFileInfo(p).absoluteFilePath());
}

bool IsApplicationFile(const QString& path) {
    const int byName = FileKindByName(path);
    // A known name decides without a look at the disk; only 0 and -1 go on to the file tests.
    if (byName > 0) return FileCategory(byName) == 4 || FileCategory(byName) == 5;
    const QFileInfo info(path);
    return info.isFile() && info.isExecutable() && FileKind(path) == 41;
}
