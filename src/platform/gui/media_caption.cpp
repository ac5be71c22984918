// The video window's caption (declared with the media player). The media
// module builds this file in as well, since its players set the caption.
#include "platform/gui/media_player.h"

#include <QFileInfo>
#include <QUrl>

QString MediaCaption(const QString& file) {
    const QString suffix = QStringLiteral(" - マルボリン");
    const QUrl url(file, QUrl::StrictMode);
    const bool hasScheme = url.isValid() && url.scheme().size() > 1;
    if (hasScheme || file.size() <= 3) return file + suffix;
    return QFileInfo(file).absoluteFilePath() + suffix;
}
