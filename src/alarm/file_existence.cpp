#include "alarm/file_existence.h"

#include <QFileInfo>

bool FileExistence::Exists(const QString& path) {
    if (const auto known = files_.constFind(path); known != files_.cend()) return *known;
    bool there = true;
    const qsizetype slash = path.lastIndexOf(u'/');
    if (slash > 0) {
        const QString folder = path.left(slash);
        auto f = folders_.find(folder);
        if (f == folders_.end()) f = folders_.insert(folder, QFileInfo::exists(folder));
        there = *f;
    }
    there = there && QFileInfo::exists(path);
    files_.insert(path, there);
    return there;
}
