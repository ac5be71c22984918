// One clock per user and profile folder. The first clock listens on a local
// socket in the user's private runtime folder; a later start connects, hands
// over its request (raise the clock, or start or stop a countdown) and ends.
//
// Only the same user may talk to the clock: the socket lives in a folder only
// the user can enter, the socket file is the user's alone, and every peer's
// user id is checked on the connection itself. Anything on the socket that
// is not one well-formed request line is ignored. Starts at the same instant
// are put in a row by a lock file, so that exactly one of them listens.
#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

class LocalConnection;
class QSocketNotifier;
class QTimer;

struct InstanceRequest {
    enum Kind { Raise, Timer, LoadSettingsFile, ImportCalendar };
    Kind kind = Raise;
    int unitFlag = 0;        // Timer: 16, 32, 64 or 128
    // Timer: seconds, 0..90,000,000 (0 stops); LoadSettingsFile: category bits;
    // ImportCalendar: the alarms' group 0..9, or -1 for the first with room
    std::int64_t value = 0;
    QString path;            // LoadSettingsFile, ImportCalendar: absolute path of the file
    bool operator==(const InstanceRequest&) const = default;
};

// The wire form: one line "MARVOLIN/1 RAISE", "MARVOLIN/1 TIMER <unit> <seconds>"
// or "MARVOLIN/1 LOAD <category bits> <path as UTF-8 in hexadecimal>", or
// "MARVOLIN/1 ICS <group + 1> <path in hexadecimal>" (the
// hexadecimal form keeps blanks and line breaks of a path off the line).
QByteArray EncodeInstanceRequest(const InstanceRequest& r);
std::optional<InstanceRequest> DecodeInstanceRequest(const QByteArray& line);

class SingleInstance : public QObject {
    Q_OBJECT
public:
    // Failed: no socket could be made or listened on; the caller starts
    // without the hand-over (the profile lock still keeps a second clock
    // away). NoAnswer: a clock of the profile seems to listen but does not
    // answer; the caller must not start a second one.
    enum class Claim { Primary, HandedOver, Failed, NoAnswer };

    explicit SingleInstance(const QString& profileDir, QObject* parent = nullptr);
    ~SingleInstance() override;

    // Becomes the clock of the profile (and starts listening), or hands
    // `request` to the clock that runs.
    // With `serve` false a Primary claim binds and listens but takes no
    // connection until Serve(): the claim may then run on another thread,
    // before the program's event loop exists (a start asking meanwhile waits
    // in the socket's queue).
    Claim ClaimOrHandOver(const InstanceRequest& request, bool serve = true);
    // Starts taking connections after a Primary claim made without serving;
    // called on this object's thread, once it has an event dispatcher.
    void Serve();
    // Hands `request` to the clock that runs, without ever becoming the
    // clock: Sent, NoClock (nobody listens), or NotTaken (a clock listens but
    // the request could not be handed over).
    enum class Delivery { Sent, NoClock, NotTaken };
    Delivery SendToRunning(const InstanceRequest& request);

    // The socket this start listens on or looks for first: in the user's
    // private runtime folder when the path fits a socket address, else in a
    // folder of a fixed row under the temporary folder (then under /tmp),
    // else in a fresh private folder made for it. The listening clock
    // records its socket in the profile (kSocketRecord, the user's alone),
    // where every later start looks first, whatever folder it would choose.
    QString SocketPath() const { return socketPath_; }
    static constexpr const char* kSocketRecord = "clock.socket";
    // The user's private runtime folder ($XDG_RUNTIME_DIR, or a folder of
    // our own under the temporary folder, checked to be the user's and 0700).
    // A name in the temporary folder that another user took first is passed
    // over for the next one in a fixed row, so every start finds the same.
    static QString RuntimeFolder();
    // Connections held at once; past it the oldest is dropped.
    static constexpr int kMaxConnections = 16;
    int ConnectionCount() const { return int(connections_.size()); }
    // Listens anew when the socket file is no longer the one this clock
    // made (a clean-up of the folder removed it); runs every 30 seconds.
    void CheckSocketFile();

signals:
    void requestReceived(const InstanceRequest& request);

private:
    bool Listen();
    bool BindAndListen();  // the socket alone, without its notifier
    void StopListening();
    void OnAcceptable();
    void Adopt(int fd);
    void Drop(LocalConnection* connection);

    // The socket recorded in the profile by the clock that listens, when the
    // record and the socket's folder are the user's alone; else empty.
    QString RecordedSocket() const;
    void RecordSocket() const;

    QString profileDir_;
    QString socketPath_;
    QString madeFolder_;  // a fresh folder made for the socket, removed with this object
    // The listening socket is the clock's own: it is never closed by an
    // accept error (no descriptors left), and it is made again when its
    // file disappears.
    int listenFd_ = -1;
    unsigned long long listenInode_ = 0;
    QSocketNotifier* notifier_ = nullptr;
    QTimer* resume_ = nullptr;
    QTimer* watch_ = nullptr;
    QList<LocalConnection*> connections_;  // oldest first
};

// True when the peer of a connected local socket runs as this user.
bool PeerIsSameUser(std::intptr_t socketDescriptor);
