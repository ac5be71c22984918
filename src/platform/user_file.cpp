#include "platform/user_file.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

QString UserFileRead::Reason() const {
    switch (status) {
    case Ok: return QString();
    case Missing: return QStringLiteral("no such file");
    case NotRegular: return QStringLiteral("not a regular file");
    case TooLarge: return QStringLiteral("larger than %1 MB").arg(kUserFileLimit / (1024 * 1024));
    case Unreadable: break;
    }
    return QStringLiteral("cannot be read");
}

UserFileRead ReadUserFile(const QString& path, qint64 limit) {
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
    } else if (!S_ISREG(st.st_mode)) {
        r.status = UserFileRead::NotRegular;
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
