/*
 * Translates between absolute paths and paths that begin with a folder token. A KnownFolders
 * object supplies the folder for each index of kFolderTokens, and an empty folder means that the
 * token is passed over in both directions. PathToFolderToken tries the folders in table order and
 * keeps what RestInFolder leaves; FolderTokenToPath finds a token and hands folder and rest to
 * JoinPath.
 */
#include "platform/known_folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

// The index ties each name to the same place in paths_, so both tables must change together. Names
// are matched letter for letter: altering one leaves values stored with it unexpanded.
const std::array<QString, kFolderTokenCount> kFolderTokens = {
    QStringLiteral("Documents"),       QStringLiteral("All Documents"),  QStringLiteral("Pictures"),
    QStringLiteral("All Pictures"),    QStringLiteral("Desktop"),        QStringLiteral("All Dsektop"),
    QStringLiteral("Music"),           QStringLiteral("All Music"),      QStringLiteral("Video"),
    QStringLiteral("All Video"),       QStringLiteral("Program Files"),  QStringLiteral("Program Files Common"),
    QStringLiteral("App. Data"),       QStringLiteral("App. Data Local"), QStringLiteral("App. Data Common"),
    QStringLiteral("System"),          QStringLiteral("Windows"),
};

namespace {

// Stops at one character so that the root stays "/".
QString Clean(const QString& path) {
    if (path.isEmpty()) return {};
    QString p = QDir::cleanPath(path);
    while (p.size() > 1 && p.endsWith(u'/')) p.chop(1);
    return p;
}

QString Existing(const QString& path) { return QFileInfo(path).isDir() ? Clean(path) : QString(); }

QString UserDir(QStandardPaths::StandardLocation loc) {
    // QStandardPaths answers the home folder for a user directory that the
    // XDG configuration does not name; the home folder is not that folder.
    const QString p = Clean(QStandardPaths::writableLocation(loc));
    return p == Clean(QDir::homePath()) ? QString() : p;
}

// Looks the folders up once, on construction; a folder created or moved later is seen only by a
// new object.
class SystemKnownFolders final : public KnownFolders {
public:
    SystemKnownFolders() {
        // The public share folder of the XDG user directories is the one
        // folder meant for files of all users of the computer.
        const QString publicShare = Existing(PublicShareDir());
        paths_ = {
            UserDir(QStandardPaths::DocumentsLocation),
            publicShare,
            UserDir(QStandardPaths::PicturesLocation),
            Existing(QStringLiteral("/usr/share/backgrounds")),
            UserDir(QStandardPaths::DesktopLocation),
            QString(),  // no desktop shared by all users
            UserDir(QStandardPaths::MusicLocation),
            Existing(QStringLiteral("/usr/share/sounds")),
            UserDir(QStandardPaths::MoviesLocation),
            QString(),
            Existing(QStringLiteral("/opt")),
            Existing(QStringLiteral("/usr/local")),
            Clean(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)),
            Clean(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)),
            Existing(QStringLiteral("/usr/share")),
            Existing(QStringLiteral("/usr/bin")),
            Existing(QStringLiteral("/usr")),
        };
    }
    QString FolderPath(int i) const override { return i >= 0 && i < kFolderTokenCount ? paths_[i] : QString(); }

private:
    // The first matching line decides; without the file or such a line the answer is Public in the
    // home folder. An entry that names the home folder itself gives an empty path.
    static QString PublicShareDir() {
        // user-dirs.dirs: XDG_PUBLICSHARE_DIR="$HOME/Public"
        QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
        if (config.isEmpty()) config = QDir::homePath() + QStringLiteral("/.config");
        QFile f(config + QStringLiteral("/user-dirs.dirs"));
        if (f.open(QIODevice::ReadOnly)) {
            while (!f.atEnd()) {
                const QString line = QString::fromUtf8(f.readLine()).trimmed();
                if (!line.startsWith(QStringLiteral("XDG_PUBLICSHARE_DIR="))) continue;
                // 20 is the length of "XDG_PUBLICSHARE_DIR=". With home /home/a, the value
                // "$HOME/Public" loses its quotes and becomes /home/a/Public.
                QString v = line.mid(20);
                if (v.size() >= 2 && v.startsWith(u'"') && v.endsWith(u'"')) v = v.mid(1, v.size() - 2);
                v.replace(QStringLiteral("$HOME"), QDir::homePath());
                return Clean(v) == Clean(QDir::homePath()) ? QString() : v;
            }
        }
        return QDir::homePath() + QStringLiteral("/Public");
    }
    std::array<QString, kFolderTokenCount> paths_;
};

