// A "delay" lock on sleep from the login manager (logind's Inhibit on the
// system bus; MARVOLIN_LOGIN1_BUS=session asks on the session bus, where the
// tests' stand-in answers): while the clock holds it, the computer waits a
// moment before it sleeps, so that the clock can arm its wake first. The lock
// is the file descriptor logind hands out; closing it releases the lock.
//
// The request is sent without waiting for its answer, so that a login
// manager that is slow to answer (on resume, say) never holds up the clock.
#pragma once

#include <QObject>

class SleepInhibitor : public QObject {
    Q_OBJECT
public:
    explicit SleepInhibitor(QObject* parent = nullptr) : QObject(parent) {}
    ~SleepInhibitor() override { Release(); }

    // Asks for the lock when it is neither held nor asked for; false when
    // there is no bus to ask on.
    bool Take();
    // Lets the lock go, and one still asked for as soon as it comes.
    void Release();
    bool Held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
    bool asked_ = false;   // a request is on its way
    bool wanted_ = false;  // the lock is wanted when the answer comes
};
