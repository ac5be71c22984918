// Reading a file the user named (a registry file, a settings file, the
// holiday file, a picture, the path of a request): only a regular file, and
// only up to a limit checked before reading. The file is opened without
// waiting, so a named pipe or a device never holds the caller up.
#pragma once

#include <QByteArray>
#include <QString>

class QSaveFile;

// Tens of megabytes: far above any file of the program's own, far below
// what would strain the memory of the clock.
inline constexpr qint64 kUserFileLimit = 32LL * 1024 * 1024;

struct UserFileRead {
    enum Status { Ok, Missing, NotRegular, TooLarge, Unreadable, PipeWithoutWriter };
    Status status = Missing;
    QByteArray bytes;
    // NotRegular: what stands at the path ("a named pipe", "a character device", "a folder").
    QString kind;
    bool ok() const { return status == Ok; }
    // Why the file was not read, as a short phrase ("not a regular file but a named pipe").
    QString Reason() const;
};

// What stands at a path the user named, found without reading or waiting:
// Ok for a regular file within the limit, else why it cannot be read.
UserFileRead ProbeUserFile(const QString& path, qint64 limit = kUserFileLimit);

enum class PipeUse { Refused, Taken };

// `pipes`: Taken lets a command-line tool read a pipe given for a file
// ("--import-registry <(...)") within the same limit; its end of data is
// waited for at most `pipeWaitMs` without a byte. Never for the clock itself.
UserFileRead ReadUserFile(const QString& path, qint64 limit = kUserFileLimit, PipeUse pipes = PipeUse::Refused,
                          int pipeWaitMs = 10000);

// Opens a file the program writes for the user (an exported settings or
// registry file) for writing in one piece. A file that does not exist yet is
// made readable by the user alone, as what it holds (alarm messages, file
// names) is nobody else's; one that exists keeps the rights the user gave it.
bool OpenPrivateSaveFile(QSaveFile& file);

// Makes the folder and any missing folder above it, each readable by the
// user alone (the profile folder); folders that exist stay as they are.
bool MakePrivateFolder(const QString& path);
