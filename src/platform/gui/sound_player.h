// Short sounds for the time signal and the clock's event sounds: one sound at
// a time, started without waiting, and a new sound cuts the one still playing.
// The waiting form plays a sound to its end but never longer than a time
// limit, so that a broken or endless file cannot hold up the exit or the
// suspend of the computer.
//
// Only Qt Core types appear here, so that the logic of the time signal can hold
// a SoundPlayer& and its tests can stand a fake in its place. MakeSoundPlayer()
// in the window library makes the program's player, which loads the real one
// (Qt Multimedia) from the media module on its first sound
// (platform/gui/media_module.h).
#pragma once

#include <QString>
#include <memory>

class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;

    // Starts `file` and returns at once; whatever was playing stops. An empty
    // path or a file that does not exist is silent and returns false (nothing
    // was started). A file that exists but cannot be decoded stays silent too;
    // that is found out while it loads, so the call still returns true.
    virtual bool Play(const QString& file) = 0;

    // Plays `file` and returns when it has ended, or after `limitMs`
    // milliseconds at the latest (the sound is then cut). Returns false when
    // nothing could be started, as Play does.
    virtual bool PlayAndWait(const QString& file, int limitMs) = 0;

    // Cuts the current sound, if any.
    virtual void Stop() = 0;

    // True while a sound is loading or playing.
    virtual bool IsPlaying() const = 0;
};

// Time limit of the waiting form when the caller has no better figure.
inline constexpr int kSoundWaitLimitMs = 10000;

// The program's player on the default audio output: silent until the first
// sound, which loads the media module; without the module it stays silent and
// every play returns false. Needs a running QGuiApplication (or QApplication)
// and its event loop.
std::unique_ptr<SoundPlayer> MakeSoundPlayer();
