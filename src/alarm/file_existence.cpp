#include "alarm/file_existence.h"

#include <QFile>

#include <sys/stat.h>

namespace {

// As QFileInfo::exists: the path resolves, through any links, to something.
bool There(const QString& path) {
    if (path.isEmpty()) return false;
    struct stat st{};
    return stat(QFile::encodeName(path).constData(), &st) == 0;
}

}  // namespace

bool FileExistence::Exists(const QString& path) {
    const qsizetype slash = path.lastIndexOf(u'/');
    if (slash > 0) {
        // Alarms mostly name files of one folder after another.
        const QStringView folder = QStringView(path).left(slash);
        if (lastFolder_.isNull() || folder != lastFolder_) {
            lastFolder_ = folder.toString();
            auto f = folders_.constFind(lastFolder_);
            if (f == folders_.cend()) f = folders_.insert(lastFolder_, There(lastFolder_));
            lastFolderThere_ = *f;
        }
        if (!lastFolderThere_) return false;
    }
    if (const auto known = files_.constFind(path); known != files_.cend()) return *known;
    const bool there = There(path);
    files_.insert(path, there);
    return there;
}
