#include "app/path_display.h"

#include <QDir>

namespace {
const QString kArrow = QStringLiteral(" > ");
// The last token stands for the system's own folder (/usr); its stored name
// names another operating system, so the display uses the folder's own name.
constexpr int kSystemRootToken = kFolderTokenCount - 1;

QString DisplayedToken(int i) { return i == kSystemRootToken ? QStringLiteral("usr") : kFolderTokens[i]; }
}

QString FolderLineOf(const QString& folderIn, const KnownFolders& folders) {
    QString folder = folderIn;
    QString line;
    for (int i = 0; i < kFolderTokenCount; ++i) {
        const QString f = folders.FolderPath(i);
        if (f.isEmpty() || !folder.startsWith(f)) continue;
        if (folder.size() != f.size() && folder[f.size()] != u'/') continue;
        line = u'[' + DisplayedToken(i) + QStringLiteral("] ");
        folder = folder.mid(f.size());
        break;
    }
    // The root of the file system stands first in every other path; as the
    // drive letter there it would only add an arrow in front.
    if (line.isEmpty() && folder.startsWith(u'/')) folder.remove(0, 1);
    line += folder.replace(u'/', kArrow);
    return line.left(260);
}

TwoLinePath SplitPathForDisplay(const QString& path, const KnownFolders& folders, const QString& baseDir) {
    if (!path.contains(u'/')) return {QString(), path};
    const bool endsInSeparator = path.endsWith(u'/');
    QString full = QDir::cleanPath(QDir(baseDir.isEmpty() ? QDir::currentPath() : baseDir).absoluteFilePath(path));
    if (full.isEmpty()) return {};
    QString folder, file;
    if (endsInSeparator) {
        folder = full;
        file = QStringLiteral(" ");
    } else {
        const qsizetype cut = full.lastIndexOf(u'/');
        folder = full.left(cut);
        file = full.mid(cut + 1);
    }
    if (folder.isEmpty()) folder = QStringLiteral("/");
    if (folder.size() > 1 && folder.endsWith(u'/')) folder.chop(1);
    return {FolderLineOf(folder, folders), file};
}
