#include "platform/profile_lock.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Opens the lock file without following a link; -1 when it cannot be had.
int OpenLockFile(const QString& path, int flags) {
    return open(QFile::encodeName(path).constData(), flags | O_CLOEXEC | O_NOFOLLOW, 0600);
}

}  // namespace

QString ProfileLock::FallbackPath(const QString& profileDir, const QString& fallbackFolder) {
    if (fallbackFolder.isEmpty()) return QString();
    QString canonical = QFileInfo(profileDir).canonicalFilePath();
    if (canonical.isEmpty()) canonical = QDir::cleanPath(QDir(profileDir).absolutePath());
    const QByteArray hash = QCryptographicHash::hash(canonical.toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
    return fallbackFolder + QStringLiteral("/marvolin-") + QString::fromLatin1(hash) + QStringLiteral(".lock");
}

ProfileLock::ProfileLock(const QString& profileDir, const QString& fallbackFolder)
    : path_(profileDir + QStringLiteral("/clock.lock")) {
    // Never follows a link: the lock is a plain file of the folder.
    fd_ = OpenLockFile(path_, O_RDWR | O_CREAT);
    // A profile the user may only read: a lock on a read-only descriptor
    // holds all the same (flock asks for no write access).
    if (fd_ < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) fd_ = OpenLockFile(path_, O_RDONLY);
    // No lock file can be had in the profile: one in the runtime folder,
    // named after the profile's path, stands for it.
    if (fd_ < 0 && errno != ELOOP && !FallbackPath(profileDir, fallbackFolder).isEmpty()) {
        path_ = FallbackPath(profileDir, fallbackFolder);
        fd_ = OpenLockFile(path_, O_RDWR | O_CREAT);
    }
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
