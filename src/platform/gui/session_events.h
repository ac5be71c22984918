// The events of the user's session that the clock answers:
// - the computer going to sleep and waking up (logind's PrepareForSleep on
//   the system bus; MARVOLIN_LOGIN1_BUS=session listens on the session bus,
//   where tests send it); without the login manager, a resume is found from
//   the time the monotonic clock missed (it stands still while the computer
//   sleeps), looked at whenever the kernel reports the wall clock moved,
//   which it does on every resume;
// - the end of the desktop session (the session manager's save request, and
//   the application quitting);
// - SIGTERM, SIGINT and SIGHUP, turned into an ordinary event through a
//   self-pipe, so that a stopped or logged-out clock shuts down like a
//   closed one and saves its settings;
// - the computer's clock being set (a timer that the kernel cancels when the
//   wall clock jumps) and its time zone changing (/etc/localtime replaced);
// - SIGUSR1, once ListenForClockSkip was called: a test asks a clock started
//   at a chosen time to move forward instead of waiting in real time.
#pragma once

#include <QObject>

#include <cstdint>

class QSocketNotifier;

class SessionEvents : public QObject {
    Q_OBJECT
public:
    explicit SessionEvents(QObject* parent = nullptr);
    ~SessionEvents() override;

    // True when the sleep notice is connected (logind answered on its bus).
    bool SleepNoticeAvailable() const { return sleepNotice_; }
    // Turns SIGUSR1 into clockSkipRequested (otherwise it ends the process).
    void ListenForClockSkip();

signals:
    void aboutToSleep();
    void resumed();
    // The session ends, or a termination signal arrived: save and quit.
    void endOfSession();
    void terminateRequested();
    // The computer's clock was set or its time zone changed.
    void timeChanged();
    // SIGUSR1 arrived after ListenForClockSkip.
    void clockSkipRequested();

private slots:
    void OnPrepareForSleep(bool start);

private:
    void OnSignalPipe();
    void ArmClockWatch();
    void OnClockWatch();
    QSocketNotifier* notifier_ = nullptr;
    QSocketNotifier* clockNotifier_ = nullptr;
    int clockFd_ = -1;
    bool sleepNotice_ = false;
    bool sleepAnnounced_ = false;   // PrepareForSleep(true) came, (false) not yet
    std::int64_t sleptMs_ = 0;      // time spent asleep since boot, as last seen
    bool skipListened_ = false;
};
