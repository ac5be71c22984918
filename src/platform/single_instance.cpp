#include "platform/single_instance.h"

#include "platform/local_connection.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QSysInfo>
#include <QTimer>

#include <cctype>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Claims of one profile's socket are made one at a time: an flock on a file
// beside the socket, removed by its holder before it lets go and taken again
// when it was removed between the open and the lock. It is never synced to
// the disk. It names its holder's process and host the way older builds of
// the clock write it, so that they wait for a live holder only and take the
// file of one that died.
class ClaimLock {
public:
    ClaimLock(const QString& path, int timeoutMs) : path_(QFile::encodeName(path)) {
        for (int waited = 0;;) {
            fd_ = open(path_.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
            if (fd_ < 0) return;
            if (flock(fd_, LOCK_EX | LOCK_NB) == 0) {
                struct stat held{}, named{};
                if (fstat(fd_, &held) == 0 && lstat(path_.constData(), &named) == 0 && held.st_dev == named.st_dev &&
                    held.st_ino == named.st_ino) {
                    held_ = true;
                    ino_ = held.st_ino;
                    const QByteArray holder = QByteArray::number(qint64(getpid())) + "\n\n" +
                                              QSysInfo::machineHostName().toUtf8() + "\n";
                    if (ftruncate(fd_, 0) != 0 || write(fd_, holder.constData(), size_t(holder.size())) < 0) {
                        // The lock holds all the same; the file only tells older builds who holds it.
                    }
                    return;
                }
            } else if (errno != EWOULDBLOCK && errno != EINTR) {
                Close();
                return;
            } else if (waited >= timeoutMs) {
                Close();
                return;
            } else {
                poll(nullptr, 0, kStepMs);
                waited += kStepMs;
            }
            Close();
        }
    }
    ~ClaimLock() {
        // Only the file this claim locked is removed.
        struct stat named{};
        if (held_ && lstat(path_.constData(), &named) == 0 && named.st_ino == ino_) unlink(path_.constData());
        Close();  // lets go of the lock
    }
    ClaimLock(const ClaimLock&) = delete;
    ClaimLock& operator=(const ClaimLock&) = delete;
    bool Held() const { return held_; }

private:
    void Close() {
        if (fd_ >= 0) close(fd_);
        fd_ = -1;
    }
    static constexpr int kStepMs = 10;
    QByteArray path_;
    int fd_ = -1;
    bool held_ = false;
    ino_t ino_ = 0;
};

// A line holds at most a settings-file path of 4,096 UTF-8 bytes in hexadecimal.
constexpr qsizetype kMaxLine = 8320;
constexpr int kMaxCategoryBits = 0x1FF;
constexpr int kReadTimeoutMs = 2000;
constexpr int kConnectTimeoutMs = 5000;
constexpr int kWriteTimeoutMs = 1000;
const QByteArray kMagic = QByteArrayLiteral("MARVOLIN/1");

constexpr int kPollMs = 200;           // retry of accept after running out of descriptors
constexpr int kWatchMs = 30000;        // check that the socket file is still ours
constexpr int kFallbackNames = 10;

// lstat: a link is never a private folder, wherever it points.
bool PrivateFolder(const QString& path) {
    struct stat st{};
    const QByteArray p = QFile::encodeName(path);
    if (lstat(p.constData(), &st) != 0) return false;
    return S_ISDIR(st.st_mode) && st.st_uid == getuid() && (st.st_mode & 077) == 0;
}

}  // namespace

QByteArray EncodeInstanceRequest(const InstanceRequest& r) {
    if (r.kind == InstanceRequest::Raise) return kMagic + " RAISE\n";
    if (r.kind == InstanceRequest::LoadSettingsFile)
        return kMagic + " LOAD " + QByteArray::number(qlonglong(r.value)) + ' ' + r.path.toUtf8().toHex() + '\n';
    if (r.kind == InstanceRequest::ImportCalendar)
        return kMagic + " ICS " + QByteArray::number(qlonglong(r.value + 1)) + ' ' + r.path.toUtf8().toHex() + '\n';
    return kMagic + " TIMER " + QByteArray::number(r.unitFlag) + ' ' + QByteArray::number(qlonglong(r.value)) + '\n';
}

