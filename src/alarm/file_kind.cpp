#include "alarm/file_kind.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

namespace {

struct NameRule {
    int code;
    const char* const* names;  // null-terminated list of upper-case substrings
};

// The name tests in the order they are tried; the first match wins.
constexpr const char* kWav[] = {".WAV", nullptr};
constexpr const char* kAiff[] = {".AC3", ".AIF", ".AIFC", ".AIFF", ".AIFF1", nullptr};
constexpr const char* kAu[] = {".AU", nullptr};
constexpr const char* kSnd[] = {".SND", nullptr};
constexpr const char* kMp3[] = {".MP3", ".MP3U", ".M3U", nullptr};
constexpr const char* kWma[] = {".WMA", nullptr};
constexpr const char* kMp4[] = {".MP4", ".M4A1", ".M4B1", nullptr};
constexpr const char* kBwf[] = {".BWF", nullptr};
constexpr const char* kMid[] = {".MID", nullptr};
constexpr const char* kMidi[] = {".MIDI", nullptr};
constexpr const char* kRmi[] = {".RMI", nullptr};
constexpr const char* kAvi[] = {".AVI", nullptr};
constexpr const char* kMov[] = {".MOV", ".QT", ".MOV1", ".MOD2", nullptr};
constexpr const char* kWm[] = {".WM", ".WMA", ".WMV", ".WMX", ".WAX", ".WMP", ".MVX", nullptr};
constexpr const char* kAsf[] = {".INF", ".ASF", ".ASX", ".LSF", ".LSX", ".IVF", ".DAT", nullptr};
constexpr const char* kRa[] = {".RA", ".RM", ".RAM", ".RMM", nullptr};
constexpr const char* kMpeg[] = {".MPEG", ".MPE", ".MPG", ".MPV", ".MP2", ".M1V", ".MPV2",
                                 ".MPA", ".MP41", ".MPEG3", ".MPG3", nullptr};
constexpr const char* kTs[] = {".M2TS", ".MTS", nullptr};
constexpr const char* kExe[] = {".EXE", nullptr};
constexpr const char* kCom[] = {".COM", nullptr};
constexpr const char* kBat[] = {".BAT", nullptr};
constexpr const char* kLnk[] = {".LNK", nullptr};
// A desktop entry is this platform's shortcut to a program.
constexpr const char* kDesktop[] = {".DESKTOP", nullptr};
// The free formats of this platform's sounds (the desktop's sound theme is Ogg).
constexpr const char* kOgg[] = {".OGG", ".OGA", ".OPUS", ".FLAC", nullptr};

constexpr NameRule kRules[] = {
    {11, kWav},  {13, kAiff}, {14, kAu},  {15, kSnd}, {16, kMp3}, {17, kWma}, {18, kMp4},
    {19, kBwf},  {21, kMid},  {22, kMidi}, {23, kRmi}, {31, kAvi}, {32, kMov}, {34, kWm},
    {35, kAsf},  {36, kRa},   {33, kMpeg}, {38, kTs},  {41, kExe}, {42, kCom}, {43, kBat},
    {51, kLnk},  {51, kDesktop}, {12, kOgg},
};

// The path of a mount point, or empty when the path is not the root of a
// mounted file system.
QString MountRootOf(const QString& path) {
    const QFileInfo info(path);
    if (!info.isDir()) return {};
    const QString canonical = info.canonicalFilePath();
    if (canonical.isEmpty()) return {};
    const QStorageInfo storage(canonical);
    if (!storage.isValid()) return {};
    return QDir::cleanPath(storage.rootPath()) == canonical ? canonical : QString();
}

// What the kernel says of the block device behind a mount: removable media
// (memory sticks, card readers) have "removable" set on the whole disk.
bool DeviceIsRemovable(const QByteArray& device) {
    if (!device.startsWith("/dev/")) return false;
    const QString name = QFileInfo(QString::fromLocal8Bit(device)).canonicalFilePath().section('/', -1);
    if (name.isEmpty()) return false;
    const QString sys = QFileInfo(QStringLiteral("/sys/class/block/") + name).canonicalFilePath();
    if (sys.isEmpty()) return false;
    for (const QString& dir : {sys, QFileInfo(sys).path()}) {
        QFile f(dir + QStringLiteral("/removable"));
        if (f.open(QIODevice::ReadOnly)) return f.readAll().trimmed() == "1";
    }
    return false;
}

int DriveCodeOf(const QString& mountRoot) {
    const QStorageInfo storage(mountRoot);
    bool removable = DeviceIsRemovable(storage.device());
    // Desktops mount plugged-in media below these folders.
    if (mountRoot.startsWith(QStringLiteral("/media/")) || mountRoot.startsWith(QStringLiteral("/run/media/")))
        removable = true;
    return DriveKindCode(QString::fromLatin1(storage.fileSystemType()), removable);
}

// A program on this platform is a file the user may execute; only names
// without a document extension (or a shell script) count, so that a
// document on a file system that marks everything executable stays a document.
bool IsProgramFile(const QFileInfo& info) {
    if (!info.isFile() || !info.isExecutable()) return false;
    const QString suffix = info.suffix().toLower();
    return suffix.isEmpty() || suffix == QLatin1String("sh") || suffix == QLatin1String("appimage");
}

}  // namespace

