// The media module (marvolin-media.so): the real sound and media players on
// Qt Multimedia, kept out of the program so that Qt Multimedia and the sound
// libraries behind it are loaded only when the clock first plays something.
// The program's players (MakeMediaPlayer, MakeSoundPlayer) load it on their
// first play and hand every call on to the players it makes.
//
// The module is looked for beside the program (the build folder) and then in
// the installed folder; the first file found is the one used. Before it is
// loaded it is checked (platform/gui/media_module_file): its owner and
// rights and those of its folders, a complete ELF file for this machine, the
// build id of this program's module; it is then loaded from the descriptor
// that was checked. A module that fails a check, cannot be loaded, lacks its
// entry points or gives another version is refused with one message, and the
// players stay silent.
#pragma once

#include "platform/gui/media_player.h"
#include "platform/gui/sound_player.h"

#include "platform/gui/media_module_file.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

// The folders the program looks in for its module, in order: its own folder,
// then the installed module folder (its absolute path as built; and, for a
// program that runs from an installed bin folder under another root, the
// module folder relative to it, ../lib/marvolin with the usual folders).
QStringList MediaModuleFolders(const QString& programFolder);

class MediaModule {
public:
    using Report = std::function<void(const QString& message)>;

    // Looks in `folders` for the module; a refusal goes to `report` (standard
    // error when none is given).
    // `buildId`: the build id the module must carry (this program's own
    // module's by default).
    explicit MediaModule(QStringList folders, Report report = {}, QByteArray buildId = kMediaModuleBuildId);
    MediaModule(const MediaModule&) = delete;
    MediaModule& operator=(const MediaModule&) = delete;

    // The program's module, in MediaModuleFolders() of the running program.
    static MediaModule& Program();

    // Loads the module on the first call and answers from then on as that
    // call did: true when its players can be made. A refusal is reported once.
    bool Load();

    // New real players from the module, loading it first; null when it is
    // refused.
    std::unique_ptr<MediaPlayer> MakeMediaPlayer();
    std::unique_ptr<SoundPlayer> MakeSoundPlayer();

private:
    QString Refusal();

    enum class State { NotTried, Loaded, Refused };
    State state_ = State::NotTried;
    QStringList folders_;
    Report report_;
    QByteArray buildId_;
    // Never unloaded: the players it made may live until the program ends.
    void* library_ = nullptr;
    MediaPlayer* (*makeMediaPlayer_)() = nullptr;
    SoundPlayer* (*makeSoundPlayer_)() = nullptr;
};

// The program's players on `module`: they load it on the first play.
std::unique_ptr<MediaPlayer> MakeMediaPlayer(MediaModule& module);
std::unique_ptr<SoundPlayer> MakeSoundPlayer(MediaModule& module);
