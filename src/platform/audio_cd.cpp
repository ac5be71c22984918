#include "platform/audio_cd.h"

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <linux/cdrom.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

QStringList OpticalDrives() {
    QStringList drives;
    for (const QString& name : QDir(QStringLiteral("/dev")).entryList({QStringLiteral("sr*")}, QDir::System))
        drives << QStringLiteral("/dev/") + name;
    if (drives.isEmpty() && QFile::exists(QStringLiteral("/dev/cdrom"))) drives << QStringLiteral("/dev/cdrom");
    return drives;
}

bool HoldsAudioDisc(const QString& device) {
    // Without blocking: a drive without a disc answers at once, and an open
    // tray is not closed by asking.
    const int fd = ::open(QFile::encodeName(device).constData(), O_RDONLY | O_NONBLOCK);
    if (fd < 0) return false;
    bool audio = false;
    if (::ioctl(fd, CDROM_DRIVE_STATUS, CDSL_CURRENT) == CDS_DISC_OK) {
        const int disc = ::ioctl(fd, CDROM_DISC_STATUS, 0);
        audio = disc == CDS_AUDIO || disc == CDS_MIXED;
    }
    ::close(fd);
    return audio;
}

}  // namespace

QString FindAudioCd(const QStringList& devices) {
    for (const QString& d : devices.isEmpty() ? OpticalDrives() : devices)
        if (HoldsAudioDisc(d)) return d;
    return {};
}

QString AudioCdSource(const QString& device) {
    // cdda://DEVICE#TRACK: the disc's first track.
    return QStringLiteral("cdda://") + device + QStringLiteral("#1");
}
