/*
 * Looks up sounds and the music folder on disk at each call and keeps no state; the sound search
 * walks a folder list, such as the one built here from the environment, and stops at the first
 * readable file.
 */
#include "platform/sound_theme.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QStringList XdgDataFolders() {
    QStringList folders;
    QString home = qEnvironmentVariable("XDG_DATA_HOME");
    if (home.isEmpty() && !QDir::homePath().isEmpty()) home = QDir::homePath() + QStringLiteral("/.local/share");
    if (!home.isEmpty()) folders << home;
    QString dirs = qEnvironmentVariable("XDG_DATA_DIRS");
    if (dirs.isEmpty()) dirs = QStringLiteral("/usr/local/share:/usr/share");
    // Empty parts are skipped and repeats dropped, so "/a::/b:/a" adds /a, then /b.
    for (const QString& d : dirs.split(u':', Qt::SkipEmptyParts))
        if (!folders.contains(d)) folders << d;
    return folders;
}

QString SoundThemeFile(const QString& name, const QStringList& dataFolders) {
    // A slash would let a name such as "../x" reach outside the stereo folder.
    if (name.isEmpty() || name.contains(u'/')) return {};
    for (const QString& folder : dataFolders) {
        const QString base = QDir(folder).filePath(QStringLiteral("sounds/freedesktop/stereo/") + name);
        // Folder order outranks extension: a .wav in the first folder beats an .oga in the second.
        for (const char* ext : {".oga", ".ogg", ".wav"}) {
            const QFileInfo info(base + QLatin1String(ext));
            if (info.isFile() && info.isReadable()) return QDir::cleanPath(info.absoluteFilePath());
        }
    }
    return {};
}

QString MusicFolderOrHome() {
    const QString music = QStandardPaths::writableLocation(QStandardPaths::MusicLocation);
    if (!music.isEmpty() && QFileInfo(music).isDir()) return music;
    return QDir::homePath();
}
