// A file path shown in two lines of a dialog: the folder, with a known folder
// written as its token ("[Music]  > chimes") and " > " between folder names,
// and the file name.
#pragma once

#include "platform/known_folders.h"

#include <QString>

struct TwoLinePath {
    QString folderLine;  // at most 260 characters
    QString fileLine;    // a single blank for a path that ends in a separator
};

// `baseDir` resolves a relative path (the program's folder for the holiday
// file, the current folder otherwise).
TwoLinePath SplitPathForDisplay(const QString& path, const KnownFolders& folders, const QString& baseDir);

// The one-line folder form: the folder line of a folder path.
QString FolderLineOf(const QString& folder, const KnownFolders& folders);
