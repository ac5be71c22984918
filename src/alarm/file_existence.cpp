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
    if (const auto known = files_.constFind(path); known != files_.cend()) return *known;
    bool there = true;
    const qsizetype slash = path.lastIndexOf(u'/');
    if (slash > 0) {
        const QString folder = path.left(slash);
        auto f = folders_.find(folder);
        if (f == folders_.end()) f = folders_.insert(folder, There(folder));
        there = *f;
    }
    there = there && There(path);
    files_.insert(path, there);
    return there;
}