std::optional<InstanceRequest> DecodeInstanceRequest(const QByteArray& lineIn) {
    if (lineIn.size() > kMaxLine || !lineIn.endsWith('\n')) return std::nullopt;
    const QByteArray line = lineIn.chopped(1);
    const QList<QByteArray> parts = line.split(' ');
    if (parts.isEmpty() || parts[0] != kMagic) return std::nullopt;
    if (parts.size() == 2 && parts[1] == "RAISE") return InstanceRequest{};
    auto digitsOnly = [](const QByteArray& s) {
        if (s.isEmpty() || s.size() > 10) return false;
        for (char c : s)
            if (c < '0' || c > '9') return false;
        return true;
    };
    if (parts.size() == 4 && (parts[1] == "LOAD" || parts[1] == "ICS")) {
        if (!digitsOnly(parts[2]) || parts[3].isEmpty() || parts[3].size() % 2 != 0) return std::nullopt;
        for (char c : parts[3])
            if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
        InstanceRequest r;
        const bool ics = parts[1] == "ICS";
        r.kind = ics ? InstanceRequest::ImportCalendar : InstanceRequest::LoadSettingsFile;
        r.value = parts[2].toLongLong() - (ics ? 1 : 0);
        const QByteArray utf8 = QByteArray::fromHex(parts[3]);
        r.path = QString::fromUtf8(utf8);
        // Only an absolute path of a file, without a NUL; anything else is not a request.
        const bool valueOk = ics ? r.value >= -1 && r.value <= 9 : r.value >= 1 && r.value <= kMaxCategoryBits;
        if (!valueOk || r.path.isEmpty() || !r.path.startsWith(u'/') || r.path.contains(QChar(u'\0')) ||
            r.path.toUtf8() != utf8)
            return std::nullopt;
        return r;
    }
    if (parts.size() != 4 || parts[1] != "TIMER") return std::nullopt;
    if (!digitsOnly(parts[2]) || !digitsOnly(parts[3])) return std::nullopt;
    InstanceRequest r;
    r.kind = InstanceRequest::Timer;
    r.unitFlag = parts[2].toInt();
    r.value = parts[3].toLongLong();
    if (r.unitFlag != 16 && r.unitFlag != 32 && r.unitFlag != 64 && r.unitFlag != 128) return std::nullopt;
    if (r.value > 90000000) return std::nullopt;
    return r;
}

