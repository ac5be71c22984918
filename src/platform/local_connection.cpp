#include "platform/local_connection.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QSocketNotifier>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

constexpr int kConnectRetryMs = 20;  // a full listener queue gives no event to wait for

// Waits at most what is left of `deadline` for `events` on `fd`; false once the time is up or the wait fails.
bool WaitFor(int fd, short events, const QDeadlineTimer& deadline) {
    for (;;) {
        const qint64 left = deadline.remainingTime();
        if (left <= 0) return false;
        pollfd p{fd, events, 0};
        const int n = poll(&p, 1, int(left));
        if (n > 0) return true;
        if (n < 0 && errno != EINTR) return false;
    }
}

}  // namespace

LocalConnection::LocalConnection(int fd, QObject* parent) : QObject(parent), fd_(fd) {
    if (fd_ < 0) return;
    const int status = fcntl(fd_, F_GETFL);
    if (status >= 0 && (status & O_NONBLOCK) == 0) fcntl(fd_, F_SETFL, status | O_NONBLOCK);
    const int flags = fcntl(fd_, F_GETFD);
    if (flags >= 0 && (flags & FD_CLOEXEC) == 0) fcntl(fd_, F_SETFD, flags | FD_CLOEXEC);
}

LocalConnection::~LocalConnection() { Close(); }

std::unique_ptr<LocalConnection> LocalConnection::Connect(const QString& path, int timeoutMs, Reach* reach) {
    *reach = Reach::Failed;
    const QByteArray native = QFile::encodeName(path);
    sockaddr_un addr{};
    if (native.isEmpty() || native.size() >= qsizetype(sizeof addr.sun_path)) {
        *reach = Reach::NobodyListens;  // no socket can have such a name
        return nullptr;
    }
    addr.sun_family = AF_UNIX;
    std::memcpy(addr.sun_path, native.constData(), size_t(native.size()));
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return nullptr;
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) == 0 || errno == EISCONN) {
            *reach = Reach::Connected;
            return std::make_unique<LocalConnection>(fd);
        }
        const int error = errno;
        if (error == EINTR) continue;
        if (error == EAGAIN && !deadline.hasExpired()) {
            // The listener's queue is full: a busy clock, which is asked again shortly.
            poll(nullptr, 0, int(qMin<qint64>(kConnectRetryMs, deadline.remainingTime())));
            continue;
        }
        close(fd);
        if (error == ENOENT || error == ECONNREFUSED) *reach = Reach::NobodyListens;
        return nullptr;
    }
}

bool LocalConnection::Write(const QByteArray& data, int timeoutMs) {
    const QDeadlineTimer deadline(timeoutMs);
    qsizetype done = 0;
    while (done < data.size()) {
        if (fd_ < 0) return false;
        // MSG_NOSIGNAL: a peer that went is a failed write, never a signal that ends the program.
        const ssize_t n = send(fd_, data.constData() + done, size_t(data.size() - done), MSG_NOSIGNAL);
        if (n > 0) {
            done += n;
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (!WaitFor(fd_, POLLOUT, deadline)) return false;
        } else {
            return false;
        }
    }
    return true;
}

void LocalConnection::ReadOneLine(qsizetype maxLine) {
    maxLine_ = maxLine;
    received_.clear();
    if (fd_ < 0 || notifier_) {
        emit ended();
        return;
    }
    notifier_ = new QSocketNotifier(fd_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &LocalConnection::OnReadable);
    // What the peer sent before the connection was taken is read at once.
    OnReadable();
}

void LocalConnection::OnReadable() {
    if (!notifier_ || !notifier_->isEnabled()) return;
    auto finish = [this] { notifier_->setEnabled(false); };
    for (;;) {
        const qsizetype room = maxLine_ - received_.size();
        if (room <= 0) {
            finish();
            emit ended();  // a line longer than any that is taken
            return;
        }
        char chunk[4096];
        const ssize_t n = read(fd_, chunk, size_t(qMin<qsizetype>(room, qsizetype(sizeof chunk))));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;  // the rest comes later
        if (n <= 0) {
            finish();
            emit ended();  // the peer closed, or the connection broke
            return;
        }
        const qsizetype start = received_.size();
        received_.append(chunk, n);
        const qsizetype end = received_.indexOf('\n', start);
        if (end >= 0) {
            finish();
            emit lineReceived(received_.left(end + 1));
            return;
        }
    }
}

void LocalConnection::Close() {
    if (notifier_) {
        // Off before the descriptor goes; deleted later, as this may run within its own signal.
        notifier_->setEnabled(false);
        notifier_->deleteLater();
        notifier_ = nullptr;
    }
    if (fd_ >= 0) {
        close(fd_);
        fd_ = -1;
    }
}
