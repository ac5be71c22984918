// The desktop's sound theme: the named sounds of the freedesktop theme
// ("alarm-clock-elapsed", "bell", "complete"), looked for in the sounds
// folder of every XDG data folder, as the desktop's own players find them.
#pragma once

#include <QString>
#include <QStringList>

// The XDG data folders in their order of precedence: XDG_DATA_HOME (else
// ~/.local/share), then XDG_DATA_DIRS (else /usr/local/share and /usr/share).
QStringList XdgDataFolders();

// The file of sound `name` in the freedesktop theme's stereo folder under the
// first of `dataFolders` that has one (.oga, .ogg or .wav, in that order);
// empty when none has it.
QString SoundThemeFile(const QString& name, const QStringList& dataFolders);

// The user's music folder (XDG_MUSIC_DIR), else the home folder.
QString MusicFolderOrHome();
