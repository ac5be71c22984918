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

    // `fallbackFolder` (the private runtime folder) holds the lock when the
    // profile can hold no lock file at all (a read-only profile without one).
    explicit ProfileLock(const QString& profileDir, const QString& fallbackFolder = QString());
    ~ProfileLock();
    ProfileLock(const ProfileLock&) = delete;
    ProfileLock& operator=(const ProfileLock&) = delete;

    // Held: this process holds the lock. HeldByOther: a running process does.
    // Unavailable: no lock file can be had, in the profile or the fallback
    // folder, or the profile's is a link.
    State state() const { return state_; }
    QString FilePath() const { return path_; }
    // The lock in `fallbackFolder` that stands for the profile's own.
    static QString FallbackPath(const QString& profileDir, const QString& fallbackFolder);

private:
    QString path_;
    int fd_ = -1;
    State state_ = State::Unavailable;
};
