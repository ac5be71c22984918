// The real players on Qt Multimedia. They live in the media module, which the
// program loads on the first play (platform/gui/media_module); the program's
// own MakeMediaPlayer() and MakeSoundPlayer() hand their calls on to them.
#pragma once

#include "platform/gui/media_player.h"
#include "platform/gui/sound_player.h"

#include <memory>

// The slot players: a QMediaPlayer per slot, a video window for pictures.
std::unique_ptr<MediaPlayer> MakeQtMediaPlayer();
// The short-sound player on the default audio output.
std::unique_ptr<SoundPlayer> MakeQtSoundPlayer();
