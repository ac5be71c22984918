// Ending the user's session and the computer's power actions: stand-by
// (suspend), power off, reboot and log off. Suspend, power off and reboot go to
// the login manager (org.freedesktop.login1), whose "can" answers stand for the
// right to do them; log off goes to the desktop's session manager, with the
// login manager's session end as the last way. Without the service, or without
// the right, an action does nothing and returns false.
//
// The login manager lives on the system bus. MARVOLIN_LOGIN1_BUS=session
// points it at the session bus instead, where the tests run a recording
// stand-in, so that no test can reach the real login manager.
//
// Only Qt Core types appear here; the real session is made by MakeSession() in
// the window library, and tests stand a fake behind the same interface.
#pragma once

#include <QString>
#include <memory>

// The numbers are the alarm's `Action` values and the power commands' order.
enum class PowerAction : int { Suspend = 1, PowerOff = 2, Reboot = 3, LogOff = 4 };

class Session {
public:
    virtual ~Session() = default;
    // Whether the user may run the action now, without being asked for a
    // password (the actions never ask).
    virtual bool Can(PowerAction action) const = 0;
    // Runs the action when Can() allows it; true when the service accepted it.
    virtual bool Run(PowerAction action) = 0;
    // The user's logon name, for the log-off question.
    virtual QString LogonName() const = 0;
    // Why the action cannot be done or was not accepted, in a sentence for
    // the user (after Can() or Run() said false).
    virtual QString Refusal(PowerAction action) const {
        (void)action;
        return QStringLiteral("この操作はできません。");
    }
};

std::unique_ptr<Session> MakeSession();
