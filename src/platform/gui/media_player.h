// Players for the sound and video files that alarms, the countdown timer and
// the test buttons of the dialogs play. Each owner has a slot: alarm i uses
// slot i (0-based), and three fixed slots serve the timer, a spare use and the
// dialogs' test play. A slot holds at most one player; a video gets its own
// small window, placed at the clock and kept on the clock's monitor.
//
// The player tells its listener about changes of its mode (above all the end
// of playback, on which a repeating owner starts the file again) and about
// its position. Stopping or closing a slot from the program never sends a
// notification, so a repeating alarm ends when it is stopped. A file that
// cannot be opened or decoded closes its slot without a notification: it is
// silent and the slot is empty afterwards.
//
// Only Qt Core types appear here, so that the alarm and timer logic can use a
// MediaPlayer& and their tests a fake. MakeMediaPlayer() in the window library
// makes the program's player, which loads the real one (Qt Multimedia with a
// QVideoWidget for pictures) from the media module on its first play
// (platform/gui/media_module.h).
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

// Player modes as the notifications report them (the numbers are the ones the
// alarm code compares with).
enum class PlayerMode : int {
    NotReady = 524,
    Stopped = 525,   // playback reached its end
    Playing = 526,
    Seeking = 528,   // not reported by the current player; handled for completeness
    Paused = 529,
    Open = 530,      // loaded, not yet playing
};

// Everything one play needs.
struct MediaPlayRequest {
    QString file;             // path of the file (or a URL)
    int volume = 1000;        // 0..1000 (values outside are clamped)
    // Zoom of a video picture in percent: 25, 50, 100 or 200. A negative value
    // leaves the video window at its natural size and place (the caller's
    // videoSize < 0).
    int videoZoomPercent = 100;
    // Top-left corner for a video window, in screen pixels: the main clock
    // window's position. The window is pulled back onto the monitor that holds
    // this point.
    int clockX = 0;
    int clockY = 0;
};

// Zoom in percent for a stored video size index: 0 25 %, 1 50 %, 2 100 %,
// 3 200 %; any larger index 100 %; a negative index -1 (leave the window alone).
inline int VideoZoomPercent(int videoSize) {
    if (videoSize < 0) return -1;
    switch (videoSize) {
    case 0: return 25;
    case 1: return 50;
    case 3: return 200;
    default: return 100;
    }
}

class MediaPlayer {
public:
    // Fixed slots besides the alarms' 0..count-1.
    static constexpr int TimerSlot = -1;
    static constexpr int SpareSlot = -2;
    static constexpr int TestSlot = -3;

    using ModeListener = std::function<void(int slot, PlayerMode mode)>;
    // Position and length in milliseconds; the length is 0 until known.
    using PositionListener = std::function<void(int slot, std::int64_t positionMs, std::int64_t lengthMs)>;

    virtual ~MediaPlayer() = default;

    // Opens the file in the slot and starts it: volume, video zoom and window
    // placement from the request, the window's caption from MediaCaption().
    // An existing player in the slot is closed first. Returns false, with the
    // slot left empty, when nothing could be started (empty path, missing
    // file). Decoding errors found later close the slot silently.
    virtual bool Play(int slot, const MediaPlayRequest& request) = 0;

    // True while the slot holds a player (loading, playing or paused): the
    // "window is enabled" test of the callers. A player that ended, failed,
    // was closed, or whose window the user closed, is gone.
    virtual bool IsActive(int slot) const = 0;

    // Stops and closes the slot's player and its window; no notification.
    virtual void Close(int slot) = 0;
    // Closes every slot.
    virtual void CloseAll() = 0;
    // True when any slot holds a player.
    virtual bool AnyActive() const = 0;

    // Tells a loaded player to play (the answer to a seeking notification).
    virtual void Resume(int slot) = 0;

    // Length of the slot's media in milliseconds, 0 while unknown or empty.
    virtual std::int64_t LengthMs(int slot) const = 0;
    // True once the slot's media is known to carry a picture.
    virtual bool HasVideo(int slot) const = 0;

    // Notifications arrive on the GUI thread from the event loop, never from
    // inside a call of this interface.
    virtual void SetModeListener(ModeListener listener) = 0;
    virtual void SetPositionListener(PositionListener listener) = 0;
};

// The video window's caption: the file's absolute path, unless the text has a
// URL scheme or is at most 3 characters, then the text as given; followed by
// " - マルボリン".
QString MediaCaption(const QString& file);

// The program's players: empty until the first play, which loads the media
// module; without the module they stay empty and every play returns false.
// Needs a running QApplication and its event loop.
std::unique_ptr<MediaPlayer> MakeMediaPlayer();