bool PeerIsSameUser(std::intptr_t fd) {
    if (fd < 0) return false;
    struct ucred cred{};
    socklen_t len = sizeof cred;
    if (getsockopt(int(fd), SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0 || len != sizeof cred) return false;
    return cred.uid == getuid();
}

namespace {

// True when a socket at `path` fits a socket address.
bool FitsSocketAddress(const QString& path) {
    return QFile::encodeName(path).size() < qsizetype(sizeof(sockaddr_un{}.sun_path));
}

// The first private folder of the fixed row under `temp`; empty when every
// name is taken.
QString FixedRowFolder(const QString& temp) {
    // No session runtime folder (a bare X server, a test): one of our own in
    // the temporary folder. Another user may have made the name first; the
    // next name of the row is tried then, and every start of this user
    // walks the same row.
    const QString base = temp + QStringLiteral("/marvolin-%1").arg(getuid());
    for (int n = 0; n < kFallbackNames; ++n) {
        const QString own = n == 0 ? base : base + QStringLiteral("-%1").arg(n);
        const QByteArray native = QFile::encodeName(own);
        mkdir(native.constData(), 0700);  // fails when the name exists; checked below
        struct stat st{};
        if (lstat(native.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != getuid()) continue;
        // The user's own folder with wider rights (an old umask) is narrowed.
        if ((st.st_mode & 077) != 0 && chmod(native.constData(), 0700) != 0) continue;
        if (PrivateFolder(own)) return own;
    }
    return QString();
}

// The temporary folders a socket may go in: the user's, then /tmp, whose
// short name fits where a long TMPDIR does not.
QStringList TemporaryFolders() {
    QStringList folders{QDir::tempPath()};
    if (folders[0] != QLatin1String("/tmp")) folders << QStringLiteral("/tmp");
    return folders;
}

}  // namespace

QString SingleInstance::RuntimeFolder() {
    const QString xdg = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!xdg.isEmpty() && PrivateFolder(xdg)) return xdg;
    return FixedRowFolder(QDir::tempPath());
}

SingleInstance::SingleInstance(const QString& profileDir, QObject* parent)
    : QObject(parent), profileDir_(profileDir) {
    // One socket per profile folder: a hash of its canonical path keeps the
    // name short enough for a socket address.
    QString canonical = QFileInfo(profileDir).canonicalFilePath();
    if (canonical.isEmpty()) canonical = QDir::cleanPath(QDir(profileDir).absolutePath());
    const QByteArray hash = QCryptographicHash::hash(canonical.toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
    const QString name = QStringLiteral("marvolin-") + QString::fromLatin1(hash) + QStringLiteral(".sock");
    const QString xdg = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!xdg.isEmpty() && PrivateFolder(xdg) && FitsSocketAddress(xdg + u'/' + name)) {
        socketPath_ = xdg + u'/' + name;
        return;
    }
    // The first temporary folder where the longest name of the row fits.
    for (const QString& temp : TemporaryFolders()) {
        const QString longest = temp + QStringLiteral("/marvolin-%1-XXXXXX/").arg(getuid()) + name;
        if (!FitsSocketAddress(longest)) continue;
        if (const QString folder = FixedRowFolder(temp); !folder.isEmpty()) {
            socketPath_ = folder + u'/' + name;
            return;
        }
        // Every fixed name is taken (by another user, say): a fresh private
        // folder, which later starts find through the profile's record.
        QByteArray pattern = QFile::encodeName(temp + QStringLiteral("/marvolin-%1-XXXXXX").arg(getuid()));
        if (mkdtemp(pattern.data()) && PrivateFolder(QFile::decodeName(pattern))) {
            madeFolder_ = QFile::decodeName(pattern);
            socketPath_ = madeFolder_ + u'/' + name;
        }
        return;
    }
}

SingleInstance::~SingleInstance() {
    StopListening();
    // A folder made for this start goes with it (rmdir leaves one that is not empty).
    if (!madeFolder_.isEmpty()) rmdir(QFile::encodeName(madeFolder_).constData());
}

QString SingleInstance::RecordedSocket() const {
    const QByteArray record = QFile::encodeName(profileDir_ + u'/' + QLatin1String(kSocketRecord));
    const int fd = open(record.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return QString();
    struct stat st{};
    char text[512];
    ssize_t n = -1;
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == getuid() && (st.st_mode & 077) == 0 &&
        st.st_size < qsizetype(sizeof text))
        n = read(fd, text, sizeof text);
    close(fd);
    if (n <= 0) return QString();
    const QString path = QFile::decodeName(QByteArray(text, n).trimmed());
    // Only a socket in a folder that is the user's alone is ever talked to.
    if (!path.startsWith(u'/') || !FitsSocketAddress(path) || !PrivateFolder(QFileInfo(path).absolutePath()))
        return QString();
    return path;
}

void SingleInstance::RecordSocket() const {
    const QString record = profileDir_ + u'/' + QLatin1String(kSocketRecord);
    const QByteArray native = QFile::encodeName(record);
    // Without waiting: a named pipe in its place is refused at once.
    const int fd = open(native.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0600);
    if (fd < 0) return;  // a read-only profile: later starts look in the usual folders
    struct stat st{};
    bool written = false;
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        fchmod(fd, 0600);
        const QByteArray line = QFile::encodeName(socketPath_) + '\n';
        written = write(fd, line.constData(), size_t(line.size())) == line.size();
    }
    close(fd);
    if (!written) unlink(native.constData());  // half a record is none
}

