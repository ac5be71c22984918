// One connection over a local (AF_UNIX) stream socket, with what the clock's
// single-instance hand-over needs and nothing more: the clock's side reads one
// line from the event loop, and a second start connects and writes within
// bounded waits, without an event loop.
//
// The descriptor is the connection's own, close-on-exec and non-blocking; it
// is closed when the connection is closed or destroyed.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <memory>

class QSocketNotifier;

class LocalConnection : public QObject {
    Q_OBJECT
public:
    // Takes over `fd`, a connected stream socket (an accepted one, say).
    explicit LocalConnection(int fd, QObject* parent = nullptr);
    ~LocalConnection() override;
    LocalConnection(const LocalConnection&) = delete;
    LocalConnection& operator=(const LocalConnection&) = delete;

    // Connected; NobodyListens: no socket file at the path, or one that nobody
    // listens on (left by a process that ended); Failed: anything else, among
    // it a listener whose queue stayed full for the whole wait.
    enum class Reach { Connected, NobodyListens, Failed };
    // Connects to the socket file at `path`, waiting at most `timeoutMs` for
    // room in the listener's queue. Null unless `reach` is Connected.
    static std::unique_ptr<LocalConnection> Connect(const QString& path, int timeoutMs, Reach* reach);

    int Descriptor() const { return fd_; }
    // Sends all of `data`, waiting at most `timeoutMs` for room; false when it
    // could not (the peer went, or read nothing meanwhile).
    bool Write(const QByteArray& data, int timeoutMs);
    // Reads, now and then from the event loop, until one line of at most
    // `maxLine` bytes, its line break included, has come: lineReceived then.
    // ended instead when the peer closes, a read fails, or `maxLine` bytes
    // come without a line break. One of the two is emitted, once; nothing
    // is read after it.
    void ReadOneLine(qsizetype maxLine);
    // Frees the descriptor at once (not only when the object goes).
    void Close();

signals:
    void lineReceived(const QByteArray& line);
    void ended();

private:
    void OnReadable();

    int fd_ = -1;
    qsizetype maxLine_ = 0;
    QByteArray received_;
    QSocketNotifier* notifier_ = nullptr;
};