int FileKindByName(const QString& path) {
    if (path.isEmpty()) return 0;
    const QString upper = path.toUpper();
    for (const NameRule& rule : kRules)
        for (const char* const* n = rule.names; *n; ++n)
            if (upper.contains(QLatin1String(*n))) return rule.code;
    return -1;
}

int FileKind(const QString& path) {
    const int byName = FileKindByName(path);
    if (byName >= 0) return byName;
    if (path.contains(QLatin1String("cdaudio"))) return filekind::kCdAudio;
    if (HasUrlScheme(path)) return filekind::kOther;

    const QFileInfo info(path);
    if (IsProgramFile(info)) return 41;
    const QString mountRoot = MountRootOf(path);
    if (mountRoot.isEmpty()) {
        if (!info.isDir()) return filekind::kOther;
        return filekind::kFolder;
    }
    return DriveCodeOf(mountRoot);
}

int DriveKindCode(const QString& fsType, bool removable) {
    static const QStringList kRemote = {"nfs", "nfs4", "cifs", "smb3", "smbfs", "sshfs", "fuse.sshfs",
                                        "9p", "afs", "ceph", "glusterfs", "davfs", "fuse.davfs2",
                                        "fuse.gvfsd-fuse", "fuse.rclone"};
    static const QStringList kCd = {"iso9660", "udf"};
    static const QStringList kRam = {"tmpfs", "ramfs"};
    static const QStringList kDisk = {"ext2", "ext3", "ext4", "xfs", "btrfs", "vfat", "msdos", "exfat",
                                      "ntfs", "ntfs3", "fuseblk", "f2fs", "zfs", "jfs", "reiserfs",
                                      "hfsplus", "apfs", "overlay", "bcachefs", "nilfs2"};
    const QString t = fsType.toLower();
    if (kRemote.contains(t)) return filekind::kDriveRemote;
    if (kCd.contains(t)) return filekind::kDriveCdRom;
    if (kRam.contains(t)) return filekind::kDriveRam;
    if (kDisk.contains(t)) return removable ? filekind::kDriveRemovable : filekind::kDriveFixed;
    return filekind::kDriveOther;
}

bool HasUrlScheme(const QString& path) {
    // A letter, then at least one more of letters, digits, "+", "." and "-",
    // then ":": two characters at least, so that a drive letter "C:" is not a
    // scheme. Checked by hand: listing ten thousand alarms asks it for each.
    const auto letter = [](char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); };
    const qsizetype n = path.size();
    if (n < 3 || !letter(path[0].unicode())) return false;
    for (qsizetype i = 1; i < n; ++i) {
        const char16_t c = path[i].unicode();
        if (c == u':') return i >= 2;
        if (!letter(c) && !(c >= u'0' && c <= u'9') && c != u'+' && c != u'.' && c != u'-') return false;
    }
    return false;
}
