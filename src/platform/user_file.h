// Reading a file the user named (a registry file, a settings file, the
// holiday file, a picture, the path of a request): only a regular file, and
// only up to a limit checked before reading. The file is opened without
// waiting, so a named pipe or a device never holds the caller up.
#pragma once

#include <QByteArray>
#include <QString>

// Tens of megabytes: far above any file of the program's own, far below
// what would strain the memory of the clock.
inline constexpr qint64 kUserFileLimit = 32LL * 1024 * 1024;

struct UserFileRead {
    enum Status { Ok, Missing, NotRegular, TooLarge, Unreadable };
    Status status = Missing;
    QByteArray bytes;
    bool ok() const { return status == Ok; }
    // Why the file was not read, as a short phrase ("not a regular file").
    QString Reason() const;
};

UserFileRead ReadUserFile(const QString& path, qint64 limit = kUserFileLimit);
