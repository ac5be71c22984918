// Shared by the sound and media players: which files they accept and how a
// path becomes the source URL of a Qt Multimedia player. The media module
// builds it in for its real players; the program asks it before it loads the
// module, so that a file that is not there never loads the sound libraries.
#pragma once

#include <QString>
#include <QUrl>

namespace media_source {

// The local file a player should open, or an empty URL when there is nothing
// to play: an empty text, a file that does not exist, a folder, or a URL of a
// network scheme (the clock plays only files on this computer).
QUrl LocalSource(const QString& file);

}  // namespace media_source
