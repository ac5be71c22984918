// Turns the file names of alarms, the timer and the time signal into player
// sources.
#include "platform/gui/media_source.h"

#include <QFileInfo>

namespace media_source {

QUrl LocalSource(const QString& file) {
    if (file.trimmed().isEmpty()) return {};
    QString path = file;
    const QUrl asUrl(file, QUrl::StrictMode);
    // "file:" URLs name local files; any other scheme of two or more letters
    // is a network source. One-letter "schemes" are drive letters of paths
    // carried over from other computers and simply do not exist here.
    // An audio CD in a drive of this computer.
    if (asUrl.isValid() && asUrl.scheme() == QLatin1String("cdda")) return asUrl;
    if (asUrl.isValid() && asUrl.scheme().size() > 1) {
        if (!asUrl.isLocalFile()) return {};
        path = asUrl.toLocalFile();
    }
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile()) return {};
    return QUrl::fromLocalFile(info.absoluteFilePath());
}

}  // namespace media_source
