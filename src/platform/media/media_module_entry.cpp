// The media module's C entry points (named in platform/gui/media_module_abi.h);
// everything else in the module stays hidden.
#include "platform/gui/media_module_abi.h"
#include "platform/media/qt_players.h"

#include <type_traits>

extern "C" {

Q_DECL_EXPORT const char* marvolin_media_version() { return media_module::kVersion; }

Q_DECL_EXPORT MediaPlayer* marvolin_media_make_media_player() { return MakeQtMediaPlayer().release(); }

Q_DECL_EXPORT SoundPlayer* marvolin_media_make_sound_player() { return MakeQtSoundPlayer().release(); }

}  // extern "C"

static_assert(std::is_same_v<decltype(&marvolin_media_version), media_module::VersionFunction>);
static_assert(std::is_same_v<decltype(&marvolin_media_make_media_player), media_module::MakeMediaPlayerFunction>);
static_assert(std::is_same_v<decltype(&marvolin_media_make_sound_player), media_module::MakeSoundPlayerFunction>);
