// A "delay" lock on sleep from the login manager (logind's Inhibit on the
// system bus; MARVOLIN_LOGIN1_BUS=session asks on the session bus, where the
// tests' stand-in answers): while the clock holds it, the computer waits a
// moment before it sleeps, so that the clock can arm its wake first. The lock
// is the file descriptor logind hands out; closing it releases the lock.
#pragma once

#include <QString>

class SleepInhibitor {
public:
    SleepInhibitor() = default;
    ~SleepInhibitor() { Release(); }
    SleepInhibitor(const SleepInhibitor&) = delete;
    SleepInhibitor& operator=(const SleepInhibitor&) = delete;

    // Takes the lock when it is not held; false when the login manager
    // gave none (no such service, or it refused).
    bool Take();
    void Release();
    bool Held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};
