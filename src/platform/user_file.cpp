#include "platform/user_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

QString UserFileRead::Reason() const {
    switch (status) {
    case Ok: return QString();
    case Missing: return QStringLiteral("no such file");
    case NotRegular:
        return kind.isEmpty() ? QStringLiteral("not a regular file") : QStringLiteral("not a regular file but ") + kind;
    case PipeWithoutWriter: return QStringLiteral("a named pipe that no program writes to");
    case TooLarge: return QStringLiteral("larger than %1 MB").arg(kUserFileLimit / (1024 * 1024));
    case Unreadable: break;
    }
    return QStringLiteral("cannot be read");
}

namespace {

QString KindOf(mode_t mode) {
    if (S_ISFIFO(mode)) return QStringLiteral("a named pipe");
    if (S_ISCHR(mode)) return QStringLiteral("a character device");
    if (S_ISBLK(mode)) return QStringLiteral("a block device");
    if (S_ISDIR(mode)) return QStringLiteral("a folder");
    if (S_ISSOCK(mode)) return QStringLiteral("a socket");
    return QString();
}

// Reads a pipe to its end, the limit or a pause of `waitMs` without data.
void ReadPipe(int fd, bool namedPipe, qint64 limit, int waitMs, UserFileRead& r) {
    r.status = UserFileRead::Ok;
    char chunk[65536];
    bool writerSeen = false;
    for (;;) {
        const ssize_t n = read(fd, chunk, sizeof chunk);
        if (n > 0) {
            writerSeen = true;
            if (r.bytes.size() + n > limit) {
                r.status = UserFileRead::TooLarge;
                return;
            }
            r.bytes.append(chunk, n);
            continue;
        }
        if (n == 0) {
            // A named pipe that nobody has opened for writing ends at once.
            if (r.bytes.isEmpty() && !writerSeen && namedPipe) r.status = UserFileRead::PipeWithoutWriter;
            return;
        }
        if (errno == EINTR) continue;
        writerSeen = true;  // no data yet, but the end is not reached: a writer has it open
        if (errno != EAGAIN && errno != EWOULDBLOCK) {
            r.status = UserFileRead::Unreadable;
            return;
        }
        pollfd p{fd, POLLIN, 0};
        const int ready = poll(&p, 1, waitMs);
        if (ready == 0) {
            r.status = UserFileRead::Unreadable;  // a writer that never ends
            return;
        }
        if (ready < 0 && errno != EINTR) {
            r.status = UserFileRead::Unreadable;
            return;
        }
    }
}

}  // namespace

UserFileRead ReadUserFile(const QString& path, qint64 limit, PipeUse pipes, int pipeWaitMs) {
    UserFileRead r;
    if (path.isEmpty()) return r;
    // O_NONBLOCK: opening a named pipe for reading returns at once instead
    // of waiting for a writer; the type is checked on what was opened.
    const int fd = open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        r.status = errno == ENOENT || errno == ENOTDIR ? UserFileRead::Missing : UserFileRead::Unreadable;
        return r;
    }
    struct stat st{};
    if (fstat(fd, &st) != 0) {
        r.status = UserFileRead::Unreadable;
    } else if (S_ISFIFO(st.st_mode) && pipes == PipeUse::Taken) {
        // A named pipe in a folder, rather than the pipe of a command (/dev/fd/N, a link).
        struct stat link{};
        const bool named = lstat(QFile::encodeName(path).constData(), &link) == 0 && S_ISFIFO(link.st_mode);
        ReadPipe(fd, named, limit, pipeWaitMs, r);
    } else if (!S_ISREG(st.st_mode)) {
        r.status = UserFileRead::NotRegular;
        r.kind = KindOf(st.st_mode);
    } else if (st.st_size > limit) {
        r.status = UserFileRead::TooLarge;
    } else {
        // Never more than the limit, even from a file that grows meanwhile.
        r.bytes.resize(qsizetype(st.st_size));
        qsizetype got = 0;
        r.status = UserFileRead::Ok;
        for (;;) {
            if (got == r.bytes.size()) {
                if (r.bytes.size() > limit) {
                    r.status = UserFileRead::TooLarge;
                    break;
                }
                r.bytes.resize(std::min<qsizetype>(r.bytes.size() + 65536, qsizetype(limit) + 1));
            }
            const ssize_t n = read(fd, r.bytes.data() + got, size_t(r.bytes.size() - got));
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                r.status = UserFileRead::Unreadable;
                break;
            }
            if (n == 0) break;
            got += n;
        }
        r.bytes.resize(r.status == UserFileRead::Ok ? got : 0);
    }
    close(fd);
    if (!r.ok()) r.bytes.clear();
    return r;
}

bool OpenPrivateSaveFile(QSaveFile& file) {
    const bool existed = QFileInfo::exists(file.fileName());
    if (!file.open(QIODevice::WriteOnly)) return false;
    // The rights of the file being written become those of the file when it is committed.
    if (!existed) file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return true;
}

bool MakePrivateFolder(const QString& path) {
    const QString clean = QDir::cleanPath(QDir(path).absolutePath());
    if (QFileInfo(clean).isDir()) return true;
    const QString parent = QFileInfo(clean).absolutePath();
    if (parent != clean && !MakePrivateFolder(parent)) return false;
    return mkdir(QFile::encodeName(clean).constData(), 0700) == 0 || (errno == EEXIST && QFileInfo(clean).isDir());
}

UserFileRead ProbeUserFile(const QString& path, qint64 limit) {
    UserFileRead r;
    if (path.isEmpty()) return r;
    const int fd = open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        r.status = errno == ENOENT || errno == ENOTDIR ? UserFileRead::Missing : UserFileRead::Unreadable;
        // A folder cannot be opened for reading everywhere; it is named all the same.
        struct stat st{};
        if (r.status == UserFileRead::Unreadable && stat(QFile::encodeName(path).constData(), &st) == 0 &&
            !S_ISREG(st.st_mode)) {
            r.status = UserFileRead::NotRegular;
            r.kind = KindOf(st.st_mode);
        }
        return r;
    }
    struct stat st{};
    if (fstat(fd, &st) != 0) {
        r.status = UserFileRead::Unreadable;
    } else if (!S_ISREG(st.st_mode)) {
        r.status = UserFileRead::NotRegular;
        r.kind = KindOf(st.st_mode);
    } else {
        r.status = st.st_size > limit ? UserFileRead::TooLarge : UserFileRead::Ok;
    }
    close(fd);
    return r;
}