bool SingleInstance::Listen() {
    if (!BindAndListen()) return false;
    notifier_ = new QSocketNotifier(listenFd_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &SingleInstance::OnAcceptable);
    return true;
}

bool SingleInstance::BindAndListen() {
    const QByteArray native = QFile::encodeName(socketPath_);
    sockaddr_un addr{};
    if (native.size() >= qsizetype(sizeof addr.sun_path)) return false;
    addr.sun_family = AF_UNIX;
    std::memcpy(addr.sun_path, native.constData(), size_t(native.size()));
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return false;
    // The folder is private already; the socket file is the user's alone too.
    fchmod(fd, 0600);
    if (bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0 || listen(fd, 64) != 0) {
        close(fd);
        return false;
    }
    chmod(native.constData(), 0600);
    struct stat st{};
    listenInode_ = lstat(native.constData(), &st) == 0 ? st.st_ino : 0;
    listenFd_ = fd;
    return true;
}

void SingleInstance::StopListening() {
    delete notifier_;
    notifier_ = nullptr;
    if (listenFd_ >= 0) {
        close(listenFd_);
        listenFd_ = -1;
        // Only the file this clock made is removed.
        struct stat st{};
        const QByteArray native = QFile::encodeName(socketPath_);
        if (lstat(native.constData(), &st) == 0 && st.st_ino == listenInode_) unlink(native.constData());
        // The record goes with the socket it names; a later start computes the same name anyway.
        if (RecordedSocket() == socketPath_)
            unlink(QFile::encodeName(profileDir_ + u'/' + QLatin1String(kSocketRecord)).constData());
    }
}

void SingleInstance::CheckSocketFile() {
    struct stat st{};
    const QByteArray native = QFile::encodeName(socketPath_);
    if (listenFd_ >= 0 && lstat(native.constData(), &st) == 0 && S_ISSOCK(st.st_mode) && st.st_ino == listenInode_)
        return;
    // The file went (a clean-up of the temporary folder): listen anew, unless
    // somebody else made the name meanwhile.
    delete notifier_;
    notifier_ = nullptr;
    if (listenFd_ >= 0) close(listenFd_);
    listenFd_ = -1;
    if (lstat(native.constData(), &st) == 0) {
        if (!S_ISSOCK(st.st_mode) || st.st_uid != getuid()) return;
        unlink(native.constData());
    }
    Listen();
}

SingleInstance::Claim SingleInstance::ClaimOrHandOver(const InstanceRequest& request, bool serve) {
    if (socketPath_.isEmpty()) return Claim::Failed;
    // The lock is only held for the moment of the claim; the system lets go
    // of a holder's lock when it dies, so a long wait only happens under load.
    const ClaimLock lock(socketPath_ + QStringLiteral(".lock"), 30000);
    if (!lock.Held()) return Claim::NoAnswer;

    // The clock that listens records its socket in the profile; that one is
    // asked first, then the one this start would listen on.
    QStringList candidates{socketPath_};
    if (const QString recorded = RecordedSocket(); !recorded.isEmpty() && recorded != socketPath_)
        candidates.prepend(recorded);
    for (const QString& path : candidates) {
        LocalConnection::Reach reach;
        const auto client = LocalConnection::Connect(path, kConnectTimeoutMs, &reach);
        if (reach == LocalConnection::Reach::Failed) {
            // Somebody may listen but is slow to answer (a busy machine): never
            // take the socket away from a clock that may be alive.
            return Claim::NoAnswer;
        }
        if (client) {
            // The folder is private, so the listener is ours; the check makes
            // sure of it all the same before anything is sent.
            if (!PeerIsSameUser(client->Descriptor())) return Claim::NoAnswer;
            client->Write(EncodeInstanceRequest(request), kWriteTimeoutMs);
            return Claim::HandedOver;
        }
    }

    // Nobody listens: a socket file left by a clock that crashed is removed.
    // A socket that cannot be made is no sign of another clock.
    unlink(QFile::encodeName(socketPath_).constData());
    if (!BindAndListen()) return Claim::Failed;
    RecordSocket();
    if (serve) Serve();
    return Claim::Primary;
}

