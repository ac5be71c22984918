// Starting the clock with the desktop session: an XDG autostart entry
// "マルボリン.desktop" in the user's autostart folder that runs the program's
// own executable in its folder. "marvolin.desktop" and "Marvolin.desktop"
// are older names of the same entry.
#pragma once

#include <QString>
#include <QStringList>

// $XDG_CONFIG_HOME/autostart (~/.config/autostart); empty when there is no
// home folder.
QString AutostartFolder();
// The entry's path in `folder` (empty for an empty folder).
QString AutostartEntryPath(const QString& folder);
// The entry under its current name and under every older name, in `folder`
// (none for an empty folder): what removing the program must remove.
QStringList AutostartEntryNamesIn(const QString& folder);

bool StartupShortcutExists(const QString& folder = AutostartFolder());
// Writes the entry for `executable` (atomically); true on success.
bool CreateStartupShortcut(const QString& executable, const QString& folder = AutostartFolder());
// Brings the entry in line with the option: creates it when wanted and
// missing (then removes the older names), removes it when not wanted. An
// existing entry is left as it is.
void UpdateStartupShortcut(bool wanted, const QString& executable, const QString& folder = AutostartFolder());

// The text of the entry. The executable is quoted for the Exec key, so that
// blanks, quotes, "$", "`", "\" and "%" in its path stay part of the path.
QString DesktopEntryText(const QString& executable);
QString QuoteExecArgument(const QString& argument);
