// Rules of the file fields that the alarm dialog's action page and the timer
// dialog share: the text that names the kind of the chosen file, which option
// controls suit the file and the action, and how the file chooser starts
// (its filters, the filter shown first, the name it starts from, and what the
// "アプリケーション" filter lets through).
#pragma once

#include <QString>
#include <QStringList>

// The type text of a file: " " for no file or a path that does not exist,
// "ドライブ (/media/usb)" for a mount point, "フォルダ" for a folder, else
// the kind word and the extension as written, "サウンド (.Mp3)".
QString FileTypeDescription(const QString& file);

// Which of the option controls around the file field are shown.
struct FileOptionVisibility {
    bool powerNotes = false;    // the two notes on power actions
    bool typeText = false;      // the type text
    bool videoSize = false;     // video size, volume slider and its label
    bool openWithApp = false;   // "アプリケーションから開く"
    bool repeat = false;        // "止めるまで繰り返し再生"
    bool programOptions = false;  // window state, parameters and their label

    bool operator==(const FileOptionVisibility&) const = default;
};
// For a file of kind `kind` (FileKind) with alarm action `action` (the timer
// passes 0) and the "open with its application" choice.
FileOptionVisibility VisibleFileOptions(int kind, int action, bool openWithApp);

// The chooser's filters in their order: sounds and videos, applications, all
// files; each "name (patterns)".
QStringList ChooserFilters();
inline constexpr int kApplicationFilter = 1;
// The filter shown first for the current file of kind `kind`.
int ChooserFilterIndex(int kind);
// The path the chooser starts from: empty (the chooser's own start) for a
// URL or a name of at most 3 characters, else the absolute path without a
// trailing separator.
QString ChooserStartPath(const QString& path);
// Whether the "アプリケーション" filter offers a file: a program the user may
// run, or a desktop entry or other shortcut.
bool IsApplicationFile(const QString& path);
// The longest path a file field keeps.
inline constexpr int kFileFieldMaxLength = 261;