void SingleInstance::Serve() {
    if (listenFd_ < 0 || watch_) return;
    notifier_ = new QSocketNotifier(listenFd_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &SingleInstance::OnAcceptable);
    resume_ = new QTimer(this);
    resume_->setSingleShot(true);
    connect(resume_, &QTimer::timeout, this, [this] {
        if (notifier_) notifier_->setEnabled(true);
    });
    watch_ = new QTimer(this);
    connect(watch_, &QTimer::timeout, this, &SingleInstance::CheckSocketFile);
    watch_->start(kWatchMs);
}

SingleInstance::Delivery SingleInstance::SendToRunning(const InstanceRequest& request) {
    QStringList candidates;
    if (const QString recorded = RecordedSocket(); !recorded.isEmpty()) candidates << recorded;
    if (!socketPath_.isEmpty() && !candidates.contains(socketPath_)) candidates << socketPath_;
    for (const QString& path : candidates) {
        LocalConnection::Reach reach;
        const auto client = LocalConnection::Connect(path, kConnectTimeoutMs, &reach);
        if (!client) {
            if (reach == LocalConnection::Reach::NobodyListens) continue;
            return Delivery::NotTaken;
        }
        if (!PeerIsSameUser(client->Descriptor())) return Delivery::NotTaken;
        return client->Write(EncodeInstanceRequest(request), kWriteTimeoutMs) ? Delivery::Sent : Delivery::NotTaken;
    }
    return Delivery::NoClock;
}

void SingleInstance::OnAcceptable() {
    for (;;) {
        const int fd = accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd >= 0) {
            Adopt(fd);
            continue;
        }
        if (errno == EINTR || errno == ECONNABORTED) continue;
        if ((errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) && !connections_.isEmpty()) {
            // Out of descriptors: the oldest connection makes room.
            Drop(connections_.first());
            continue;
        }
        if (errno != EAGAIN && errno != EWOULDBLOCK) {
            // Nothing to make room with: wait a little rather than spin.
            notifier_->setEnabled(false);
            resume_->start(kPollMs);
        }
        return;
    }
}

void SingleInstance::Adopt(int fd) {
    if (!PeerIsSameUser(fd)) {
        close(fd);
        return;
    }
    while (connections_.size() >= kMaxConnections) Drop(connections_.first());
    auto* c = new LocalConnection(fd, this);
    connections_.append(c);
    connect(c, &LocalConnection::ended, this, [this, c] { Drop(c); });
    connect(c, &LocalConnection::lineReceived, this, [this, c](const QByteArray& line) {
        const auto request = DecodeInstanceRequest(line);
        // One request per connection; whatever else comes is not read.
        Drop(c);
        if (request) emit requestReceived(*request);
    });
    // A peer that sends nothing useful is dropped after a while.
    QTimer::singleShot(kReadTimeoutMs, c, [this, c] { Drop(c); });
    // The request is usually there already.
    c->ReadOneLine(kMaxLine);
}

void SingleInstance::Drop(LocalConnection* c) {
    if (!connections_.removeOne(c)) return;
    c->disconnect(this);
    c->Close();  // the descriptor is free at once
    c->deleteLater();
}
