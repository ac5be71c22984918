// The running clock's hold on its profile folder: a lock on a file in the
// folder, taken at the start and kept until the process ends (the system
// drops it with the process, however it ends). A second clock on the same
// profile never opens its store while the lock is held, whatever became of
// the single-instance socket.
#pragma once

#include <QString>

class ProfileLock {
public:
    enum class State { Held, HeldByOther, Unavailable };

    explicit ProfileLock(const QString& profileDir);
    ~ProfileLock();
    ProfileLock(const ProfileLock&) = delete;
    ProfileLock& operator=(const ProfileLock&) = delete;

    // Held: this process holds the lock. HeldByOther: a running process does.
    // Unavailable: the lock file cannot be made (a folder the user may not
    // write, where no store can be written either).
    State state() const { return state_; }
    QString FilePath() const { return path_; }

private:
    QString path_;
    int fd_ = -1;
    State state_ = State::Unavailable;
};