class FixedKnownFolders final : public KnownFolders {
public:
    explicit FixedKnownFolders(const QStringList& p) : paths_(p) {}
    // An index past the end of a short list reads as a folder that does not exist.
    QString FolderPath(int i) const override { return i >= 0 && i < paths_.size() ? Clean(paths_[i]) : QString(); }

private:
    QStringList paths_;
};

// The rest of `value` after `folder` when the folder holds it; null otherwise.
QString RestInFolder(const QString& value, const QString& folder) {
    // Most paths differ from most folders within a few units (a settings
    // file asks this of every folder for each of ten thousand alarms).
    const qsizetype n = folder.size();
    // An empty folder would otherwise be a prefix of every path.
    if (n == 0 || value.size() < n) return {};
    const QChar* v = value.constData();
    const QChar* f = folder.constData();
    for (qsizetype i = 0; i < n; ++i)
        if (v[i] != f[i]) return {};
    // Empty but not null: the path is the folder itself, and the caller tells a match from a miss
    // by isNull.
    if (value.size() == folder.size()) return QStringLiteral("");
    if (folder.endsWith(u'/')) return value.mid(folder.size());  // the root folder
    // Demands a separator after the prefix, so /home/a/Music does not claim /home/a/Music2/x.wav.
    if (value[folder.size()] != u'/') return {};
    return value.mid(folder.size() + 1);
}

}  // namespace

std::unique_ptr<KnownFolders> MakeSystemKnownFolders() { return std::make_unique<SystemKnownFolders>(); }
std::unique_ptr<KnownFolders> MakeFixedKnownFolders(const QStringList& paths) {
    return std::make_unique<FixedKnownFolders>(paths);
}

// The first match in table order wins, not the longest. Where /usr/share/sounds exists,
// /usr/share/sounds/x.wav becomes "%All Music%x.wav", because that entry comes before /usr/share
// and /usr, which hold the path too.
QString PathToFolderToken(const QString& value, const KnownFolders& folders) {
    for (int i = 0; i < kFolderTokenCount; ++i) {
        const QString rest = RestInFolder(value, folders.FolderPath(i));
        if (!rest.isNull()) return u'%' + kFolderTokens[i] + u'%' + rest;
    }
    return value;
}

QString FolderTokenToPath(const QString& value, const KnownFolders& folders) {
    // Most values hold no token at all; reading ten thousand alarms asks for each.
    if (!value.contains(u'%')) return value;
    // Built on the first value that holds a percent sign, then shared by all later calls.
    static const std::array<QString, kFolderTokenCount> kMarked = [] {
        std::array<QString, kFolderTokenCount> marked;
        for (int i = 0; i < kFolderTokenCount; ++i) marked[i] = u'%' + kFolderTokens[i] + u'%';
        return marked;
    }();
    for (int i = 0; i < kFolderTokenCount; ++i) {
        const QString& token = kMarked[i];
        // Table order decides between several tokens, not their place in the value. Text before
        // the token does not enter the result.
        const qsizetype at = value.indexOf(token);
        if (at < 0) continue;
        const QString folder = folders.FolderPath(i);
        // Goes on to the other tokens; if none has a folder, the value is returned with its token
        // intact.
        if (folder.isEmpty()) continue;
        QString rest = value.mid(at + token.size());
        // Backslashes turn first, so that the loop below strips them too: "\chime.wav" becomes
        // "chime.wav". With its slash left on, JoinPath would take the rest as absolute and drop
        // the folder.
        rest.replace(u'\\', u'/');
        while (rest.startsWith(u'/')) rest.remove(0, 1);
        return JoinPath(folder, rest);
    }
    return value;
}

QString JoinPath(const QString& folder, const QString& name) {
    if (name.startsWith(u'/')) return name;
    // A token with nothing after it thus expands to the bare folder.
    if (name.isEmpty()) return folder;
    QString f = folder;
    while (f.endsWith(u'/') && f.size() > 1) f.chop(1);
    // An empty folder leaves the name relative instead of putting it under the root.
    if (f.isEmpty()) return name;
    if (f == QStringLiteral("/")) return f + name;
    return f + u'/' + name;
}
