// The 17 known folders whose token names stand for them in stored paths, so
// that a settings file made on one computer (or on the original platform)
// finds the same files on another: "%Music%chime.wav" is the chime in this
// user's music folder wherever that lies.
//
// On Linux the per-user folders are the XDG user directories; the
// all-users folders are the system's shared data folders; "System" and
// "Windows" are the system's program and root-of-programs folders. A folder
// that does not exist here has an empty path and is never matched.
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <memory>

inline constexpr int kFolderTokenCount = 17;
// The token names, in the order in which they are matched.
extern const std::array<QString, kFolderTokenCount> kFolderTokens;

class KnownFolders {
public:
    virtual ~KnownFolders() = default;
    // The current path of folder `index` (0..16) without a trailing
    // separator, or empty when this computer has no such folder.
    virtual QString FolderPath(int index) const = 0;
};

// The folders of this computer and user.
std::unique_ptr<KnownFolders> MakeSystemKnownFolders();
// Folders given as a list of 17 paths (tests; missing entries are empty).
std::unique_ptr<KnownFolders> MakeFixedKnownFolders(const QStringList& paths);

// "/home/a/Music/x.wav" -> "%Music%x.wav" for the first folder of the table
// that holds the path. A folder holds a path when the path begins with it
// followed by a separator. Other paths stay as they are.
QString PathToFolderToken(const QString& value, const KnownFolders& folders);
// "%Music%x.wav" -> "<music folder>/x.wav" for the first token found in the
// value whose folder exists here. Separators "\" after a token (files made on
// the original platform) become "/".
QString FolderTokenToPath(const QString& value, const KnownFolders& folders);
// Joins a folder and a name with exactly one separator; an absolute name
// replaces the folder.
QString JoinPath(const QString& folder, const QString& name);
