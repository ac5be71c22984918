#include "app/path_display.h"

#include <QDir>

#include <array>

namespace {
const QString kArrow = QStringLiteral(" > ");
// The names the folder line shows for the token table's folders, in its
// order: the stored tokens are the files' portable form, the line is for the
// user. The last stands for the system's own folder (/usr); its token names
// another operating system, so the line uses the folder's own name.
const std::array<const char*, kFolderTokenCount> kShownTokens = {
    "ドキュメント", "公開ドキュメント", "ピクチャ",     "共有ピクチャ",  "デスクトップ",  "共有デスクトップ",
    "ミュージック", "共有サウンド",     "ビデオ",       "共有ビデオ",    "プログラム",    "共通プログラム",
    "アプリデータ", "ローカルアプリデータ", "共通アプリデータ", "システム", "usr",
};

QString DisplayedToken(int i) { return QString::fromUtf8(kShownTokens[static_cast<std::size_t>(i)]); }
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
