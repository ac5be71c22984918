// What the program and its media module (marvolin-media.so) agree on: the
// module's file name and its C entry points. The module holds the real sound
// and media players on Qt Multimedia, so that the sound libraries are loaded
// only when the clock first plays something (platform/gui/media_module).
//
// Both sides are built together from this file and hand each other C++
// objects, so they must come from the same build: the program refuses a
// module whose version string differs from its own.
#pragma once

#include <QtGlobal>

class MediaPlayer;
class SoundPlayer;

#ifndef MARVOLIN_VERSION
#error "MARVOLIN_VERSION must be defined for the program and the media module alike"
#endif

namespace media_module {

inline constexpr char kFileName[] = "marvolin-media.so";

// The program's version and the Qt release it was built with: the players'
// interfaces carry Qt types.
inline constexpr char kVersion[] = MARVOLIN_VERSION " Qt " QT_VERSION_STR;

// Entry points, by name and type. A made player belongs to the caller, who
// deletes it through its virtual destructor.
inline constexpr char kVersionEntry[] = "marvolin_media_version";
inline constexpr char kMakeMediaPlayerEntry[] = "marvolin_media_make_media_player";
inline constexpr char kMakeSoundPlayerEntry[] = "marvolin_media_make_sound_player";
using VersionFunction = const char* (*)();
using MakeMediaPlayerFunction = MediaPlayer* (*)();
using MakeSoundPlayerFunction = SoundPlayer* (*)();

}  // namespace media_module
