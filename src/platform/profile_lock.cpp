#include "platform/profile_lock.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

ProfileLock::ProfileLock(const QString& profileDir) : path_(profileDir + QStringLiteral("/clock.lock")) {
    // Never follows a link: the lock is a plain file of the folder.
    fd_ = open(QFile::encodeName(path_).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd_ < 0) return;
    struct stat st{};
    if (fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd_);
        fd_ = -1;
        return;
    }
    int rc;
    do rc = flock(fd_, LOCK_EX | LOCK_NB);
    while (rc != 0 && errno == EINTR);
    if (rc == 0) {
        state_ = State::Held;
        return;
    }
    state_ = errno == EWOULDBLOCK ? State::HeldByOther : State::Unavailable;
    close(fd_);
    fd_ = -1;
}

ProfileLock::~ProfileLock() {
    // The file stays: removing it would let a start that opened it a moment
    // ago lock a file nobody else sees.
    if (fd_ >= 0) close(fd_);
}
