// Whether files are there, asked for a whole alarm table at once (the
// --alarms listing of ten thousand alarms): each path is looked at once,
// and a file in a folder that is not there is known to be missing without
// a look of its own, as no path below a missing folder resolves.
#pragma once

#include <QHash>
#include <QString>

class FileExistence {
public:
    bool Exists(const QString& path);

private:
    QHash<QString, bool> files_;
    QHash<QString, bool> folders_;
    QString lastFolder_;  // the folder asked for last, and whether it is there
    bool lastFolderThere_ = false;
};
