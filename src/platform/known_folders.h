// The 17 known folders whose token names stand for them in stored paths, so
// that a settings file made on one computer (or on the original platform)
// finds the same files on another: "%Music%chime.wav" is the chime in this
// user's music folder wherever that lies.
//
// Here the tokens stand for:
//   Documents, Pictures, Desktop, Music, Video   the XDG user directories
//   All Documents      the XDG public share directory (~/Public)
//   All Pictures       /usr/share/backgrounds    All Music   /usr/share/sounds
//   All Dsektop, All Video                        none
//   Program Files      /opt                      Program Files Common  /usr/local
//   App. Data          ~/.config                 App. Data Local  ~/.local/share
//   App. Data Common   /usr/share                System  /usr/bin    Windows  /usr
// (with $XDG_CONFIG_HOME and $XDG_DATA_HOME where set). A folder that does
// not exist here, or a user directory that is the home folder itself, has
// an empty path and is never matched.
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
