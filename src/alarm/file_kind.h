// Classification of the file an alarm or the timer plays or opens.
//
// The code says how the file is handled: the tens digit is the category
// (1 sound, 2 MIDI, 3 video, 4 program, 5 shortcut, 6 other file, -1 folder
// or drive, 0 nothing). The name tests are substring tests on the upper-cased
// path, tried in a fixed order so that overlapping names (".WMA" is sound
// before it is video, ".MP41" is ".MP4") always land the same way.
//
// Drives are mount points here: a path that is the root of a mounted file
// system gets a drive code by the kind of that file system.
#pragma once

#include <QString>

namespace filekind {

inline constexpr int kFolder = -11;
inline constexpr int kDriveRemovable = -12;
inline constexpr int kDriveFixed = -13;
inline constexpr int kDriveRemote = -14;
inline constexpr int kDriveCdRom = -15;
inline constexpr int kDriveRam = -16;
inline constexpr int kDriveOther = -19;
inline constexpr int kOther = 61;
inline constexpr int kCdAudio = 28;

}  // namespace filekind

// The code of a path; empty gives 0.
int FileKind(const QString& path);

// The category of a code (code / 10, toward zero): -1 for folders and drives.
inline int FileCategory(int code) { return code / 10; }

// The code by name alone, before the file system is asked: 0 for an empty
// path, a media, program or shortcut code when the name has one, else -1.
int FileKindByName(const QString& path);

// Drive code of a mounted file system of type `fsType` (as the mount table
// names it); `removable` is what the block device says of itself.
int DriveKindCode(const QString& fsType, bool removable);

// True when the path begins with a URL scheme ("http:", "mailto:", "file:"...)
// that a desktop handler opens; such paths are not file names.
bool HasUrlScheme(const QString& path);
