// The desktop's screen saver over D-Bus (org.freedesktop.ScreenSaver on the
// session bus): is one there, is it running, wake it (an alarm that asks for
// it, and the timer's end), start it (the main menu's command), show the
// screen (an alarm that woke the computer). Without the service every answer
// is "no" and every action but the last does nothing.
//
// Only Qt Core types appear here; the real one is made by MakeScreenSaver() in
// the window library, and tests stand a fake behind the same interface.
#pragma once

#include <memory>

class ScreenSaver {
public:
    virtual ~ScreenSaver() = default;
    // A screen saver service is present on the desktop.
    virtual bool IsConfigured() const = 0;
    // The screen saver is showing now.
    virtual bool IsRunning() const = 0;
    // When the screen saver is showing: ends it as user activity would and
    // leaves it enabled for later. Does nothing when it is not showing.
    virtual void Wake() = 0;
    // Starts the screen saver now; true when the service accepted it.
    virtual bool Start() = 0;
    // Turns the screen on for a message that must be seen (an alarm that
    // woke the computer): user activity for the screen saver, or, without
    // one, the login manager's idle hint of this session cleared.
    virtual void ShowScreen() = 0;
};

std::unique_ptr<ScreenSaver> MakeScreenSaver();
