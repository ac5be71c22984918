// Playing or opening what an alarm or the timer names: sound, MIDI and video
// files go to the owner's media player slot; programs, shortcuts, folders,
// drives, documents and web addresses go to the desktop. Also the players'
// end-of-playback handling (a repeating owner starts its file again) and the
// stop of every player.
#pragma once

#include "alarm/alarm_entry.h"
#include "alarm/timer_values.h"
#include "platform/gui/media_player.h"
#include "platform/gui/shell_open.h"

#include <QString>
#include <functional>

struct PlayOrOpenArgs {
    QString file;
    int videoSize = 2;       // 0..3; negative: leave a video window as it opens
    int openWithApp = 0;     // open media with the desktop's application instead
    QString param;           // program parameters, or the verb of a document
    int windowState = 0;     // 0 normal, 1 maximised, 2 minimised, 3 minimised without activation
    int restart = 1;         // 1: a player already in the slot is replaced; 0: a second call stops it
    int volume = 1000;       // 0..1000
    int clockX = 0, clockY = 0;  // the clock's position, where a video window opens
};

PlayOrOpenArgs AlarmPlayArgs(const AlarmEntry& e, int restart, int volume);
PlayOrOpenArgs TimerPlayArgs(const TimerValues& t, int restart, int volume);

// Returns the category that was handled (1-3 media, 4-6 or -1 desktop), 0
// when nothing was done. With `failure`, a file that is missing, cannot be
// played or cannot be opened is described there (in a sentence for the
// user); it stays empty otherwise, also for an empty file name.
int PlayOrOpen(MediaPlayer& media, Shell& shell, int slot, const PlayOrOpenArgs& args, QString* failure = nullptr);

// Who owns the players, for the end-of-playback handling.
struct PlayerOwners {
    const AlarmTable* alarms = nullptr;
    const TimerValues* timer = nullptr;
    int clockX = 0, clockY = 0;
    // The dialogs' test play ended: their play buttons show "play" again.
    std::function<void()> testPlayEnded;
};

// A player reported a new mode. At the end of playback a repeating alarm or
// timer starts its file again from the start; anything else is closed.
void OnPlayerMode(MediaPlayer& media, Shell& shell, int slot, PlayerMode mode, const PlayerOwners& owners);

// Stops and closes every player: the alarms', the timer's, the spare and the test play.
void StopAllPlayers(MediaPlayer& media);
